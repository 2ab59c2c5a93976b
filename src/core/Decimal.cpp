#include "core/Decimal.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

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

bool hasNonZeroDigit(QStringView digits)
{
    for (const QChar c : digits) {
        if (c > u'0' && c <= u'9')
            return true;
    }
    return false;
}

} // namespace

namespace Decimal {

QString roundedText(double value, int digits)
{
    if (!std::isfinite(value))
        return QString::number(value);
    digits = std::clamp(digits, 0, 15);
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    const QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);

    QString kept = whole + fraction.left(digits).leftJustified(digits, u'0');
    if (fraction.size() > digits) {
        const QStringView rest = QStringView(fraction).mid(digits);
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
    return negative && hasNonZeroDigit(kept) ? u'-' + out : out;
}

double roundHalfEven(double value, int digits)
{
    if (!std::isfinite(value) || digits < 0 || digits > 15)
        return value;
    return roundedText(value, digits).toDouble();
}

QString minus(QString text)
{
    if (text.startsWith(u'-'))
        text[0] = QChar(minusSign);
    return text;
}

QString shown(double value, int digits, const QLocale &locale)
{
    if (!std::isfinite(value))
        return QString::number(value);
    digits = std::clamp(digits, 0, 15);
    double rounded = roundHalfEven(value, digits);
    if (rounded == 0)
        rounded = 0; // no "−0.00"
    return minus(locale.toString(rounded, 'f', digits));
}

QString shown(qint64 value, const QLocale &locale)
{
    return minus(locale.toString(value));
}

QString cFixed(double value, int digits)
{
    // std::to_chars with a precision is printf's "%.*f" in the C locale, whatever locale the
    // process runs in (a German one would give printf a decimal comma).
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                      std::clamp(digits, 0, 17));
    if (result.ec != std::errc())
        return QString();
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

} // namespace Decimal
