#pragma once

#include "comms/CommsItem.h"
#include "comms/CommsNotificationCenter.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <QCoroTask>

#include "core/AppStore.h"

// The inbox poller: the count of unread inbox items that the toolbar, the inbox list and the
// tray icon show. It asks the service every minute and whenever the app becomes active, puts
// the count on the launcher icon, reloads a loaded inbox when something new arrived, turns new
// items into desktop notifications and routes a clicked one to its target. The root view
// starts it for the signed-in user; the inbox model hands it the counts its own requests
// return.
class CommsNotifier : public QObject {
    Q_OBJECT

public:
    using Authorization = CommsNotificationCenter::Authorization;

    static CommsNotifier &shared();

    int unread() const { return m_unread; }
    // Publishes the count (a signal only when it changed) and always sets the launcher count.
    void setUnread(int count);
    Authorization authorization() const { return m_authorization; }

    // Binds the poller to the application state and polls the inbox. Called again for the
    // same state while running, it only polls once more.
    void start(AppStore &store);
    bool isRunning() const { return m_timer != nullptr; }
    AppStore *store() const { return m_store; }
    // One poll; a poll asked for while one runs is dropped.
    QCoro::Task<> poll();
    // Ends polling, forgets the newest identifier and clears the count.
    void stop();

    // Whether this run can reach the desktop's notification service.
    bool canUseCenter() const;
    // The setting "commsMacNotifications": true unless it holds false.
    static bool macNotificationsOn();
    static void setMacNotificationsOn(bool on);
    // Reads the permission; with `ask`, asks once automatically (never again afterwards).
    void refreshAuthorization(bool ask);
    void requestAuthorization();

    // Posts the unread items not handled before (at most five, none older than 48 hours; the
    // very first pass on this machine only records what is there).
    QCoro::Task<> postNew(AppStore &store);
    void post(const CommsItem &item);
    void removeDelivered(const QStringList &ids);
    void removeAllDelivered();
    // A click on a shown notification, with the information it was posted with.
    void handleClick(const QMap<QString, QString> &info);
    QCoro::Task<> open(std::optional<CommsTarget> target, std::optional<QString> itemID);

    static CommsLocalNotification notification(const CommsItem &item);
    static constexpr int intervalMs = 60 * 1000;
    static constexpr int handledLimit = 500;

    // The desktop service; the app uses the freedesktop bus, tests a recording stand-in.
    CommsNotificationCenter *center() const { return m_center; }
    void setCenter(CommsNotificationCenter *center);
    // Forgets everything, as a fresh start of the app would (tests).
    void resetForTesting();

signals:
    void changed();
    void authorizationChanged();

private:
    CommsNotifier();
    void bindSession(AppStore &store);

    int m_unread = 0;
    Authorization m_authorization = Authorization::NotDetermined;
    QPointer<AppStore> m_store;
    QPointer<QTimer> m_timer;
    bool m_observing = false;
    std::optional<QString> m_latestID;
    bool m_polledOnce = false;
    bool m_polling = false;
    quint64 m_generation = 0; // grows at every stop and new store; older polls end quietly
    std::optional<CommsTarget> m_pendingTarget;
    std::optional<QString> m_pendingItemID;
    bool m_hasPending = false;
    QPointer<CommsNotificationCenter> m_center;
    QPointer<AppStore> m_sessionStore;
};
