/*
 * Cuts unwanted characters off both ends of a text; the public trims differ only in the test they
 * hand to one shared helper.
 */
#include "core/Text.h"

namespace {

template <class Drop>
QString trimmed(const QString &text, Drop drop)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && drop(text.at(start)))
        ++start;
    // Stopping at start keeps the length from going negative: for three blanks start reaches 3,
    // end stays 3, and the result is empty.
    while (end > start && drop(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace

bool Text::isBlank(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

bool Text::isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

QString Text::trimBlanks(const QString &text)
{
    return trimmed(text, isBlank);
}

QString Text::trimSpacesAndTabs(const QString &text)
{
    return trimmed(text, [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); });
}

QString Text::trimBlanksAndBreaks(const QString &text)
{
    return trimmed(text, [](QChar c) { return isBlank(c) || isLineBreak(c); });
}
