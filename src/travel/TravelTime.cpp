/*
 * Turns the time stamps of travel records into UTC moments, and their days and times into display
 * text. Both stamp forms go through one strict reader, and parse tries whole seconds before
 * fractions, so a text can match at most one of them. The display half keeps a table of shortened
 * days per language, which dayTime shares by going through shortDay.
 */
#include "travel/TravelTime.h"

#include "core/DayFormat.h"
#include "core/L10n.h"

#include <QtCore/QHash>

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

namespace {

// A fraction must be there exactly when withFraction is true, which keeps the two forms apart.
// Impossible dates and a second of 60 give nothing.
std::optional<QDateTime> read(const QString &text, bool withFraction)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(\.\d+)?(Z|([+-])(\d{2}):(\d{2}))$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch() || m.hasCaptured(7) != withFraction)
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const int hour = m.captured(4).toInt(), minute = m.captured(5).toInt(), second = m.captured(6).toInt();
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    int ms = 0;
    // At most nine digits of the fraction count, rounded to milliseconds: ".25" gives 250. ".9996"
    // gives 1000, which a QTime would reject but the addition below carries into the next second.
    if (withFraction)
        ms = int(std::lround(QStringView(m.captured(7)).mid(1).left(9).toString().prepend(QStringLiteral("0.")).toDouble() * 1000));
    int offset = 0;
    if (m.captured(8) != QLatin1String("Z")) {
        const int hours = m.captured(10).toInt(), minutes = m.captured(11).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        // Seconds east of UTC: "+01:00" gives 3600, so 10:25 local ends as 09:25 UTC.
        offset = (hours * 3600 + minutes * 60) * (m.captured(9) == QLatin1String("-") ? -1 : 1);
    }
    QDateTime local(date, QTime(hour, minute, second), QTimeZone(offset));
    return local.addMSecs(ms).toUTC();
}

} // namespace

namespace TravelTime {

std::optional<QDateTime> plain(const QString &text)
{
    return read(text, false);
}

std::optional<QDateTime> fractional(const QString &text)
{
    return read(text, true);
}

std::optional<QDateTime> parse(const QString &text)
{
    if (auto moment = plain(text))
        return moment;
    return fractional(text);
}

QString shortDay(const QString &day)
{
    static QHash<QString, QString> known[2];
    QHash<QString, QString> &texts = known[L10n::isGerman() ? 1 : 0];
    if (const auto it = texts.constFind(day); it != texts.constEnd())
        return *it;
    // Emptied before the insert, so a table never holds more than 4097 days.
    if (texts.size() > 4096)
        texts.clear();
    const QString shown = DayFormat::iso(day) ? DayFormat::shortText(day.left(10)) : day;
    texts.insert(day, shown);
    return shown;
}

QString dayTime(const std::optional<QString> &day, const std::optional<QString> &time)
{
    QStringList parts;
    if (day) {
        const QString shown = shortDay(*day);
        if (!shown.isEmpty())
            parts.append(shown);
    }
    if (time && !time->isEmpty())
        parts.append(*time);
    return parts.join(QStringLiteral(" · "));
}

QString range(const std::optional<QString> &a, const std::optional<QString> &b)
{
    QStringList parts;
    for (const auto &part : {a, b}) {
        if (part && !part->isEmpty())
            parts.append(*part);
    }
    return parts.join(QStringLiteral("–"));
}

} // namespace TravelTime
