/*
 * Picks the tray icon's symbol and its text from the unread count; anything below 1 counts as
 * nothing unread.
 */
#include "comms/CommsMenuBarLabel.h"

#include "comms/CommsTexts.h"

namespace CommsMenuBarLabel {

QString symbol(int unread)
{
    return unread >= 1 ? QStringLiteral("bell.badge") : QStringLiteral("music.mic");
}

QString accessibleLabel(int unread)
{
    if (unread < 1)
        return QStringLiteral("Roadbrindle");
    return commsFmt(QStringLiteral("{n} unread"), {{QStringLiteral("n"), unread}});
}

} // namespace CommsMenuBarLabel
