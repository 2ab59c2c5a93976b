#pragma once

#include "comms/CommsNotificationCenter.h"

#include <QtCore/QHash>
#include <QtDBus/QDBusConnection>

#include <optional>

// org.freedesktop.Notifications for the notifications, and the launcher-entry signal
// (com.canonical.Unity.LauncherEntry) for the count on the app's icon.
class FreedesktopNotifications : public CommsNotificationCenter {
    Q_OBJECT

public:
    explicit FreedesktopNotifications(const QDBusConnection &bus = QDBusConnection::sessionBus(),
                                      QObject *parent = nullptr);

    bool isAvailable() const override;
    Authorization authorization() override;
    Authorization requestAuthorization() override;
    void post(const CommsLocalNotification &notification) override;
    void remove(const QStringList &identifiers) override;
    void removeAll() override;
    void setBadge(int count) override;

    // Notifications the service has taken and not closed yet.
    int shownCount() const { return int(m_shown.size()); }

    // The desktop entry the launcher count belongs to ("application://roadbrindle.desktop").
    static QString launcherUri();

private slots:
    void actionInvoked(uint id, const QString &action);
    void notificationClosed(uint id, uint reason);

private:
    // Looks on the bus for the notification service, without waiting for the answer.
    void lookForService();
    void serviceFound(bool running);
    // Asks the service once whether it reads markup; notifications posted meanwhile wait.
    void askCapabilities();
    void send(const CommsLocalNotification &notification);

    QDBusConnection m_bus;
    std::optional<bool> m_running; // the service is there (or the bus starts it on demand)
    bool m_looking = false;
    std::optional<bool> m_markup;
    bool m_askingCapabilities = false;
    QList<CommsLocalNotification> m_waiting; // posted before the capabilities were known
    QHash<uint, CommsLocalNotification> m_shown; // by the server's id
};
