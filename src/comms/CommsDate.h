#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

// The date texts of the inbox and the tray panel.
namespace CommsDate {

// Reads an ISO 8601 date and time with a zone ("2025-03-01T18:30:00Z", "+01:00"); fractional
// seconds are dropped. Nothing for an absent, empty or other text.
std::optional<QDateTime> parse(const std::optional<QString> &text);

// Medium date with a short time in the interface language; "Today" and "Yesterday" replace
// the date where they apply.
QString medium(const QDateTime &date);

// "now", "in 5 min", "in 2 h", "in 1 h 1 min": the time until `date`, rounded up to minutes.
QString countdown(const QDateTime &date, const QDateTime &now);

} // namespace CommsDate
