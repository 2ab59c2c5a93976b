/*
 * Turns typed schedule times into minutes counted from the day's midnight, then works out from the
 * current minute which item is running and which follows. Each event's times go through minutes
 * and offsetBy into a Slot, pick searches the finished slots, and duration words the gaps between
 * them. A time that cannot be read travels through as an empty optional. No state is kept between
 * calls.
 */
#include "days/TodayClock.h"

#include "core/JSONValue.h"
#include "core/L10n.h"

#include <QtCore/QTimeZone>

#include <limits>

namespace {

// A decimal integer with an optional sign and nothing else; nothing when it is not one or
// does not fit.
std::optional<qint64> readInteger(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i >= text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Digits gather as a positive number and the sign goes on last, so the negation cannot
        // overflow. The lowest qint64 is refused, because its magnitude does not fit.
        if (qMulOverflow(value, qint64(10), &value) || qAddOverflow(value, qint64(c - u'0'), &value))
            return std::nullopt;
    }
    return negative ? -value : value;
}

// Times beyond this many minutes are not times of any day; refusing them keeps every later
// sum (next-day offsets, durations) far from the integer limits.
constexpr qint64 kLimit = std::numeric_limits<qint32>::max();

std::optional<qint64> offsetBy(std::optional<qint64> value, qint64 offset)
{
    if (!value)
        return std::nullopt;
    // The values come from minutes, already within kLimit, and the offset is 0 or 1440, so this
    // sum cannot overflow before it is checked.
    const qint64 sum = *value + offset;
    if (sum > kLimit || sum < -kLimit)
        return std::nullopt;
    return sum;
}

} // namespace

namespace TodayClock {

std::optional<qint64> minutes(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QStringView s(*text);
    while (!s.isEmpty() && (s.front() == QLatin1Char(' ') || s.front() == QLatin1Char('\t')))
        s = s.mid(1);
    while (!s.isEmpty() && (s.back() == QLatin1Char(' ') || s.back() == QLatin1Char('\t')))
        s.chop(1);
    QList<QStringView> pieces;
    for (QStringView piece : s.split(QLatin1Char(':'))) {
        if (!piece.isEmpty())
            pieces.append(piece);
    }
    if (pieces.size() < 2)
        return std::nullopt;
    const std::optional<qint64> hour = readInteger(pieces.at(0));
    // Two characters of the second piece count and later pieces are ignored: "09:30:59" gives 9 *
    // 60 + 30 = 570.
    const std::optional<qint64> minute = readInteger(pieces.at(1).left(2));
    if (!hour || !minute)
        return std::nullopt;
    qint64 total = 0;
    if (qMulOverflow(*hour, qint64(60), &total) || qAddOverflow(total, *minute, &total))
        return std::nullopt;
    if (total > kLimit || total < -kLimit)
        return std::nullopt;
    return total;
}

QList<Slot> slotsOf(const QList<DayDetail::Event> &events)
{
    QList<Slot> out;
    out.reserve(events.size());
    for (const DayDetail::Event &event : events) {
        const qint64 offset = isTrue(event.nextDay) ? 1440 : 0;
        Slot slot{event, offsetBy(minutes(event.startLocal), offset), offsetBy(minutes(event.endLocal), offset)};
        // Compared after both times got the same night offset. An item from 23:00 to 01:00 starts
        // as 1380 and 60, and its end becomes 1500.
        if (slot.start && slot.end && *slot.end < *slot.start)
            slot.end = offsetBy(slot.end, 1440);
        out.append(slot);
    }
    return out;
}

int now(const QDateTime &instant, const std::optional<QString> &tz)
{
    QTimeZone zone = QTimeZone::systemTimeZone();
    if (tz && !tz->isEmpty()) {
        const QTimeZone named(tz->toUtf8());
        if (named.isValid())
            zone = named;
    }
    const QTime time = instant.toTimeZone(zone).time();
    return time.hour() * 60 + time.minute();
}

Pick pick(const QList<Slot> &daySlots, qint64 now)
{
    Pick result;
    // Searched from the back, so the later-listed of two overlapping items wins: at 670, a slot
    // 660-690 beats an earlier 600-720. The end minute no longer belongs to a slot.
    for (qsizetype i = daySlots.size() - 1; i >= 0; --i) {
        const Slot &s = daySlots.at(i);
        if (s.start && s.end && *s.start <= now && now < *s.end) {
            result.current = i;
            break;
        }
    }
    // With no slot around this minute, the first event flagged isNow is taken, even if its times
    // are missing.
    if (!result.current) {
        for (qsizetype i = 0; i < daySlots.size(); ++i) {
            if (isTrue(daySlots.at(i).event.isNow)) {
                result.current = i;
                break;
            }
        }
    }
    for (qsizetype i = 0; i < daySlots.size(); ++i) {
        const Slot &s = daySlots.at(i);
        if (!s.start || *s.start <= now)
            continue;
        // An item chosen by its flag may start later than now; without this test it would be shown
        // as both current and next.
        if (result.current && daySlots.at(*result.current).event.id == s.event.id)
            continue;
        result.next = i;
        break;
    }
    return result;
}

QString duration(qint64 minutes)
{
    const qint64 d = std::max<qint64>(minutes, 0);
    const bool german = L10n::isGerman();
    const QString h = german ? QStringLiteral(" Std.") : QStringLiteral("h");
    const QString m = german ? QStringLiteral(" Min.") : QStringLiteral("m");
    if (d < 60)
        return QString::number(d) + m;
    // There is no unit above hours: 90 gives "1h 30m", 1500 gives "25h".
    const qint64 hours = d / 60;
    const qint64 rest = d % 60;
    QString text = QString::number(hours) + h;
    if (rest > 0)
        text += QLatin1Char(' ') + QString::number(rest) + m;
    return text;
}

} // namespace TodayClock
