/*
 * Decodes the flight search's reply, whose `flight` and `flights` both hold the nested hit type.
 */
#include "travel/TravelFlightLookup.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(TravelFlightLookup::Hit, number, airline, from, to, fromName, toName, depDate, depTime, arrDate,
               arrTime, terminal, arrTerminal, aircraft, tail)

RB_JSON_DECODE(TravelFlightLookup, ok, code, message, flight, flights)
