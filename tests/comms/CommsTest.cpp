#include "comms/CommsTest.h"

#include "app/ShellTest.h"

#include "comms/CommsNotifier.h"
#include "comms/CommsSession.h"
#include "support/AllTexts.h"
#include "support/FreshStart.h"

#include <QtWidgets/QWidget>

namespace CommsTest {

void resetEverything(const standin::Server &server, RecordingNotificationCenter *center)
{
    test::startAfresh(server.baseUrl());
    Areas::provideTexts();
    CommsSession::resetAll();
    CommsNotifier::shared().resetForTesting();
    // Set after the reset, so that the notifier starts the test with the caller's recorder.
    CommsNotifier::shared().setCenter(center);
}

std::unique_ptr<AppStore> signedInStore(standin::Server &server, RecordingNotificationCenter *center)
{
    // The server is restored before the sign-in, so replies canned by an earlier test cannot spoil
    // it.
    server.reset();
    server.clearReplies();
    resetEverything(server, center);
    auto store = std::make_unique<AppStore>();
    if (!signIn(*store, server))
        return nullptr;
    server.clearRequests();
    return store;
}

bool signIn(AppStore &store, const standin::Server &server)
{
    return ShellTest::signIn(store, server);
}

QList<QJsonObject> bodies(const standin::Server &server, const QString &method, const QString &path)
{
    QList<QJsonObject> out;
    // Requests come out in the order the server lists them.
    for (const standin::Request &request : server.requests(method, path))
        out << request.json();
    return out;
}

QString screenshot(QWidget *widget, const QString &name)
{
    return ShellTest::screenshot(widget, QStringLiteral("comms-") + name);
}

} // namespace CommsTest
