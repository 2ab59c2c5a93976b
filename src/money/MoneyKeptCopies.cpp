/*
 * Keeps one copy each of a tour's overview, budget and invoice list, so that they can be prepared
 * before a screen asks for them. prepare hands each copy the tour and its cache file, the take
 * functions ask the matching copy under the same key, and drop reaches all three.
 */
#include "money/MoneyKeptCopies.h"

#include "core/Cache.h"
#include "core/KeptAhead.h"

using namespace Qt::StringLiterals;

namespace {

// Each lives for the whole run.
KeptAhead<MoneyOverview> &overviews()
{
    // Made on first use and not deleted here, so no destructor of it runs at exit.
    static auto *copy = new KeptAhead<MoneyOverview>;
    return *copy;
}

KeptAhead<MoneyBudget> &budgets()
{
    static auto *copy = new KeptAhead<MoneyBudget>;
    return *copy;
}

KeptAhead<MoneyInvoices> &invoiceLists()
{
    static auto *copy = new KeptAhead<MoneyInvoices>;
    return *copy;
}

// The cache keys the model's reads keep their answers under.
QString overviewKey(const QString &tour)
{
    // The prefix must stay the one the answers are stored under, or prepare and takeOverview would
    // look for the wrong entry.
    return u"money-"_s + tour;
}

QString budgetKey(const QString &tour)
{
    return u"money-budget-"_s + tour;
}

QString invoicesKey(const QString &tour)
{
    return u"money-invoices-"_s + tour;
}

} // namespace

namespace MoneyKeptCopies {

void prepare()
{
    // Without a session tour nothing is prepared, so no key is built from an empty id.
    if (const QString tour = keptSessionTour(); !tour.isEmpty())
        prepare(tour);
}

void prepare(const QString &tour)
{
    overviews().prepare(tour, Cache::file(overviewKey(tour)));
    budgets().prepare(tour, Cache::file(budgetKey(tour)));
    invoiceLists().prepare(tour, Cache::file(invoicesKey(tour)));
}

std::optional<MoneyOverview> takeOverview(const AppStore &store, const QString &tour)
{
    return overviews().takeOrRead(store, tour, overviewKey(tour));
}

std::optional<MoneyBudget> takeBudget(const AppStore &store, const QString &tour)
{
    return budgets().takeOrRead(store, tour, budgetKey(tour));
}

std::optional<MoneyInvoices> takeInvoices(const AppStore &store, const QString &tour)
{
    return invoiceLists().takeOrRead(store, tour, invoicesKey(tour));
}

void drop()
{
    overviews().drop();
    budgets().drop();
    invoiceLists().drop();
}

bool isPrepared()
{
    // One prepared copy is enough; true does not mean that all three are.
    return overviews().isPrepared() || budgets().isPrepared() || invoiceLists().isPrepared();
}

} // namespace MoneyKeptCopies
