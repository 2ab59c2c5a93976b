#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of the guest-list screens (their half of the text lookup's table
// DeGuests), the labels of the service's standard passes included.
std::span<const L10nPair> guestsTexts();

// Hands the texts to the lookup: they join whatever the table DeGuests already holds, so
// the other half of that table (advancing) may be handed in before or after.
void provideGuestsTexts();
