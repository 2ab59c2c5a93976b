#include "money/MoneyKeptCopies.h"

#include "core/Cache.h"
#include "core/KeptAhead.h"

using namespace Qt::StringLiterals;

namespace {

// Each lives for the whole run.
KeptAhead<MoneyOverview> &overviews()
{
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
QString overviewFile(const QString &tour)
{
    return Cache::file(u"money-"_s + tour);
}

QString budgetFile(const QString &tour)
{
    return Cache::file(u"money-budget-"_s + tour);
}

QString invoicesFile(const QString &tour)
{
    return Cache::file(u"money-invoices-"_s + tour);
}

} // namespace

namespace MoneyKeptCopies {

void prepare()
{
    if (const QString tour = keptSessionTour(); !tour.isEmpty())
        prepare(tour);
}

void prepare(const QString &tour)
{
    overviews().prepare(tour, overviewFile(tour));
    budgets().prepare(tour, budgetFile(tour));
    invoiceLists().prepare(tour, invoicesFile(tour));
}

std::optional<MoneyOverview> takeOverview(const QString &tour)
{
    return overviews().take(tour, overviewFile(tour));
}

std::optional<MoneyBudget> takeBudget(const QString &tour)
{
    return budgets().take(tour, budgetFile(tour));
}

std::optional<MoneyInvoices> takeInvoices(const QString &tour)
{
    return invoiceLists().take(tour, invoicesFile(tour));
}

void drop()
{
    overviews().drop();
    budgets().drop();
    invoiceLists().drop();
}

bool isPrepared()
{
    return overviews().isPrepared() || budgets().isPrepared() || invoiceLists().isPrepared();
}

} // namespace MoneyKeptCopies
