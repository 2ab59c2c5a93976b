#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of the travel screens and editors (the table DeTravel of the text lookup),
// with the travel tiles of the day sheet's "New entry" chooser.
std::span<const L10nPair> travelTexts();

// Hands the table to the text lookup; called once at start-up (and by tests).
void provideTravelTexts();
