/*
 * Turns a file's size, MIME type and document status into what a listing shows: a text, a symbol
 * name and a tone. Absent or unknown values get a plain fallback, not an error.
 */
#include "files/FilesFormat.h"

#include "core/FileSymbol.h"
#include "core/L10n.h"

#include <QtCore/QLocale>

#include <cmath>

QString FilesFormat::size(const std::optional<JSONValue> &value)
{
    if (!value)
        return QString();
    if (value->kind() == JSONValue::Kind::Number) {
        const double bytes = value->toNumber();
        // The cast to qint64 below is undefined for NaN, infinity or values beyond about 9.22e18,
        // so these give an empty text.
        if (!std::isfinite(bytes) || std::fabs(bytes) >= 9.2e18)
            return QString();
        // Decimal units, as file managers show sizes. The two locales are made once: a long
        // listing formats a size for every row.
        static const QLocale german(QLocale::German, QLocale::Germany);
        static const QLocale english(QLocale::English, QLocale::UnitedKingdom);
        const QLocale &locale = L10n::isGerman() ? german : english;
        // One decimal at most, in the app's language: 1500000 gives "1.5 MB" in English and "1,5
        // MB" in German.
        return locale.formattedDataSize(static_cast<qint64>(bytes), 1, QLocale::DataSizeSIFormat);
    }
    return value->text().value_or(QString());
}

QString FilesFormat::icon(const std::optional<QString> &mime)
{
    return FileSymbol::ofMime(mime);
}

RBTone FilesStatus::tone(const std::optional<QString> &status)
{
    // An absent status matches no case below and ends neutral. The comparisons are case-sensitive,
    // so "Signed" is neutral as well.
    const QString s = status.value_or(QStringLiteral("none"));
    if (s == QLatin1String("signed") || s == QLatin1String("final"))
        return RBTone::Accent;
    if (s == QLatin1String("sent"))
        return RBTone::Info;
    if (s == QLatin1String("commented"))
        return RBTone::Warning;
    return RBTone::Neutral;
}
