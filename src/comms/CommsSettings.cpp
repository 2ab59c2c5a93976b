/*
 * Defines how CommsSettings is read from JSON, field by field.
 */
#include "comms/CommsSettings.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(CommsSettings, changes, reminders, hasPush, calendarUrl, calendarWebcal)
