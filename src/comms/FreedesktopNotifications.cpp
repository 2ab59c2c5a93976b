/*
 * Talks to the desktop's notification service over D-Bus, without blocking on the replies.
 * authorization() answers from m_running and starts a lookup while that is unset; the result
 * arrives in serviceFound(). post() holds notifications in m_waiting until the service's
 * capabilities are known, then send() delivers them and files each under the id the service
 * returns. m_shown links those ids to the app's own identifiers, for clicks, closing and
 * withdrawal.
 */
#include "comms/FreedesktopNotifications.h"

#include "core/L10n.h"

#include <QtCore/QList>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <QtGui/QGuiApplication>

#include <utility>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// The application's desktop id: its desktop entry's name and its icon's.
QString desktopId()
{
    const QString entry = QGuiApplication::desktopFileName();
    return entry.isEmpty() ? QStringLiteral("app.roadbrindle.Roadbrindle") : entry;
}

QDBusMessage call(const QString &method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

} // namespace

// Without a bus the object still exists but subscribes to nothing, and isAvailable() stays false.
FreedesktopNotifications::FreedesktopNotifications(const QDBusConnection &bus, QObject *parent)
    : CommsNotificationCenter(parent), m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(actionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(notificationClosed(uint, uint)));
}

bool FreedesktopNotifications::isAvailable() const
{
    return m_bus.isConnected();
}

// Every question to the bus is asked without waiting: the answers arrive through the event
// loop, so a slow or hanging service never holds up the window.

void FreedesktopNotifications::lookForService()
{
    // One lookup at a time: m_looking is cleared only in serviceFound(), which both answers below
    // lead to.
    if (m_looking || !m_bus.isConnected() || !m_bus.interface())
        return;
    m_looking = true;
    QDBusMessage owner = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    owner << kService;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(owner), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<bool> reply = *w;
        // An error is treated like "no owner" and leads to the second question.
        if (reply.isValid() && reply.value()) {
            serviceFound(true);
            return;
        }
        // A service the bus can start on demand counts as well.
        const QDBusMessage names = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("ListActivatableNames"));
        auto *next = new QDBusPendingCallWatcher(m_bus.asyncCall(names), this);
        connect(next, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *n) {
            n->deleteLater();
            const QDBusPendingReply<QStringList> activatable = *n;
            serviceFound(activatable.isValid() && activatable.value().contains(kService));
        });
    });
}

void FreedesktopNotifications::serviceFound(bool running)
{
    m_looking = false;
    // m_running starts without a value, so the first answer counts as a change even when it is
    // false, and listeners hear that the lookup is over.
    const bool changed = m_running != running;
    m_running = running;
    if (changed)
        emit authorizationChanged();
}

CommsNotificationCenter::Authorization FreedesktopNotifications::authorization()
{
    // Tests whether there is an answer, not whether it is true. After a "no" the lookup is not
    // repeated here, so a listener that calls authorization() on the change signal does not set
    // off an endless round.
    if (!m_running)
        lookForService();
    return m_running.value_or(false) ? Authorization::Authorized : Authorization::NotDetermined;
}

// Returns what was known before the new lookup; a different result follows through
// authorizationChanged().
CommsNotificationCenter::Authorization FreedesktopNotifications::requestAuthorization()
{
    lookForService();
    return m_running.value_or(false) ? Authorization::Authorized : Authorization::NotDetermined;
}

void FreedesktopNotifications::askCapabilities()
{
    if (m_askingCapabilities)
        return;
    m_askingCapabilities = true;
    // After two seconds without a reply the call fails, m_markup becomes false and the waiting
    // notifications go out as plain text instead of staying queued.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call(QStringLiteral("GetCapabilities")), 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QStringList> caps = *w;
        m_askingCapabilities = false;
        m_markup = caps.isValid() && caps.value().contains(QStringLiteral("body-markup"));
        // Emptied before sending, so each waiting notification goes out once, in the order it was
        // posted.
        const QList<CommsLocalNotification> waiting = std::exchange(m_waiting, {});
        for (const CommsLocalNotification &n : waiting)
            send(n);
    });
}

void FreedesktopNotifications::post(const CommsLocalNotification &n)
{
    if (!m_bus.isConnected())
        return;
    // Holds only while the capabilities are unknown; a known "no markup" is a value too and goes
    // straight to send().
    if (!m_markup) {
        m_waiting.append(n);
        askCapabilities();
        return;
    }
    send(n);
}

void FreedesktopNotifications::send(const CommsLocalNotification &n)
{
    QString body = n.subtitle.isEmpty() ? n.body : n.subtitle + u'\n' + n.body;
    // Servers that read markup would otherwise take the service's text as tags.
    if (m_markup.value_or(false))
        body = body.toHtmlEscaped();
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), desktopId());
    hints.insert(QStringLiteral("x-roadbrindle-thread"), n.thread);
    QDBusMessage message = call(QStringLiteral("Notify"));
    // The application's icon by its name in the icon theme (installed under the desktop id),
    // and the action's label in the interface language.
    message << QStringLiteral("Roadbrindle") << uint(0) << desktopId() << n.title << body
            << QStringList{QStringLiteral("default"), L10n::t("Open")} << hints << int(-1);
    // The reply comes after this method has returned, when the reference may no longer be valid,
    // so the callback holds its own copy.
    const CommsLocalNotification copy = n;
    QDBusPendingCallWatcher *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, copy](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        // Only now is the service's id known. A failed call leaves no entry, so there is nothing
        // to click or withdraw.
        if (reply.isValid())
            m_shown.insert(reply.value(), copy);
    });
}

void FreedesktopNotifications::remove(const QStringList &identifiers)
{
    // Notifications still waiting for the capabilities are dropped as well, or they would appear
    // after being withdrawn.
    m_waiting.removeIf([&](const CommsLocalNotification &n) { return identifiers.contains(n.identifier); });
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        if (identifiers.contains(it->identifier)) {
            QDBusMessage message = call(QStringLiteral("CloseNotification"));
            message << it.key();
            m_bus.asyncCall(message);
            // The entry goes at once, without waiting for the service to confirm; erase() returns
            // the next position, so the loop must not advance again.
            it = m_shown.erase(it);
        } else {
            ++it;
        }
    }
}

void FreedesktopNotifications::removeAll()
{
    m_waiting.clear();
    // The identifiers are collected first because remove() erases from m_shown while it works.
    QStringList all;
    for (const CommsLocalNotification &n : std::as_const(m_shown))
        all << n.identifier;
    remove(all);
}

QString FreedesktopNotifications::launcherUri()
{
    QString entry = desktopId();
    // The suffix is added only where the desktop id lacks it, so it never appears twice.
    if (!entry.endsWith(QLatin1String(".desktop")))
        entry += QLatin1String(".desktop");
    return QStringLiteral("application://") + entry;
}

void FreedesktopNotifications::setBadge(int count)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/app/roadbrindle/LauncherEntry"),
                                                     QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                     QStringLiteral("Update"));
    QVariantMap properties;
    // A count of 3 is sent as 3 and visible; 0 or less is sent as 0 and hidden.
    properties.insert(QStringLiteral("count"), qint64(std::max(0, count)));
    properties.insert(QStringLiteral("count-visible"), count > 0);
    signal << launcherUri() << properties;
    m_bus.send(signal);
}

void FreedesktopNotifications::actionInvoked(uint id, const QString &action)
{
    // Only ids found in m_shown are answered, as the signal can also concern notifications of
    // other programs.
    const auto it = m_shown.constFind(id);
    if (it == m_shown.constEnd() || action != u"default")
        return;
    // A copy, because the click can lead to remove(), which erases this entry while the receivers
    // still use the fields.
    const QMap<QString, QString> info = it->info;
    emit clicked(info);
}

void FreedesktopNotifications::notificationClosed(uint id, uint)
{
    // Does nothing for an id that remove() has already erased.
    m_shown.remove(id);
}
