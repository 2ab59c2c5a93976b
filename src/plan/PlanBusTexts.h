#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of the bunk plan and gear screens: part 2 of the plan table DePlan.
std::span<const L10nPair> planBusTexts();

// Hands the part to the text lookup; called once at start-up (and by tests).
void providePlanBusTexts();
