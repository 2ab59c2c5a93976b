/*
 * Defines how a note is read from the service's JSON object.
 */
#include "days/NoteData.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(NoteData, id, title, body, restricted, audience, canEdit)
