#include "comms/CommsDate.h"

#include "core/L10n.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>

namespace CommsDate {

std::optional<QDateTime> parse(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    static const QRegularExpression fraction(QStringLiteral("\\.\\d+"));
    static const QRegularExpression internet(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})$"));
    QString plain = *text;
    plain.remove(fraction);
    if (!internet.match(plain).hasMatch())
        return std::nullopt;
    const QDateTime read = QDateTime::fromString(plain, Qt::ISODate);
    if (!read.isValid())
        return std::nullopt;
    return read;
}

QString medium(const QDateTime &date)
{
    const icu::Locale locale(L10n::isGerman() ? "de_DE" : "en_GB");
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMediumRelative, icu::DateFormat::kShort, locale));
    if (!formatter)
        return QLocale(QString::fromLatin1(locale.getName())).toString(date.toLocalTime(), QLocale::ShortFormat);
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    formatter->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.constData())));
    icu::UnicodeString out;
    formatter->format(static_cast<UDate>(date.toMSecsSinceEpoch()), out);
    return QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length());
}

QString countdown(const QDateTime &date, const QDateTime &now)
{
    const double seconds = double(now.msecsTo(date)) / 1000.0;
    const qint64 minutes = qint64(std::ceil(seconds / 60.0));
    if (minutes <= 0)
        return L10n::t("now");
    const QString in = L10n::t("in");
    if (minutes < 60)
        return in + u' ' + QString::number(minutes) + QStringLiteral(" min");
    const qint64 hours = minutes / 60, rest = minutes - hours * 60;
    QString text = in + u' ' + QString::number(hours) + QStringLiteral(" h");
    if (rest != 0)
        text += u' ' + QString::number(rest) + QStringLiteral(" min");
    return text;
}

} // namespace CommsDate
