#include "core/ShellListeners.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMetaMethod>

namespace {

QHash<const QObject *, QList<QMetaObject::Connection>> &held()
{
    static QHash<const QObject *, QList<QMetaObject::Connection>> all;
    return all;
}

// QObject lets only its own kind ask who hears a signal; the members are reached through a class
// of that kind, the way the language allows.
struct Asking : QObject {
    static bool heard(const QObject *sender)
    {
        constexpr auto connected = &Asking::isSignalConnected;
        const QMetaObject *meta = sender->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal && (sender->*connected)(method))
                return true;
        }
        return false;
    }

    static bool heardBeyondFrame(const QObject *sender)
    {
        constexpr auto connected = &Asking::isSignalConnected;
        constexpr auto listeners = &Asking::receivers;
        const int frame = ShellListeners::count(sender);
        int heard = 0;
        const QMetaObject *meta = sender->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal || !(sender->*connected)(method))
                continue;
            if (frame == 0)
                return true;
            // A signal's name as the string-based interface spells it.
            const QByteArray name = QByteArray::number(QSIGNAL_CODE) + method.methodSignature();
            heard += (sender->*listeners)(name.constData());
            if (heard > frame)
                return true;
        }
        return false;
    }
};

} // namespace

bool ShellListeners::heard(const QObject *sender)
{
    return Asking::heard(sender);
}

bool ShellListeners::heardBeyondFrame(const QObject *sender)
{
    return Asking::heardBeyondFrame(sender);
}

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
