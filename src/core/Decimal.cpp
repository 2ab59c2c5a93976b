#include "core/Decimal.h"

#include "core/Amount.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// The digits of a figure rounded half to even, worked out on the shortest decimal text of the
// value in a buffer of ASCII digits (no string is made on the way): `digits` is the kept
// digits without their sign, the last `fraction` of them after the decimal mark.
struct Rounded
{
    std::array<char, 420> digits; // the longest fixed text of a double (some 330) and a carry
    int size = 0;                 // digits kept, whole part (at least "0") and fraction
    int fraction = 0;
    bool negative = false;        // of a result other than zero only

    std::string_view text() const { return {digits.data(), std::size_t(size)}; }
    int wholeSize() const { return size - fraction; }
    // Digits from the first that is not zero: how many a double must carry for this value.
    int significant() const
    {
        int first = 0;
        while (first < size && digits[first] == '0')
            ++first;
        return size - first;
    }
};

// `value` (finite) rounded to `digits` (0 to 15) fraction digits.
Rounded rounded(double value, int digits)
{
    // The shortest text that reads back as the value, in fixed form ("0.0001", never "1e-04").
    std::array<char, 400> shortest;
    const auto written = std::to_chars(shortest.data(), shortest.data() + shortest.size(), value,
                                       std::chars_format::fixed);
    std::string_view text(shortest.data(), std::size_t(written.ptr - shortest.data()));
    Rounded out;
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);

    // One place at the front for a carry out of the whole part ("999.995" to "1000.00").
    char *const begin = out.digits.data() + 1;
    char *end = std::copy(whole.begin(), whole.end(), begin);
    const std::size_t taken = std::min<std::size_t>(fraction.size(), std::size_t(digits));
    end = std::copy_n(fraction.begin(), taken, end);
    end = std::fill_n(end, std::size_t(digits) - taken, '0');
    char *first = begin;
    if (fraction.size() > std::size_t(digits)) {
        const std::string_view rest = fraction.substr(std::size_t(digits));
        const bool above = rest[0] > '5'
            || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string_view::npos);
        const bool tie = rest[0] == '5' && !above;
        const bool lastOdd = (end[-1] - '0') % 2 == 1;
        if (above || (tie && lastOdd)) {
            char *at = end - 1;
            while (at >= begin && *at == '9')
                *at-- = '0';
            if (at >= begin)
                ++*at;
            else
                *--first = '1';
        }
    }
    out.size = int(end - first);
    out.fraction = digits;
    if (first != out.digits.data())
        std::copy(first, end, out.digits.data());
    out.negative = negative && std::any_of(out.digits.begin(), out.digits.begin() + out.size,
                                           [](char c) { return c != '0'; });
    return out;
}

// A locale whose figures are "-", ASCII digits in groups of three from the first thousand
// and one decimal mark (English, German and most others): shown() writes their texts itself.
// Other forms (other digits or signs, groups of two, no group below ten thousand, grouping
// switched off) are left to QLocale.
struct PlainForm
{
    QLocale locale = QLocale::c();
    bool plain = false;
    QString point;
    QString group;
};

const PlainForm &plainForm(const QLocale &locale)
{
    // The last few locales asked about, for each thread (a screen's texts come in one or two).
    thread_local std::array<PlainForm, 4> known;
    thread_local std::size_t used = 0;
    thread_local std::size_t next = 0;
    for (std::size_t i = 0; i < used; ++i) {
        if (known[i].locale == locale)
            return known[i];
    }
    PlainForm &form = known[next];
    next = (next + 1) % known.size();
    used = std::max(used, next == 0 ? known.size() : next);
    form.locale = locale;
    form.point = locale.decimalPoint();
    form.group = locale.groupSeparator();
    // Three groups and a fraction, then a thousand: the form of every figure written here.
    const auto grouped = [&form](std::initializer_list<const char *> groups, const char *fraction) {
        QString text = QString::fromLatin1(*groups.begin());
        for (auto group = groups.begin() + 1; group != groups.end(); ++group)
            text += form.group + QString::fromLatin1(*group);
        return fraction ? text + form.point + QString::fromLatin1(fraction) : text;
    };
    form.plain = !form.group.isEmpty() && form.group.size() <= 4 && !form.point.isEmpty() && form.point.size() <= 4
        && locale.zeroDigit() == QLatin1String("0")
        && locale.negativeSign() == QLatin1String("-")
        && locale.toString(-1234567.25, 'f', 2) == u'-' + grouped({"1", "234", "567"}, "25")
        && locale.toString(1000.5, 'f', 1) == grouped({"1", "000"}, "5")
        && locale.toString(123456789012.0, 'f', 0) == grouped({"123", "456", "789", "012"}, nullptr);
    return form;
}

} // namespace

namespace Decimal {

QString roundedText(double value, int digits)
{
    if (!std::isfinite(value))
        return QString::number(value);
    const Rounded r = rounded(value, std::clamp(digits, 0, 15));
    const std::string_view kept = r.text();
    QString out;
    out.reserve(r.size + 2);
    if (r.negative)
        out += u'-';
    out += QLatin1StringView(kept.data(), r.wholeSize());
    if (r.fraction > 0) {
        out += u'.';
        out += QLatin1StringView(kept.data() + r.wholeSize(), r.fraction);
    }
    return out;
}

double roundHalfEven(double value, int digits)
{
    if (!std::isfinite(value) || digits < 0 || digits > 15)
        return value;
    const Rounded r = rounded(value, digits);
    // The rounded text read back (from_chars reads as QString::toDouble does, to the nearest).
    std::array<char, 424> text;
    char *end = text.data();
    if (r.negative)
        *end++ = '-';
    end = std::copy_n(r.digits.data(), r.wholeSize(), end);
    if (r.fraction > 0) {
        *end++ = '.';
        end = std::copy_n(r.digits.data() + r.wholeSize(), r.fraction, end);
    }
    double result = 0;
    std::from_chars(text.data(), end, result);
    return result;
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
    const PlainForm &form = plainForm(locale);
    const Rounded r = rounded(value, digits);
    // QLocale writes the rounded number's exact binary value to `digits` places; up to 15
    // significant digits that is the rounded text itself (the double lies within 0.11 of a unit
    // of its last place), so the text is put together here: the groups, the mark, the minus.
    if (form.plain && r.significant() <= 15) {
        const std::string_view kept = r.text();
        const int whole = r.wholeSize();
        // Written into one buffer and made a string once: 30 digits at most (15 whole), the
        // group marks between them and the decimal mark, each of up to four characters.
        std::array<char16_t, 64> text;
        char16_t *end = text.data();
        const auto put = [&end](const QString &mark) {
            end = std::copy_n(mark.utf16(), mark.size(), end);
        };
        if (r.negative)
            *end++ = minusSign;
        for (int i = 0; i < whole; ++i) {
            if (i > 0 && (whole - i) % 3 == 0)
                put(form.group);
            *end++ = char16_t(kept[std::size_t(i)]);
        }
        if (r.fraction > 0) {
            put(form.point);
            end = std::copy(kept.begin() + whole, kept.end(), end);
        }
        return QString(reinterpret_cast<const QChar *>(text.data()), end - text.data());
    }
    double result = roundHalfEven(value, digits);
    if (result == 0)
        result = 0; // no "−0.00"
    return minus(locale.toString(result, 'f', digits));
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

QString editable(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString figure(const QString &serviceText, const QLocale &locale)
{
    const QString text = serviceText.trimmed();
    const std::optional<double> value = Amount::parse(text, u'.');
    if (!value)
        return serviceText;
    // The fraction digits it came with ("1,450.00" has two), else as many as it needs.
    const qsizetype point = text.indexOf(u'.');
    const QString shortest = point >= 0 && text.count(u'.') == 1 && text.lastIndexOf(u',') < point ? text : editable(*value);
    const qsizetype mark = shortest.indexOf(u'.');
    const int digits = mark < 0 ? 0 : int(std::min<qsizetype>(shortest.size() - mark - 1, 15));
    return shown(*value, digits, locale);
}

} // namespace Decimal
