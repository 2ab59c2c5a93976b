/*
 * Reads a picker choice's key, label and hint from JSON.
 */
#include "plan/PlanKeyLabel.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(PlanKeyLabel, key, label, hint)
