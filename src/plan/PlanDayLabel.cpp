#include "plan/PlanDayLabel.h"

#include "core/DayFormat.h"
#include "core/L10n.h"

QString planDayLabel(const QString &day, const QList<DaySummary> &days)
{
    QString label = DayFormat::shortText(day);
    for (const DaySummary &summary : days) {
        if (summary.date != day)
            continue;
        std::optional<QString> where;
        if (summary.city && !summary.city->isEmpty())
            where = summary.city;
        else if (summary.place && !summary.place->isEmpty())
            where = summary.place;
        else if (summary.type && !summary.type->isEmpty())
            where = L10n::t(*summary.type);
        if (where)
            label += QStringLiteral(" · ") + *where;
        break;
    }
    return label;
}
