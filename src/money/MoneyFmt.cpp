#include "money/MoneyFmt.h"

#include "core/DayFormat.h"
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

// Adds one to the last digit of a text of ASCII digits, carrying to the left.
QString incremented(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits.at(i) != u'9') {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return QLatin1Char('1') + digits;
}

bool hasNonZeroDigit(const QString &digits)
{
    for (const QChar c : digits) {
        if (c > u'0' && c <= u'9')
            return true;
    }
    return false;
}

} // namespace

namespace MoneyFmt {

QString roundedHalfEven(double value, int digits)
{
    if (!std::isfinite(value))
        return QString::number(value);
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    const QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);

    QString kept = whole + fraction.left(digits).leftJustified(digits, u'0');
    if (fraction.size() > digits) {
        const QString rest = fraction.mid(digits);
        const bool above = rest.at(0) > u'5' || (rest.at(0) == u'5' && hasNonZeroDigit(rest.mid(1)));
        const bool tie = rest.at(0) == u'5' && !above;
        const bool lastOdd = (kept.back().unicode() - u'0') % 2 == 1;
        if (above || (tie && lastOdd))
            kept = incremented(kept);
    }
    const QString intPart = kept.left(kept.size() - digits);
    QString out = intPart.isEmpty() ? QStringLiteral("0") : intPart;
    if (digits > 0)
        out += u'.' + kept.right(digits);
    const bool zero = !hasNonZeroDigit(kept);
    return negative && !zero ? u'-' + out : out;
}

QString day(const QString &text)
{
    const std::optional<QDate> date = DayFormat::iso(text.left(10));
    return date ? DayFormat::shortText(DayFormat::isoString(*date)) : text;
}

QString integer(std::optional<qint64> value)
{
    if (!value)
        return QStringLiteral("–");
    return locale().toString(*value);
}

QString num(std::optional<double> value)
{
    if (!value)
        return QStringLiteral("–");
    if (!std::isfinite(*value))
        return QString::asprintf("%.2f", *value);
    return locale().toString(roundedHalfEven(*value, 2).toDouble(), 'f', 2);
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
    if (!value)
        return QString();
    if (!std::isfinite(*value))
        return QString::number(*value);
    return QString::number(*value, 'f', QLocale::FloatingPointShortest);
}

QString plain(std::optional<double> value)
{
    if (!value)
        return QString();
    QString text = QString::asprintf("%.4f", *value);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace MoneyFmt
