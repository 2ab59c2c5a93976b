#include "core/ShellListeners.h"

#include <QtCore/QHash>
#include <QtCore/QList>

namespace {

QHash<const QObject *, QList<QMetaObject::Connection>> &held()
{
    static QHash<const QObject *, QList<QMetaObject::Connection>> all;
    return all;
}

} // namespace

void ShellListeners::add(const QObject *sender, const QMetaObject::Connection &connection)
{
    if (connection)
        held()[sender].append(connection);
}

int ShellListeners::count(const QObject *sender)
{
    auto it = held().find(sender);
    if (it == held().end())
        return 0;
    // A connection is no longer connected once its listener is gone or was cut off from the
    // sender; it is forgotten then.
    it->removeIf([](const QMetaObject::Connection &connection) { return !connection; });
    const int n = int(it->size());
    if (n == 0)
        held().erase(it);
    return n;
}
