#include "app/ShellInbox.h"

namespace {

ShellInbox::Source &source()
{
    static ShellInbox::Source s;
    return s;
}

} // namespace

namespace ShellInbox {

void provide(Source handedIn)
{
    source() = std::move(handedIn);
}

const QObject *notifier()
{
    return source().notifier;
}

void follow(const QObject *context, std::function<void()> changed)
{
    if (source().follow)
        source().follow(context, std::move(changed));
}

int unread()
{
    return source().unread ? source().unread() : 0;
}

void start(AppStore &store)
{
    if (source().start)
        source().start(store);
}

QString traySymbol(int unread)
{
    return source().traySymbol ? source().traySymbol(unread) : QStringLiteral("music.mic");
}

QString trayLabel(int unread)
{
    return source().trayLabel ? source().trayLabel(unread) : QStringLiteral("Roadbrindle");
}

} // namespace ShellInbox
