/*
 * Generates the JSON decoding of a sign-in answer.
 */
#include "core/SessionResponse.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(SessionResponse, token, user)
