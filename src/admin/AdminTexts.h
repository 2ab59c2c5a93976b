#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of the platform console, a part of the account table (DeAccount) that
// its own list lacks.
std::span<const L10nPair> adminTexts();

// Hands the texts to the text lookup; called once at start-up (and by tests).
void provideAdminTexts();
