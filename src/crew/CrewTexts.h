#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of the crew section (the table DeCrew of the text lookup): the screens and
// sheets, and the English texts the service sends for the crew (level and area labels and
// hints, profile form labels and options, diet names, refusals). The first 249 pairs are the
// section's fixed list in its order; the pairs after them cover the few texts of these screens
// that no table held.
std::span<const L10nPair> crewTexts();
// How many pairs the fixed list has.
constexpr std::size_t crewFixedTexts = 249;

// Hands the table to the text lookup; called once at start-up (and by tests).
void provideCrewTexts();
