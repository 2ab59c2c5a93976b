/*
 * Decodes a show's advancing status and its checklist counts from JSON.
 */
#include "core/DayAdvanceInfo.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(DayAdvanceInfo, status, done, total)
