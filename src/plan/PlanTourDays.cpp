/*
 * Builds the list of days for a picker and checks whether a day lies in a range, both on ISO day
 * texts.
 */
#include "plan/PlanTourDays.h"

#include "core/DayFormat.h"

QList<QString> planTourDays(const PlanTour &tour, const QList<DaySummary> &days)
{
    QList<QString> out;
    if (!days.isEmpty()) {
        out.reserve(days.size());
        for (const DaySummary &day : days)
            out << day.date;
        return out;
    }
    // Only the first ten characters count: "2027-03-01T00:00:00Z" is read as "2027-03-01".
    const std::optional<QDate> start = DayFormat::iso(tour.startDate.left(10));
    const std::optional<QDate> end = DayFormat::iso(tour.endDate.left(10));
    if (!start || !end)
        return out;
    constexpr qsizetype kMaxDays = 800; // absurd dates never fill a picker without end
    // Both ends are included; an end before the start gives an empty list.
    for (QDate day = *start; day <= *end && out.size() < kMaxDays; day = day.addDays(1))
        out << DayFormat::isoString(day);
    return out;
}

bool planDayWithin(const QString &day, const QString &first, const QString &last)
{
    // Texts of the form yyyy-mm-dd sort like their dates: "2027-02-28" comes before "2027-03-01".
    return first <= day && day <= last;
}
