#pragma once

#include "core/DayDetail.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The clock of today's show card: the day's schedule laid out on one time line that runs past
// midnight into the following night, the minute of the day in the day's own time zone, and
// which item runs now and which comes next.
//
// Times come from the service as typed; anything that cannot be read (or that would not fit
// the arithmetic) leaves the slot without that time rather than failing.
namespace TodayClock {

// One schedule item on the day's time line, in minutes after the day's midnight; an item of
// the night after, and an end before its start, carry 1440 more.
struct Slot {
    DayDetail::Event event;
    std::optional<qint64> start;
    std::optional<qint64> end;
};

// "H:mm" (and "09:30:59", "9:5") to minutes after midnight; nothing for an unreadable text.
// Neither part is limited to a clock's range ("25:00" is 1500), but a value beyond the
// integer range is unreadable.
std::optional<qint64> minutes(const std::optional<QString> &text);
QList<Slot> slotsOf(const QList<DayDetail::Event> &events);
// Minute of the day (0..1439) of `instant` on the wall clock of `tz`; the computer's zone
// when `tz` is missing or names no known zone.
int now(const QDateTime &instant, const std::optional<QString> &tz);

// Positions in the slot list of the item running now and of the next one.
struct Pick {
    std::optional<qsizetype> current;
    std::optional<qsizetype> next;
};
Pick pick(const QList<Slot> &daySlots, qint64 now);

// An abbreviated duration in the interface language: "45m", "1h 30m", "2h" (German
// "45 Min.", "1 Std. 30 Min."). Negative durations count as 0.
QString duration(qint64 minutes);

} // namespace TodayClock
