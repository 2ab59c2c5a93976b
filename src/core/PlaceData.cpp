/*
 * Generates the JSON decoding of PlaceData from the fields listed here.
 */
#include "core/PlaceData.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(PlaceData, type, venue, city, address, tz, dayTypes)
