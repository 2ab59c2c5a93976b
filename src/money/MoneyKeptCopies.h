#pragma once

#include "money/MoneyBudget.h"
#include "money/MoneyInvoice.h"
#include "money/MoneyOverview.h"

#include <QtCore/QString>

#include <optional>

class AppStore;

// The money answers kept on disk for a tour (the overview, the budget and the invoice list),
// decoded on worker threads before the area is first opened. A stored session opens on the tour
// it had open last; when the service is out of reach the money area shows that tour's kept
// copies at once, and decoding a long tour's copies on the main thread held up its opening.
namespace MoneyKeptCopies {

// Begins decoding the kept copies of the tour a stored session opens with (none without a
// stored session). Main thread only.
void prepare();
// Begins decoding the kept copies of a tour, replacing any copies decoded ahead before.
void prepare(const QString &tour);
// The tour's kept copy as the area opening from it takes it: the copy decoded ahead for this
// tour, taken once (waiting for the rest of its decoding if it is still under way), while the
// service is out of reach or the session is being restored; else, or when none was prepared for
// the tour, it did not decode or its file has been written anew since, the copy read from disk
// now (if any). Main thread only.
std::optional<MoneyOverview> takeOverview(const AppStore &store, const QString &tour);
std::optional<MoneyBudget> takeBudget(const AppStore &store, const QString &tour);
std::optional<MoneyInvoices> takeInvoices(const AppStore &store, const QString &tour);
// Drops every copy decoded ahead without waiting for it: the service answers, or a session ends.
void drop();
// Whether any copy is waiting to be taken (tests).
bool isPrepared();

} // namespace MoneyKeptCopies
