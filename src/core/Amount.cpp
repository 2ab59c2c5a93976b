/*
 * Turns typed figures into numbers and gives nothing for a text it cannot read in full.
 * typedFigure first strips blanks, apostrophes and the sign; parse then decides which mark is
 * decimal and which groups, checks the groups and joins plain digits for the conversion. count
 * tries the text as a grouped whole number before it falls back to parse, and read passes JSON
 * texts to parse.
 */
#include "core/Amount.h"

#include "core/L10n.h"

#include <QtCore/QStringList>

#include <cmath>

namespace {

bool allDigits(const QString &text)
{
    // The loop would accept an empty text, so it is refused first; groupedDigits relies on this
    // for empty groups such as the middle one in "1..000".
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Whole-number digits written with a grouping mark: the first group 1 to 3 digits, the rest 3.
bool groupedDigits(const QString &text, QChar mark, QString &digits)
{
    const QStringList groups = text.split(mark);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString &group = groups.at(i);
        if (!allDigits(group) || (i == 0 ? group.size() > 3 : group.size() != 3))
            return false;
    }
    // Written only on success, so a caller's digits stay as they were when a group is refused;
    // count() relies on that.
    digits = groups.join(QString());
    return true;
}

// `text` without blanks and apostrophes (grouping), its sign taken off into `negative`.
QString typedFigure(const QString &text, bool &negative)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c.isSpace() || c == u'\'' || c == QChar(0x2019))
            continue;
        s.append(c == QChar(0x2212) ? QChar(u'-') : c);
    }
    negative = false;
    // One sign is taken off; a second one stays in the text and fails the digit checks later.
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        negative = s.front() == u'-';
        s.remove(0, 1);
    }
    return s;
}

// A single grouping mark groups where it can only be grouping: a whole number of one to three
// digits (not starting with 0) before it and exactly three digits after it.
bool groupsAlone(const QString &whole, const QString &tail)
{
    // allDigits(whole) refuses an empty text, so it must come before front().
    return tail.size() == 3 && allDigits(tail) && allDigits(whole) && whole.size() <= 3 && whole.front() != u'0';
}

} // namespace

namespace Amount {

std::optional<double> parse(const QString &text)
{
    return parse(text, L10n::isGerman() ? QChar(u',') : QChar(u'.'));
}

std::optional<double> parse(const QString &text, QChar decimalMark)
{
    bool negative = false;
    QString s = typedFigure(text, negative);
    if (s.isEmpty())
        return std::nullopt;

    const qsizetype dots = s.count(u'.'), commas = s.count(u',');
    QString whole = s, fraction;
    std::optional<QChar> grouping;
    if (dots > 0 && commas > 0) {
        // In "1.234,50" the comma comes later, so it is decimal, the point groups, and the result
        // is 1234.5.
        const QChar decimal = s.lastIndexOf(u'.') > s.lastIndexOf(u',') ? QChar(u'.') : QChar(u',');
        grouping = decimal == u'.' ? QChar(u',') : QChar(u'.');
        if (s.count(decimal) != 1)
            return std::nullopt;
        const qsizetype at = s.indexOf(decimal);
        whole = s.left(at);
        fraction = s.mid(at + 1);
        if (fraction.isEmpty())
            return std::nullopt;
    } else if (dots + commas == 1) {
        const QChar mark = dots ? QChar(u'.') : QChar(u',');
        const qsizetype at = s.indexOf(mark);
        // With a decimal comma, "8.000" becomes 8000, but "0.500" and "1.25" fail groupsAlone and
        // read as 0.5 and 1.25.
        if (mark != decimalMark && groupsAlone(s.left(at), s.mid(at + 1))) {
            grouping = mark;
        } else {
            whole = s.left(at);
            fraction = s.mid(at + 1);
            if (fraction.isEmpty())
                return std::nullopt;
            if (whole.isEmpty())
                whole = QStringLiteral("0");
        }
    } else if (dots + commas > 1) {
        grouping = dots ? QChar(u'.') : QChar(u',');
    }

    QString digits;
    if (grouping) {
        if (!groupedDigits(whole, *grouping, digits))
            return std::nullopt;
    } else if (allDigits(whole)) {
        digits = whole;
    } else {
        return std::nullopt;
    }
    if (!fraction.isEmpty() && !allDigits(fraction))
        return std::nullopt;

    QString plain = digits;
    if (!fraction.isEmpty())
        plain += u'.' + fraction;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<qint64> count(const QString &text)
{
    bool negative = false;
    const QString s = typedFigure(text, negative);
    const qsizetype dots = s.count(u'.'), commas = s.count(u',');
    QString digits;
    // Grouping by either mark is tried before parse(), which in English would read "1.934" as the
    // fraction 1.934 instead of the count 1934.
    if (allDigits(s))
        digits = s;
    else if ((dots == 0) != (commas == 0))
        (void)groupedDigits(s, dots ? QChar(u'.') : QChar(u','), digits);
    if (!digits.isEmpty()) {
        bool ok = false;
        const qint64 value = digits.toLongLong(&ok);
        if (ok)
            return negative ? -value : value;
        return std::nullopt;
    }
    // A whole amount with a zero fraction ("1.934,00").
    const std::optional<double> amount = parse(text);
    // Up to 9.0e15, just below 2^53, a double holds whole numbers exactly, so the cast loses
    // nothing.
    if (!amount || *amount != std::trunc(*amount) || std::abs(*amount) > 9.0e15)
        return std::nullopt;
    return qint64(*amount);
}

std::optional<double> read(const JSONValue &value)
{
    switch (value.kind()) {
    case JSONValue::Kind::Number:
        return value.toNumber();
    case JSONValue::Kind::String:
        return parse(value.toString());
    default:
        return std::nullopt;
    }
}

} // namespace Amount
