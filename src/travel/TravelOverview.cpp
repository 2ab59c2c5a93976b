/*
 * Decodes a tour's whole travel answer and a save's reply.
 */
#include "travel/TravelOverview.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(TravelOverview, canTravel, canLodging, admin, flightLookup, flights, transfers, lodgings)

RB_JSON_DECODE(TravelSaved, id)
