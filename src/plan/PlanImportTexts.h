#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of the import and assisted-import pages: their part of the plan table.
std::span<const L10nPair> planImportTexts();

// Hands them to the text lookup; called once at start-up (and by tests).
void providePlanImportTexts();
