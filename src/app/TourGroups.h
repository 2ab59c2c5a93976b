#pragma once

#include "core/Tour.h"

#include <QtCore/QList>
#include <QtCore/QString>

// How the shell groups tours wherever it lists them: "Current & upcoming" (ending today or
// later, earliest start first) and "Past" (ended before today, latest start first). Day texts
// compare as text; equal starts keep the order of the tour list.
namespace TourGroups {

QList<Tour> current(const QList<Tour> &tours, const QString &today);
QList<Tour> past(const QList<Tour> &tours, const QString &today);

// Whether the tour runs on that day: start ≤ day ≤ end.
bool runsToday(const Tour &tour, const QString &today);

} // namespace TourGroups
