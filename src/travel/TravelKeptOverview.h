#pragma once

#include "travel/TravelOverview.h"

#include <QtCore/QString>

#include <optional>

// The travel overview kept on disk for a tour, decoded on a worker thread before the area is
// first opened. A stored session opens on the tour it had open last; when the service is out of
// reach the travel lists show that tour's kept copy at once, and decoding a large tour's copy
// (some 700 KB) on the main thread held up the opening of the area.
namespace TravelKeptOverview {

// Begins decoding the kept copy of the tour a stored session opens with (none without a stored
// session). Main thread only.
void prepare();
// Begins decoding the kept copy of a tour, replacing any copy decoded ahead before.
void prepare(const QString &tour);
// The copy decoded ahead for this tour, taken once (waiting for the rest of its decoding if it
// is still under way). Nothing when none was prepared for the tour, when it did not decode, or
// when the file has been written anew since: the caller then reads the file itself. Any copy
// prepared for another tour is dropped too. Main thread only.
std::optional<TravelOverview> take(const QString &tour);
// Drops any copy decoded ahead without waiting for it: the service answers, or a session ends.
void drop();
// Whether a copy is waiting to be taken (tests).
bool isPrepared();

} // namespace TravelKeptOverview
