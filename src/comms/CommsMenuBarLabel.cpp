#include "comms/CommsMenuBarLabel.h"

namespace CommsMenuBarLabel {

QString symbol(int unread)
{
    return unread > 0 ? QStringLiteral("bell.badge") : QStringLiteral("bell");
}

} // namespace CommsMenuBarLabel
