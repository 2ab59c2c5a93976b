#pragma once

#include "app/NavTab.h"

#include <QtCore/QList>
#include <QtCore/QString>

class AppStore;

// The store's operations that belong to the shell's navigation: the visible top tabs of the
// open tour, and switching, opening and leaving tours.
namespace StoreNavigation {

// The tabs, in NavTab order, that have at least one visible item.
QList<NavTab> visibleTabs(const AppStore &store);

// Selects a tour without leaving the current section (the root view falls back to the days
// when the new tour's rights hide it). Always leaves the inbox or company area.
void switchTour(AppStore &store, const QString &tourID);

// Opens a tour from the tours home: its days, today's page when it runs today.
void openTour(AppStore &store, const QString &tourID);

// Back to the open tour's day sheet (today's when it runs today), or to the tours home when
// no tour is open. Closes the tour switcher.
void goHome(AppStore &store);

} // namespace StoreNavigation
