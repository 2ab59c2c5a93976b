#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

// The time stamps and time texts of travel records.
namespace TravelTime {

// An internet date and time: "2025-03-07T10:25:00Z" or with an offset "+01:00". `plain`
// takes only whole seconds, `fractional` only stamps with fractional seconds.
std::optional<QDateTime> plain(const QString &text);
std::optional<QDateTime> fractional(const QString &text);
// Either form.
std::optional<QDateTime> parse(const QString &text);

// A day shown short ("Fri, 7 Mar") when its first ten characters read as a day, else as it
// came. Remembered per language: a long list shows the same days again and again.
QString shortDay(const QString &day);

// A day (shown short when its first ten characters read as a day, else as it came) and a
// time, the present non-empty ones joined by " · ".
QString dayTime(const std::optional<QString> &day, const std::optional<QString> &time);
// Two times joined by an en dash, leaving out absent and empty ones.
QString range(const std::optional<QString> &a, const std::optional<QString> &b);

} // namespace TravelTime
