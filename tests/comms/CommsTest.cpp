#include "comms/CommsTest.h"

#include "comms/CommsNotifier.h"
#include "comms/CommsSession.h"
#include "comms/CommsTexts.h"
#include "core/Cache.h"
#include "core/Keychain.h"
#include "core/Settings.h"

#include <QtCore/QDir>
#include <QtWidgets/QWidget>

namespace CommsTest {

void resetEverything(const standin::Server &server, RecordingNotificationCenter *center)
{
    auto settings = Settings::open();
    settings->clear();
    settings->setValue(QStringLiteral("server"), server.baseUrl());
    settings->setValue(QStringLiteral("language"), QStringLiteral("en"));
    settings->sync();
    Keychain::remove(QStringLiteral("session"));
    Cache::clear();
    provideCommsTexts();
    CommsSession::resetAll();
    CommsNotifier::shared().resetForTesting();
    CommsNotifier::shared().setCenter(center);
}

std::unique_ptr<AppStore> signedInStore(standin::Server &server, RecordingNotificationCenter *center)
{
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
    const std::optional<QString> error =
        wait(store.login(QStringLiteral("tm@example.com"), QStringLiteral("secret"), server.baseUrl()));
    if (error)
        qWarning() << "sign-in failed:" << *error;
    return !error && store.user().has_value();
}

QList<QJsonObject> bodies(const standin::Server &server, const QString &method, const QString &path)
{
    QList<QJsonObject> out;
    for (const standin::Request &request : server.requests(method, path))
        out << request.json();
    return out;
}

QString screenshot(QWidget *widget, const QString &name)
{
    QString folder = qEnvironmentVariable("RB_TEST_OUTPUT");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/rb-test-output");
    folder += QStringLiteral("/comms");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}

} // namespace CommsTest
