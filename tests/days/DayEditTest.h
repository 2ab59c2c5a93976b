#pragma once

// What the day editing tests share: a signed-in store on an open day of the stand-in, the
// requests it received, and screenshots for a reviewer.

#include "core/AppStore.h"
#include "core/DayEditModel.h"
#include "days/DayEditTexts.h"
#include "design/AppLook.h"
#include "standin/StandinServer.h"
#include "support/Await.h"
#include "support/AllTexts.h"
#include "support/FreshStart.h"

#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

namespace dayedit {

inline void resetEverything(const standin::Server &server, const QString &language = QStringLiteral("en"))
{
    test::startAfresh(server.baseUrl(), language);
    DayEditModel::shared().reset();
}

inline bool signIn(AppStore &store, const standin::Server &server)
{
    const auto error = test::await(store.login(QStringLiteral("tm@example.com"), QStringLiteral("secret"), server.baseUrl()));
    return !error && store.user();
}

// What each suite sets once: test mode, the texts the day editors show, the light look.
inline void prepareDayEditSuite()
{
    QStandardPaths::setTestModeEnabled(true);
    Areas::provideTexts();
    AppLook::install(false);
}

// The stand-in as it started: its records, no canned replies, no requests received.
inline void freshServer(standin::Server &server)
{
    server.reset();
    server.clearReplies();
    server.clearRequests();
}

inline bool openDay(AppStore &store, const QString &tour, const QString &date)
{
    store.setSelectedTourID(tour);
    if (!QTest::qWaitFor([&] { return store.daysLoaded(); }, 10000))
        return false;
    store.setSelectedDate(date);
    return QTest::qWaitFor([&] { return store.day() && store.day()->date == date; }, 10000);
}

// The bodies of the requests for one method and path, oldest first.
inline QList<QJsonObject> bodies(const standin::Server &server, const QString &method, const QString &path)
{
    QList<QJsonObject> out;
    for (const standin::Request &r : server.requests(method, path))
        out.append(QJsonDocument::fromJson(r.body).object());
    return out;
}

inline QString shot(QWidget *widget, const QString &name)
{
    QString folder = qEnvironmentVariable("RB_TEST_OUTPUT");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/rb-test-output");
    folder += QStringLiteral("/days");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}

inline const QString spring = QStringLiteral("t-spring");
inline const QString fall = QStringLiteral("fall/leg 2?");
inline const QString springBase = QStringLiteral("/api/v1/tours/t-spring");
inline const QString showDay = QStringLiteral("2025-03-02");

} // namespace dayedit
