#pragma once

#include "core/L10n.h"

#include <span>

// The shell's German texts: the update check (the table DeUpdate of the text lookup).
std::span<const L10nPair> appTexts();

// The shell's menus and navigation titles (consulted with the navigation table).
std::span<const L10nPair> shellTexts();

// Hands the tables to the text lookup; called once at start-up (and by tests).
void provideAppTexts();
