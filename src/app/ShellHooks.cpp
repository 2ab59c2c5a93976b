/*
 * Keeps one handler per hook in a shared hash, where a later one replaces the earlier.
 */
#include "app/ShellHooks.h"

#include "core/HandedIn.h"

#include <QtCore/QHash>

namespace {

using HookHandlers = QHash<ShellHooks::Hook, ShellHooks::Handler>;

} // namespace

namespace ShellHooks {

void provide(Hook hook, Handler handler)
{
    handedIn<HookHandlers>().insert(hook, std::move(handler));
}

bool run(Hook hook, AppStore &store, QWidget *parent, const QString &date)
{
    // value() copies the handler out, so it outlives a change to the hash made while it runs.
    const Handler handler = handedIn<HookHandlers>().value(hook);
    if (!handler)
        return false;
    handler(store, parent, date);
    return true;
}

void clearForTesting()
{
    handedIn<HookHandlers>().clear();
}

} // namespace ShellHooks
