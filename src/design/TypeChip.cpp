/*
 * Builds a pill whose text is translated but whose tone is read from the untranslated day type, by
 * looking for words in it.
 */
#include "design/TypeChip.h"

#include "core/L10n.h"

TypeChip::TypeChip(const QString &text, QWidget *parent)
    : RBPill(L10n::t(text), tone(text), {}, RBPill::Style::Soft, parent)
{
}

bool TypeChip::isShow(const std::optional<QString> &text)
{
    const QString t = text.value_or(QString()).toLower();
    return t.contains(QLatin1String("show")) || t.contains(QLatin1String("festival")) || t.contains(QLatin1String("gig"));
}

RBTone TypeChip::tone(const std::optional<QString> &text)
{
    // Show words win over travel words: "Travel to show" is Accent, not Info.
    if (isShow(text))
        return RBTone::Accent;
    const QString t = text.value_or(QString()).toLower();
    // Parts of words match too, so "Abfahrt" is Info through "fahr".
    for (const char *word : {"travel", "reise", "transfer", "fahr"}) {
        if (t.contains(QLatin1String(word)))
            return RBTone::Info;
    }
    return RBTone::Neutral;
}
