/*
 * Works out which days can be shown or stepped to, reading the store and never changing it.
 * Callers pass a returned date to the store or scroll to it themselves, and an empty optional
 * tells them there is nowhere to go. Several searches take the first match, so they count on the
 * days being in ascending order.
 */
#include "days/DaySelection.h"

#include "core/AppStore.h"

#include <algorithm>

namespace DaySelection {

QList<DaySummary> stripDays(const AppStore &store)
{
    QList<DaySummary> days = store.visibleDays();
    const std::optional<QString> &selected = store.selectedDate();
    if (!selected)
        return days;
    const bool listed = std::any_of(days.begin(), days.end(), [&](const DaySummary &d) { return d.date == *selected; });
    if (listed)
        return days;
    // A hidden selected day is looked up among all the days and sorted into place: 06-02 lands
    // between the visible 06-01 and 06-03. If it is not there either, the visible days are
    // returned as they are.
    for (const DaySummary &day : store.days()) {
        if (day.date == *selected) {
            days.append(day);
            std::stable_sort(days.begin(), days.end(),
                             [](const DaySummary &a, const DaySummary &b) { return a.date < b.date; });
            break;
        }
    }
    return days;
}

std::optional<QString> defaultDay(const QList<DaySummary> &days, const QString &today)
{
    if (days.isEmpty())
        return std::nullopt;
    for (const DaySummary &day : days) {
        if (day.date == today)
            return day.date;
    }
    for (const DaySummary &day : days) {
        if (day.date >= today)
            return day.date;
    }
    return days.first().date;
}

std::optional<QString> adjacentDay(const AppStore &store, int offset)
{
    const std::optional<QString> &selected = store.selectedDate();
    if (!selected)
        return std::nullopt;
    QStringList dates;
    for (const DaySummary &day : store.visibleDays())
        dates.append(day.date);
    if (dates.isEmpty())
        return std::nullopt;
    // For a visible day the offset counts positions, and a target beyond either end gives nothing
    // instead of wrapping round.
    const qsizetype position = dates.indexOf(*selected);
    if (position >= 0) {
        const qsizetype target = position + offset;
        if (target < 0 || target >= dates.size())
            return std::nullopt;
        return dates.at(target);
    }
    // From a hidden day only the sign of the offset counts. With 06-01 and 06-05 visible and 06-03
    // selected, +1 gives 06-05 and -1 gives 06-01.
    if (offset > 0) {
        for (const QString &date : std::as_const(dates)) {
            if (date > *selected)
                return date;
        }
        return std::nullopt;
    }
    // Searched from the end, so the first earlier date found is the nearest one.
    for (qsizetype i = dates.size() - 1; i >= 0; --i) {
        if (dates.at(i) < *selected)
            return dates.at(i);
    }
    return std::nullopt;
}

std::optional<QString> stripNeighbour(const QList<DaySummary> &days, const std::optional<QString> &selected, int offset)
{
    if (!selected)
        return std::nullopt;
    for (qsizetype i = 0; i < days.size(); ++i) {
        if (days.at(i).date == *selected) {
            const qsizetype target = i + offset;
            if (target < 0 || target >= days.size())
                return std::nullopt;
            return days.at(target).date;
        }
    }
    return std::nullopt;
}

std::optional<QString> listScrollTarget(const AppStore &store, const QString &today)
{
    if (store.selectedDate())
        return store.selectedDate();
    for (const DaySummary &day : store.visibleDays()) {
        if (day.date >= today)
            return day.date;
    }
    // Unlike defaultDay(), this does not fall back to the first day when all days are past.
    return std::nullopt;
}

bool offersToday(const AppStore &store, const QString &today)
{
    const std::optional<Tour> tour = store.selectedTour();
    if (!tour)
        return false;
    // Both ends of the tour count as running. With no day selected the last comparison is true as
    // well.
    return tour->startDate <= today && tour->endDate >= today && store.selectedDate() != today;
}

} // namespace DaySelection
