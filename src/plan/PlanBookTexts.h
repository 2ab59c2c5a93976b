#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of the tour page, the tour book page and the day-sheet designer: part 3 of
// the plan table.
std::span<const L10nPair> planBookTexts();
void providePlanBookTexts();
