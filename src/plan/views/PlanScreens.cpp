/*
 * Registers the plan section's screens with the shell as functions that make them, and ties the
 * shell's navigation to the shared PlanModel. The model's page is the state both directions use:
 * choosing an item sets it, and the user's position is read back from it.
 */
#include "plan/views/PlanScreens.h"

#include "app/ShellNavigation.h"
#include "app/ShellScreens.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanDetailView.h"
#include "plan/views/PlanListView.h"
#include "plan/views/PlanNewTourSheet.h"
#include "plan/views/PlanPageViews.h"
#include "plan/views/PlanRoutingPage.h"

void providePlanScreens()
{
    // A stored session that opens while the service is out of reach shows the kept plan as the
    // section opens: it is decoded meanwhile, off the main thread.
    PlanModel::prepareKeptCopy();
    // No view is made here; each function builds a new widget for the store it is called with.
    ShellScreens::provide(
        TourSection::plan, [](AppStore &store) -> QWidget * { return new PlanListView(store); },
        [](AppStore &store) -> QWidget * { return new PlanDetailView(store); });
    PlanPageViews::provide(PlanPage::routing, [](AppStore &store) -> QWidget * { return new PlanRoutingPage(store); });
    ShellScreens::provideNewTourSheet([](AppStore &store) -> QWidget * { return new NewTourSheet(store); });
    providePlanNavigation();
}

void providePlanNavigation()
{
    // The two functions mirror each other: an item that sets a page in the first needs that page
    // mapped back to it in the second.
    ShellNavigation::provide(
        TourSection::plan, PlanModel::shared(),
        [](AppStore &, std::optional<NavItem> item) {
            auto &model = PlanModel::shared();
            if (item == NavItem::bunks) {
                model.setPage(PlanPage::bunks);
            } else if (item == NavItem::gear) {
                model.setPage(PlanPage::gear);
            } else if (item == NavItem::tourSettings) {
                // The settings page open before stays open.
                const auto &page = model.page();
                if (!page || !PlanPage::settingsPages().contains(*page))
                    model.setPage(PlanPage::tour);
            } else {
                // Any other item, and no item at all, leads to the routing page.
                model.setPage(PlanPage::routing);
            }
        },
        [] {
            const auto &page = PlanModel::shared().page();
            // A page not set yet counts as routing.
            if (!page || *page == PlanPage::routing)
                return NavPosition{NavTab::routing, NavItem::plan};
            if (*page == PlanPage::bunks)
                return NavPosition{NavTab::travel, NavItem::bunks};
            if (*page == PlanPage::gear)
                return NavPosition{NavTab::travel, NavItem::gear};
            // What remains, the tour page included, is reported as the settings item.
            return NavPosition{NavTab::tour, NavItem::tourSettings};
        });
}
