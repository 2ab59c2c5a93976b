#pragma once

#include <QtCore/QString>

#include <optional>

// The service's moments (ISO 8601 with a zone, optionally with fractional seconds) as short
// texts in the user's time zone: day, abbreviated month and 24-hour time.
namespace AdvanceTime {

// Nothing for nothing; a text that is no such moment comes back as its first 16 characters
// with "T" made a blank.
std::optional<QString> shortText(const std::optional<QString> &moment);

} // namespace AdvanceTime
