#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of the plan and files screens (the table DePlan of the text lookup). The
// screens are still to come; the table already holds the texts that the built screens show.
std::span<const L10nPair> planTexts();

// Hands the table to the text lookup; called once at start-up (and by tests).
void providePlanTexts();
