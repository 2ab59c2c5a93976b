#pragma once

#include "core/DaySummary.h"

#include <QtCore/QList>
#include <QtCore/QString>

// A tour day as pickers and headings name it: "Fri, 7 Mar · Berlin" (the city, else the place,
// else the day's type). A text that is no day comes back unchanged.
QString planDayLabel(const QString &day, const QList<DaySummary> &days);
// The same with the day's entry in the tour's day list already found (none: the date alone).
QString planDayLabel(const QString &day, const DaySummary *summary);
