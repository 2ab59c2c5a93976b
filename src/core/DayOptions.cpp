/*
 * Decodes the day options and looks up a day's item count.
 */
#include "core/DayOptions.h"

#include "core/JsonFields.h"

int DayOptions::count(const QString &date) const
{
    return dayCounts ? dayCounts->value(date, 0) : 0;
}

RB_JSON_DECODE(DayOptions, dayTypes, groups, tags, templates, dayCounts, hideOffDays)
