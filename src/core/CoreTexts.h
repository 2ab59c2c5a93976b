#pragma once

#include "core/L10n.h"

#include <span>

// The core's own German tables: sign-in, request errors, tours, section names, the day
// sheet's basics and general settings (de); navigation titles (deNav); the day sheet (deDay2);
// travel lists and the venue's advance form (deTravel2).
namespace CoreTexts {

std::span<const L10nPair> de();
std::span<const L10nPair> deNav();
std::span<const L10nPair> deDay2();
std::span<const L10nPair> deTravel2();
// Texts of the core that its table De lacks.
std::span<const L10nPair> deMore();

} // namespace CoreTexts
