/*
 * Reads the service's timestamps and words them for display, as a moment or as a countdown in
 * minutes.
 */
#include "comms/CommsDate.h"

#include "core/DayFormat.h"
#include "core/L10n.h"

#include <QtCore/QRegularExpression>

#include <cmath>

namespace CommsDate {

std::optional<QDateTime> parse(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    static const QRegularExpression fraction(QStringLiteral("\\.\\d+"));
    static const QRegularExpression internet(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})$"));
    QString plain = *text;
    // The pattern below has no place for fractional seconds, so they have to go first.
    plain.remove(fraction);
    if (!internet.match(plain).hasMatch())
        return std::nullopt;
    // The pattern checks only the shape: "2025-13-01T10:00:00Z" matches it and is turned away here
    // as no real date.
    const QDateTime read = QDateTime::fromString(plain, Qt::ISODate);
    if (!read.isValid())
        return std::nullopt;
    return read;
}

QString medium(const QDateTime &date)
{
    return DayFormat::relativeMoment(date, QDate::currentDate());
}

QString countdown(const QDateTime &date, const QDateTime &now)
{
    const double seconds = double(now.msecsTo(date)) / 1000.0;
    // Rounded up, so 61 seconds give 2 minutes and "now" appears only once the moment is reached
    // or past.
    const qint64 minutes = qint64(std::ceil(seconds / 60.0));
    if (minutes <= 0)
        return L10n::t("now");
    const QString in = L10n::t("in");
    if (minutes < 60)
        return in + u' ' + QString::number(minutes) + QStringLiteral(" min");
    // 125 minutes become 2 h and a rest of 5; for 120 the rest is 0 and the minutes are left out.
    const qint64 hours = minutes / 60, rest = minutes - hours * 60;
    QString text = in + u' ' + QString::number(hours) + QStringLiteral(" h");
    if (rest != 0)
        text += u' ' + QString::number(rest) + QStringLiteral(" min");
    return text;
}

} // namespace CommsDate
