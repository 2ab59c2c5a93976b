#pragma once

// What the advancing tests share: a signed-in store on the stand-in's spring tour, the
// requests it received, and screenshots for a reviewer.

#include "advance/AdvanceModel.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "days/DayEditTexts.h"
#include "design/AppLook.h"
#include "standin/StandinServer.h"
#include "days/DayEditTest.h"
#include "support/Await.h"
#include "support/AllTexts.h"

#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

namespace advancetest {

inline const QString spring = QStringLiteral("t-spring");
inline const QString base = QStringLiteral("/api/v1/tours/t-spring/advance");
inline const QString columbia = QStringLiteral("2025-03-02"); // link, venue answer, 1 of 3 done
inline const QString markthalle = QStringLiteral("2025-03-04"); // not started, may not apply
inline const QString koeln = QStringLiteral("2025-03-06"); // done with an item open

inline void prepareSuite()
{
    QStandardPaths::setTestModeEnabled(true);
    Areas::provideTexts();
    AppLook::install(false);
}

// The day editing tests' fresh start (settings, keychain item, cache), and advancing's model.
inline void resetEverything(const standin::Server &server, const QString &language = QStringLiteral("en"))
{
    dayedit::resetEverything(server, language);
    AdvanceModel::shared().reset();
}

inline void freshServer(standin::Server &server)
{
    server.reset();
    server.clearReplies();
    server.clearRequests();
}

inline bool signIn(AppStore &store, const standin::Server &server)
{
    const auto error = test::await(store.login(QStringLiteral("tm@example.com"), QStringLiteral("secret"), server.baseUrl()));
    return !error && store.user();
}

// Opens the tour and waits for its days and rights.
inline bool openTour(AppStore &store, const QString &tour = spring)
{
    store.setSelectedTourID(tour);
    return QTest::qWaitFor([&] { return store.daysLoaded() && store.access(); }, 10000);
}

// A fresh start against a running stand-in: signed in, the spring tour open. Empty on
// success, else the step that failed.
inline QString startOnSpring(standin::Server &server, AppStore &store, const QString &language = QStringLiteral("en"))
{
    if (!server.isRunning() && !server.start())
        return QStringLiteral("the stand-in did not start");
    resetEverything(server, language);
    const auto error = test::await(store.login(QStringLiteral("tm@example.com"), QStringLiteral("secret"), server.baseUrl()));
    if (error || !store.user())
        return QStringLiteral("sign-in: ") + error.value_or(QStringLiteral("no user"));
    if (!openTour(store))
        return QStringLiteral("the tour did not open: ") + store.selectedTourID().value_or(QStringLiteral("none"))
            + (store.daysLoaded() ? QStringLiteral(", days") : QString()) + (store.access() ? QStringLiteral(", rights") : QString());
    return QString();
}

// The overview loaded and the sheet of `day` on screen in the model.
inline bool openSheet(AppStore &store, const QString &day)
{
    AdvanceModel &model = AdvanceModel::shared();
    test::await(model.load(store));
    model.setSelection(day);
    test::await(model.loadSheet(store));
    return model.sheet() && model.sheet()->date == day;
}

using dayedit::bodies;

inline QString shot(QWidget *widget, const QString &name)
{
    QString folder = qEnvironmentVariable("RB_TEST_OUTPUT");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/rb-test-output");
    folder += QStringLiteral("/advance");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}

} // namespace advancetest
