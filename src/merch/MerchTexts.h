#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of the merch area (the table DeMerch of the text lookup).
std::span<const L10nPair> merchTexts();

// Hands the table to the text lookup; called once at start-up (and by tests).
void provideMerchTexts();
