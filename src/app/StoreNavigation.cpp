#include "app/StoreNavigation.h"

#include "app/NavItem.h"
#include "app/TourGroups.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"

namespace StoreNavigation {

QList<NavTab> visibleTabs(const AppStore &store)
{
    QList<NavTab> out;
    for (const NavTab tab : NavTab::allCases()) {
        if (!tab.visibleItems(store).isEmpty())
            out.append(tab);
    }
    return out;
}

void switchTour(AppStore &store, const QString &tourID)
{
    store.setAppArea(std::nullopt);
    if (store.selectedTourID() == tourID)
        return;
    store.setSelectedTourID(tourID);
}

void openTour(AppStore &store, const QString &tourID)
{
    store.setAppArea(std::nullopt);
    store.setSection(TourSection::days);
    const QList<Tour> &tours = store.tours();
    const auto it = std::find_if(tours.begin(), tours.end(), [&](const Tour &t) { return t.id == tourID; });
    if (it == tours.end()) {
        switchTour(store, tourID);
        return;
    }
    const Tour tour = *it;
    if (TourGroups::runsToday(tour, DayFormat::todayISO()))
        store.goToToday(tour);
    else
        switchTour(store, tourID);
}

void goHome(AppStore &store)
{
    store.setShowTourSwitcher(false);
    store.setAppArea(std::nullopt);
    const std::optional<Tour> tour = store.selectedTour();
    if (!tour)
        return;
    store.setSection(TourSection::days);
    if (TourGroups::runsToday(*tour, DayFormat::todayISO()))
        store.goToToday(*tour);
}

} // namespace StoreNavigation
