#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of the money screens (the table DeMoney of the text lookup), among them
// the money words the day sheet and the navigation show ("Settlement", "Budget").
std::span<const L10nPair> moneyTexts();

// Hands the table to the text lookup; called once at start-up (and by tests).
void provideMoneyTexts();
