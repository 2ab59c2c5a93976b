#pragma once

#include "core/L10n.h"

#include <span>

// The German table of the settings window's account tabs.
std::span<const L10nPair> accountTexts();
void provideAccountTexts();
