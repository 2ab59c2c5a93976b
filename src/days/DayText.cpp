/*
 * Looks an English format up, then fills its placeholders in one pass, so a "%d" inside an
 * inserted value stays as it is.
 */
#include "days/DayText.h"

#include "core/DayFormat.h"
#include "core/L10n.h"

namespace DayText {

QString fill(const QString &format, const QStringList &values)
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format.at(i) == QLatin1Char('%') && i + 1 < format.size()
            && (format.at(i + 1) == QLatin1Char('d') || format.at(i + 1) == QLatin1Char('@'))) {
            if (next < values.size())
                out += values.at(next);
            // Counts even when the values have run out: "%@ of %d" with {"2"} gives "2 of ".
            ++next;
            ++i;
            continue;
        }
        out += format.at(i);
    }
    return out;
}

QString format(const char *english, const QStringList &values)
{
    return fill(L10n::t(english), values);
}

QString shortDay(const QString &day)
{
    return DayFormat::shortText(day);
}

} // namespace DayText
