#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of the day screens: the day sheet, its cards and menus, and the editor
// sheets of a day (the table DeDay of the text lookup). Because the lookup searches every
// table, these also translate the same words elsewhere ("Save", "Cancel", "Name").
std::span<const L10nPair> dayEditTexts();

// Hands the table to the text lookup; called once at start-up (and by tests).
void provideDayEditTexts();
