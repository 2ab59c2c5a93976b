#include "plan/views/PlanPageViews.h"

#include <QtCore/QHash>

namespace {

QHash<int, PlanPageViews::Factory> &factories()
{
    static QHash<int, PlanPageViews::Factory> table;
    return table;
}

} // namespace

namespace PlanPageViews {

void provide(PlanPage page, Factory factory)
{
    factories().insert(static_cast<int>(PlanPage::Value(page)), std::move(factory));
}

QWidget *create(PlanPage page, AppStore &store)
{
    const auto it = factories().constFind(static_cast<int>(PlanPage::Value(page)));
    return it == factories().constEnd() || !*it ? nullptr : (*it)(store);
}

bool isProvided(PlanPage page)
{
    return factories().contains(static_cast<int>(PlanPage::Value(page)));
}

void clearForTesting()
{
    factories().clear();
}

} // namespace PlanPageViews
