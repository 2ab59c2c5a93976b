#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of the appearance settings, the design system's own labels and the shell
// texts kept with them (the table DeLook of the text lookup).
std::span<const L10nPair> designTexts();

// Hands the table to the text lookup; called once at start-up (and by tests).
void provideDesignTexts();
