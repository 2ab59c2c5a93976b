#include "core/DayOptions.h"

int DayOptions::count(const QString &date) const
{
    return dayCounts ? dayCounts->value(date, 0) : 0;
}

DayOptions DayOptions::decode(const Json::Object &o)
{
    return DayOptions{
        o.required<QList<QString>>(QStringLiteral("dayTypes")),
        o.required<QList<AudienceOption>>(QStringLiteral("groups")),
        o.required<QList<AudienceOption>>(QStringLiteral("tags")),
        o.optional<QList<ScheduleTemplate>>(QStringLiteral("templates")),
        o.optional<QMap<QString, int>>(QStringLiteral("dayCounts")),
        o.optional<bool>(QStringLiteral("hideOffDays")),
    };
}
