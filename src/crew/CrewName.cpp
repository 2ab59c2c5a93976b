/*
 * Turns a stored crew name into one to show: a real name passes through trimmed, an e-mail address
 * is reshaped into words, and a fallback text stands in when no words result.
 */
#include "crew/CrewName.h"

#include "core/L10n.h"
#include "core/Text.h"

#include <QtCore/QStringList>


QString crewTrimmed(const QString &text)
{
    return Text::trimBlanks(text);
}

namespace CrewName {

bool looksLikeEmail(const QString &text)
{
    // Once trimmed, only a space inside the text rules out an address: "Anna @ Home" counts as a
    // name.
    const QString t = crewTrimmed(text);
    return t.contains(QLatin1Char('@')) && !t.contains(QLatin1Char(' '));
}

bool isFallback(const QString &name)
{
    const QString t = crewTrimmed(name);
    return t.isEmpty() || looksLikeEmail(t);
}

QString display(const QString &name, const std::optional<QString> &missing)
{
    const QString t = crewTrimmed(name);
    if (!isFallback(t))
        return t;
    const QStringList pieces = t.split(QLatin1Char('@'), Qt::SkipEmptyParts);
    const QString local = pieces.isEmpty() ? QString() : pieces.first();

    QString spaced;
    std::optional<QChar> previous;
    for (const QChar c : local) {
        if (c.isNumber())
            continue;
        if (c == QLatin1Char('.') || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('+')) {
            if (!spaced.endsWith(QLatin1Char(' ')))
                spaced += QLatin1Char(' ');
            previous = c;
            continue;
        }
        if (c.isUpper() && previous && previous->isLower())
            spaced += QLatin1Char(' ');
        spaced += c;
        previous = c;
    }
    QStringList words = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Skipping empty parts guarantees each word a first character.
    for (QString &word : words)
        word[0] = word.at(0).toUpper();
    const QString result = words.join(QLatin1Char(' '));
    if (!result.isEmpty())
        return result;
    return missing ? *missing : L10n::t("Name missing");
}

} // namespace CrewName
