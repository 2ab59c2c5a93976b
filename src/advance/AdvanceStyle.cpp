/*
 * Maps status keys and section keys to a tone and a symbol name, with a fallback for a key not
 * listed.
 */
#include "advance/AdvanceStyle.h"

#include <QtCore/QHash>

namespace AdvanceStyle {

RBTone tone(const QString &status)
{
    // The comparison is exact and case-sensitive, so "Sent" would fall through to neutral.
    if (status == QLatin1String("sent"))
        return RBTone::Warning;
    if (status == QLatin1String("in_progress"))
        return RBTone::Info;
    if (status == QLatin1String("done"))
        return RBTone::Accent;
    return RBTone::Neutral;
}

QString icon(const QString &sectionKey)
{
    // Built on the first call and shared by later ones; a new section needs an entry here to get
    // its own symbol.
    static const QHash<QString, QString> icons{
        {QStringLiteral("times"), QStringLiteral("clock")},
        {QStringLiteral("acts"), QStringLiteral("music.mic")},
        {QStringLiteral("contacts"), QStringLiteral("person.crop.rectangle")},
        {QStringLiteral("venue"), QStringLiteral("building.2")},
        {QStringLiteral("production"), QStringLiteral("speaker.wave.2")},
        {QStringLiteral("hospitality"), QStringLiteral("fork.knife")},
        {QStringLiteral("money"), QStringLiteral("tshirt")},
    };
    return icons.value(sectionKey, QStringLiteral("text.bubble"));
}

} // namespace AdvanceStyle
