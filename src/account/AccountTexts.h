#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of the account screens, the company area, the platform console and the
// sign-in screen (the table DeAccount of the text lookup). The account screens themselves are
// still to come; the table already holds the texts that the built screens show.
std::span<const L10nPair> accountTexts();

// Hands the table to the text lookup; called once at start-up (and by tests).
void provideAccountTexts();
