/*
 * Lists the EventData fields that the JSON decoding macro handles.
 */
#include "days/EventData.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(EventData, id, day, name, note, start, end, tbc, dayPart, changed, audience, canEdit)
