/*
 * Hands trimming and day formatting to the shared core helpers, and puts numbers into translated
 * texts. Only exactly 1 takes the singular text in counted, so 0 and negative numbers take the
 * plural.
 */
#include "guests/GuestsText.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "core/Text.h"

namespace GuestsText {

QString trimBlanks(const QString &text)
{
    return Text::trimSpacesAndTabs(text);
}

QString shortDay(const QString &date)
{
    return DayFormat::shortText(date);
}

QString longDay(const QString &date)
{
    return DayFormat::longText(date);
}

QString withNumber(const char *english, qint64 n)
{
    // The number goes in after the translation, so each language can place {n} where its sentence
    // needs it.
    return L10n::t(english).replace(QStringLiteral("{n}"), QString::number(n));
}

QString counted(qint64 n, const char *one, const char *many)
{
    return n == 1 ? L10n::t(one) : withNumber(many, n);
}

} // namespace GuestsText
