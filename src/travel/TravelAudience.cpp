/*
 * Supplies the JSON decoding of audience entries by listing their five fields.
 */
#include "travel/TravelAudience.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(TravelAudience, key, kind, name, label, color)
