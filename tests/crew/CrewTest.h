#pragma once

// What the crew tests share: the day editing tests' signed-in store on the stand-in, plus the
// crew's paths, a fresh crew model and screenshots under test-output/crew.

#include "crew/CrewModel.h"
#include "crew/CrewTexts.h"
#include "days/DayEditTest.h"
#include "support/AllTexts.h"

namespace crewtest {

using namespace dayedit;

inline const QString springCrew = QStringLiteral("/api/v1/tours/t-spring/crew");

inline void prepareSuite()
{
    prepareDayEditSuite();
    Areas::provideTexts();
}

inline void freshStart(standin::Server &server, const QString &language = QStringLiteral("en"))
{
    freshServer(server);
    resetEverything(server, language);
    CrewModel::shared().reset();
}

// Signs in, opens a tour and loads its crew.
inline bool openCrew(AppStore &store, const standin::Server &server, const QString &tour = spring)
{
    if (!store.user() && !signIn(store, server))
        return false;
    store.setSelectedTourID(tour);
    test::await(CrewModel::shared().load(store));
    // The store reads the tour's days, then the day it selects, beside the crew: waited for, so
    // that none of their requests reaches the stand-in after a test has cleared its list.
    const bool settled =
        QTest::qWaitFor([&] { return store.daysLoaded() && (!store.selectedDate() || store.day() || store.dayError()); }, 10000);
    return settled && CrewModel::shared().data().has_value();
}

// A signed-in store with the spring tour's crew loaded, made afresh for every test function.
struct CrewSession {
    standin::Server server;
    AppStore *store = nullptr;

    bool start()
    {
        prepareSuite();
        return server.start();
    }
    bool open()
    {
        freshStart(server);
        close();
        store = new AppStore;
        const bool ok = openCrew(*store, server);
        server.clearRequests();
        return ok;
    }
    void close()
    {
        delete store;
        store = nullptr;
    }
};

inline QString crewShot(QWidget *widget, const QString &name)
{
    QString folder = qEnvironmentVariable("RB_TEST_OUTPUT");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/rb-test-output");
    folder += QStringLiteral("/crew");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}

inline QJsonObject onlyBody(const standin::Server &server, const QString &method, const QString &path)
{
    const QList<QJsonObject> all = bodies(server, method, path);
    return all.size() == 1 ? all.first() : QJsonObject{{QStringLiteral("requests"), int(all.size())}};
}

} // namespace crewtest
