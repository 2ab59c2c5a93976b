/*
 * Moves the store between tours and back to the day sheet. switchTour and openTour both pass
 * through leavingTour, which lets unsaved work be dealt with before the selection changes; goHome
 * keeps the selected tour and therefore skips that step. A tour that runs today opens on today
 * through goToToday.
 */
#include "app/StoreNavigation.h"

#include "app/NavItem.h"
#include "app/TourGroups.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "design/UnsavedWork.h"

#include <QtCore/QPointer>

namespace StoreNavigation {

QList<NavTab> visibleTabs(const AppStore &store)
{
    QList<NavTab> out;
    for (const NavTab tab : NavTab::allCases()) {
        // A tab with no visible items is left out, which also shifts the positions of those after
        // it.
        if (!tab.visibleItems(store).isEmpty())
            out.append(tab);
    }
    return out;
}

namespace {

void openTourNow(AppStore &store, const QString &tourID)
{
    store.setAppArea(std::nullopt);
    store.setSection(TourSection::days);
    const QList<Tour> &tours = store.tours();
    const auto it = std::find_if(tours.begin(), tours.end(), [&](const Tour &t) { return t.id == tourID; });
    if (it == tours.end()) {
        // An id not in the loaded list is still selected, but without its dates there is no check
        // for today.
        store.setSelectedTourID(tourID);
        return;
    }
    const Tour tour = *it;
    if (TourGroups::runsToday(tour, DayFormat::todayISO()))
        store.goToToday(tour);
    else
        store.setSelectedTourID(tourID);
}

// Runs `go` once nothing typed for the tour shown now would be lost by leaving it.
void leavingTour(AppStore &store, const QString &tourID, std::function<void(AppStore &)> go)
{
    // Choosing the tour already shown leaves nothing behind, so `go` runs at once.
    if (store.selectedTourID() == tourID) {
        go(store);
        return;
    }
    // The callback may run after this function has returned, so it owns `go` and checks that the
    // store still exists.
    UnsavedWork::beforeSwitchingTour([guard = QPointer<AppStore>(&store), go = std::move(go)] {
        if (guard)
            go(*guard);
    });
}

} // namespace

void switchTour(AppStore &store, const QString &tourID)
{
    leavingTour(store, tourID, [tourID](AppStore &shown) {
        shown.setAppArea(std::nullopt);
        // For the tour already selected, closing the app area is all that happens; the section
        // stays as it was. openTour, in contrast, goes to the days section even then.
        if (shown.selectedTourID() == tourID)
            return;
        shown.setSelectedTourID(tourID);
    });
}

void openTour(AppStore &store, const QString &tourID)
{
    leavingTour(store, tourID, [tourID](AppStore &shown) { openTourNow(shown, tourID); });
}

void goHome(AppStore &store)
{
    store.setShowTourSwitcher(false);
    store.setAppArea(std::nullopt);
    const std::optional<Tour> tour = store.selectedTour();
    // Without a selected tour, only the switcher and the app area are closed.
    if (!tour)
        return;
    store.setSection(TourSection::days);
    if (TourGroups::runsToday(*tour, DayFormat::todayISO()))
        store.goToToday(*tour);
}

} // namespace StoreNavigation
