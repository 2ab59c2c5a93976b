/*
 * Finds the first entry of the day list with the wanted date and appends at most one description
 * of it to the formatted date.
 */
#include "plan/PlanDayLabel.h"

#include "core/DayFormat.h"
#include "core/L10n.h"

QString planDayLabel(const QString &day, const QList<DaySummary> &days)
{
    for (const DaySummary &summary : days) {
        if (summary.date == day)
            return planDayLabel(day, &summary);
    }
    return planDayLabel(day, nullptr);
}

QString planDayLabel(const QString &day, const DaySummary *summary)
{
    QString label = DayFormat::shortText(day);
    if (!summary)
        return label;
    // Empty texts count as missing: an empty city with place "Harbour" gives "Harbour". The type
    // alone is translated, as city and place are names.
    std::optional<QString> where;
    if (summary->city && !summary->city->isEmpty())
        where = summary->city;
    else if (summary->place && !summary->place->isEmpty())
        where = summary->place;
    else if (summary->type && !summary->type->isEmpty())
        where = L10n::t(*summary->type);
    if (where)
        label += QStringLiteral(" · ") + *where;
    return label;
}
