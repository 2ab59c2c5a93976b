#pragma once

#include "core/L10n.h"

#include <span>

// The German texts of advancing: the advance list and sheet, the venue link and its fields,
// the checklist, applying to the day sheet, the labels the service sends (sections, fields,
// statuses, checklist items, schedule names), and the advancing states the day sheet shows.
// They are the advancing half of the lookup's guest-list table (DeGuests).
std::span<const L10nPair> advanceTexts();

// Hands the table to the text lookup; called once at start-up (and by tests).
void provideAdvanceTexts();
