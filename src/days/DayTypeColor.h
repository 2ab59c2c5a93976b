#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>

// The colour of a day type on the day strip's chips: green for shows, amber for travel, blue
// for days off, violet for rehearsals, pink for press, grey for the rest. The same in both
// appearances.
namespace DayTypeColor {

QColor color(const std::optional<QString> &type);

} // namespace DayTypeColor
