#include "app/ShellHooks.h"

#include <QtCore/QHash>

namespace {

QHash<ShellHooks::Hook, ShellHooks::Handler> &handlers()
{
    static QHash<ShellHooks::Hook, ShellHooks::Handler> h;
    return h;
}

} // namespace

namespace ShellHooks {

void provide(Hook hook, Handler handler)
{
    handlers().insert(hook, std::move(handler));
}

bool run(Hook hook, AppStore &store, QWidget *parent, const QString &date)
{
    const Handler handler = handlers().value(hook);
    if (!handler)
        return false;
    handler(store, parent, date);
    return true;
}

void clearForTesting()
{
    handlers().clear();
}

} // namespace ShellHooks
