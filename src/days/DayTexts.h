#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of the day screens that the day-editing table lacks: the day's load, the
// day type menu, the day sheet download and the schedule rows. Consulted with that table.
std::span<const L10nPair> dayTexts();
