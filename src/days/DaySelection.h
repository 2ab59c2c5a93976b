#pragma once

#include "core/DaySummary.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class AppStore;

// Which days the day list, the strip and the stepper offer, and where each of them moves the
// selection. Days are "yyyy-MM-dd" texts, so text order is date order.
namespace DaySelection {

// The strip's days: the visible days, plus the selected day where it is hidden, in date order.
QList<DaySummary> stripDays(const AppStore &store);
// The day the strip selects when none is: today, else the first day after today, else the
// first day; nothing without days.
std::optional<QString> defaultDay(const QList<DaySummary> &days, const QString &today);
// The visible day before (offset < 0) or after (offset > 0) the selected one; from a day that
// is not among the visible days, the nearest visible day on that side.
std::optional<QString> adjacentDay(const AppStore &store, int offset);
// The strip's arrows: the neighbours of the selected day within the strip's own days.
std::optional<QString> stripNeighbour(const QList<DaySummary> &days, const std::optional<QString> &selected,
                                      int offset);
// The day the list scrolls to: the selected one, else the first visible day from today on.
std::optional<QString> listScrollTarget(const AppStore &store, const QString &today);
// Whether the selected tour runs today and another day is selected (the strip's "Today").
bool offersToday(const AppStore &store, const QString &today);

} // namespace DaySelection
