#pragma once

#include "core/Json.h"
#include "core/AudienceOption.h"
#include "core/ScheduleTemplate.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

// The tour-wide choices of the day editors: the day type names, the audience groups and
// tags, the saved schedule templates and the number of schedule items per day.
struct DayOptions {
    QStringList dayTypes;
    QList<AudienceOption> groups;
    QList<AudienceOption> tags;
    std::optional<QList<ScheduleTemplate>> templates;
    std::optional<QMap<QString, int>> dayCounts; // "yyyy-MM-dd" -> schedule items
    std::optional<bool> hideOffDays;

    // The count of a day; 0 when the day has none.
    int count(const QString &date) const;

    static DayOptions decode(const Json::Object &o);
};
