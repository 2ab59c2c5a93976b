/*
 * Formats money figures and days as text. The shown numbers go through Decimal with one shared
 * locale, while the two field forms, editable and plain, take no locale. A missing value is
 * answered with a dash or an empty string before any number is formatted.
 */
#include "money/MoneyFmt.h"

#include "core/DayFormat.h"
#include "core/Decimal.h"
#include "core/L10n.h"

#include <QtCore/QLocale>

#include <cmath>

namespace {

// Made once, on first use: the interface language changes only with a restart.
const QLocale &locale()
{
    static const QLocale shared(L10n::isGerman() ? QStringLiteral("de_DE") : QStringLiteral("en_GB"));
    return shared;
}

} // namespace

namespace MoneyFmt {

QString day(const QString &text)
{
    const std::optional<QDate> date = DayFormat::iso(text.left(10));
    return date ? DayFormat::shortText(DayFormat::isoString(*date)) : text;
}

QString integer(std::optional<qint64> value)
{
    if (!value)
        return QStringLiteral("–");
    return Decimal::shown(*value, locale());
}

QString num(std::optional<double> value)
{
    if (!value)
        return QStringLiteral("–");
    // Infinity and NaN bypass the locale's formatting.
    if (!std::isfinite(*value))
        return Decimal::cFixed(*value, 2);
    return Decimal::shown(*value, 2, locale());
}

QString amount(std::optional<double> value, const std::optional<QString> &currency)
{
    if (!value)
        return QStringLiteral("–");
    QString text = num(value);
    if (currency && !currency->isEmpty())
        text += u' ' + *currency;
    return text;
}

QString editable(std::optional<double> value)
{
    return value ? Decimal::editable(*value) : QString();
}

QString plain(std::optional<double> value)
{
    if (!value)
        return QString();
    QString text = Decimal::cFixed(*value, 4);
    // The decimal point stops this loop, so the zeros of a whole number survive: 100 goes from
    // "100.0000" to "100." here and loses the point below.
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace MoneyFmt
