#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of the files section, its upload routine and the sheets (consulted with the
// planning texts, whose table the files area shares).
std::span<const L10nPair> filesTexts();

// Hands the table to the text lookup; called once at start-up (and by tests).
void provideFilesTexts();
