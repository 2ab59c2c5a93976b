/*
 * Forwards each call to the Source handed in last, testing the function it needs first, so a
 * Source may leave some of them empty.
 */
#include "app/ShellInbox.h"

#include "core/HandedIn.h"

namespace ShellInbox {

// Replaces the whole Source, so functions of two notifiers never mix. Listeners already connected
// through the former one are not moved over.
void provide(Source given)
{
    handedIn<ShellInbox::Source>() = std::move(given);
}

const QObject *notifier()
{
    return handedIn<ShellInbox::Source>().notifier;
}

void follow(const QObject *context, std::function<void()> changed)
{
    if (handedIn<ShellInbox::Source>().follow)
        handedIn<ShellInbox::Source>().follow(context, std::move(changed));
}

int unread()
{
    return handedIn<ShellInbox::Source>().unread ? handedIn<ShellInbox::Source>().unread() : 0;
}

void start(AppStore &store)
{
    if (handedIn<ShellInbox::Source>().start)
        handedIn<ShellInbox::Source>().start(store);
}

QString traySymbol(int unread)
{
    return handedIn<ShellInbox::Source>().traySymbol ? handedIn<ShellInbox::Source>().traySymbol(unread) : QStringLiteral("music.mic");
}

QString trayLabel(int unread)
{
    return handedIn<ShellInbox::Source>().trayLabel ? handedIn<ShellInbox::Source>().trayLabel(unread) : QStringLiteral("Roadbrindle");
}

} // namespace ShellInbox
