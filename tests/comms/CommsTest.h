#pragma once
// Shared by the Comms tests: a recording stand-in for the desktop's notification service, a
// signed-in store against the stand-in service, and screenshots for a reviewer.

#include "comms/CommsNotificationCenter.h"
#include "core/AppStore.h"
#include "standin/StandinServer.h"

#include <QtCore/QList>

#include <QCoroTask>

class QWidget;

// Records what the app asks of the desktop; a test decides whether notifications are allowed
// and clicks a shown one.
class RecordingNotificationCenter : public CommsNotificationCenter {
    Q_OBJECT

public:
    using CommsNotificationCenter::CommsNotificationCenter;

    bool available = true;
    Authorization answer = Authorization::Authorized;
    QList<CommsLocalNotification> posted;
    QList<QStringList> removed;
    int removedAll = 0;
    QList<int> badges;
    int asked = 0;

    bool isAvailable() const override { return available; }
    Authorization authorization() override { return answer; }
    Authorization requestAuthorization() override
    {
        ++asked;
        return answer;
    }
    void post(const CommsLocalNotification &n) override { posted << n; }
    void remove(const QStringList &identifiers) override { removed << identifiers; }
    void removeAll() override { ++removedAll; }
    void setBadge(int count) override { badges << count; }
    // The user clicks a shown notification.
    void click(const CommsLocalNotification &n) { emit clicked(n.info); }
};

namespace CommsTest {

template <class T>
T wait(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}
inline void wait(QCoro::Task<> &&task)
{
    QCoro::waitFor(std::move(task));
}

// A fresh start: no settings, keychain item or cache, every Comms model empty, the poller
// stopped and talking to `center`; the server setting points at the stand-in. Provides the
// German table too.
void resetEverything(const standin::Server &server, RecordingNotificationCenter *center);

// The start of most cases: the stand-in back to its fixtures without canned answers, a fresh
// start as above, and a store signed in as Tina; nullptr when the sign-in failed. The requests
// of the sign-in are forgotten.
std::unique_ptr<AppStore> signedInStore(standin::Server &server, RecordingNotificationCenter *center);

// Signs in as the core dataset's Tina through the real sign-in exchange.
bool signIn(AppStore &store, const standin::Server &server);

// The requests of one method and path, as the stand-in received them.
QList<QJsonObject> bodies(const standin::Server &server, const QString &method, const QString &path);

// Saves a picture of a widget under $RB_TEST_OUTPUT (app/comms-<name>.png).
QString screenshot(QWidget *widget, const QString &name);

} // namespace CommsTest
