#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of the account screens, the sign-in screen, the company area and the
// platform console (the table DeAccount of the text lookup).
std::span<const L10nPair> accountTexts();

// Hands the table to the text lookup; called once at start-up (and by tests).
void provideAccountTexts();
