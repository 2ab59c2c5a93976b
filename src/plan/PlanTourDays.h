#pragma once

#include "core/DaySummary.h"
#include "plan/PlanRecords.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The days a day picker offers for a tour: the store's day list when it has one (as it is,
// also beyond the tour's dates), else the days from the tour's first to its last day, at most
// 800 of them. Unreadable dates give no days.
QList<QString> planTourDays(const PlanTour &tour, const QList<DaySummary> &days);

// Whether a day lies within first … last, comparing the day texts.
bool planDayWithin(const QString &day, const QString &first, const QString &last);
