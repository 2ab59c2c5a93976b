/*
 * Keeps one table from a page's integer value to the function that builds its screen; a page must
 * be provided before create() can build it.
 */
#include "plan/views/PlanPageViews.h"

#include "core/HandedIn.h"

#include <QtCore/QHash>

namespace {

using PlanPageFactories = QHash<int, PlanPageViews::Factory>;

} // namespace

namespace PlanPageViews {

void provide(PlanPage page, Factory factory)
{
    // Providing a page again replaces its earlier factory.
    handedIn<PlanPageFactories>().insert(static_cast<int>(PlanPage::Value(page)), std::move(factory));
}

QWidget *create(PlanPage page, AppStore &store)
{
    const auto it = handedIn<PlanPageFactories>().constFind(static_cast<int>(PlanPage::Value(page)));
    // An empty function counts as none, since calling it would throw.
    return it == handedIn<PlanPageFactories>().constEnd() || !*it ? nullptr : (*it)(store);
}

bool isProvided(PlanPage page)
{
    return handedIn<PlanPageFactories>().contains(static_cast<int>(PlanPage::Value(page)));
}

void clearForTesting()
{
    handedIn<PlanPageFactories>().clear();
}

} // namespace PlanPageViews
