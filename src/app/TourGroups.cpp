/*
 * Splits a tour list around one day and orders each half. The two filters are exact complements,
 * so a tour lands in one list or the other.
 */
#include "app/TourGroups.h"

#include <algorithm>

namespace TourGroups {

QList<Tour> current(const QList<Tour> &tours, const QString &today)
{
    QList<Tour> out;
    for (const Tour &tour : tours) {
        // A tour ending today still counts as current.
        if (tour.endDate >= today)
            out.append(tour);
    }
    std::stable_sort(out.begin(), out.end(), [](const Tour &a, const Tour &b) { return a.startDate < b.startDate; });
    return out;
}

QList<Tour> past(const QList<Tour> &tours, const QString &today)
{
    QList<Tour> out;
    for (const Tour &tour : tours) {
        if (tour.endDate < today)
            out.append(tour);
    }
    // Stable, so tours with equal starts keep their input order here too.
    std::stable_sort(out.begin(), out.end(), [](const Tour &a, const Tour &b) { return a.startDate > b.startDate; });
    return out;
}

bool runsToday(const Tour &tour, const QString &today)
{
    return tour.startDate <= today && tour.endDate >= today;
}

} // namespace TourGroups
