#pragma once

// What the import page tests share: the stand-in with a signed-in tour manager on the spring
// tour, the requests it received, and the parts of a multipart form.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "design/AppLook.h"
#include "design/PlanUpload.h"
#include "plan/PlanModel.h"
#include "standin/StandinServer.h"
#include "standin/routes/Routes.h"
#include "PlanTestSession.h"
#include "support/Await.h"
#include "support/AllTexts.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace planimport {

inline const QString spring = QStringLiteral("t-spring");
inline const QString fall = QStringLiteral("fall/leg 2?");
inline const QString base = QStringLiteral("/api/v1/tours/t-spring");

// The parts of a multipart request: name, file name (empty for a field), body.
inline QList<QStringList> partsOf(const standin::Request &request)
{
    QList<QStringList> out;
    for (const standin::FormPart &part : standin::formParts(request))
        out << QStringList{part.name, part.filename, QString::fromUtf8(part.body)};
    return out;
}

inline QJsonObject json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

class Fixture {
public:
    standin::Server server{QStringLiteral("core")};
    std::unique_ptr<AppStore> store;
    QTemporaryDir dir;

    // Once per test program, after the texts are in.
    bool start() { return dir.isValid() && server.start(); }

    // Once per program of page tests: the texts, the light look, no desktop opener, then start().
    bool startPages()
    {
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        AppLook::install(false);
        Desktop::setHookForTesting([](const QUrl &, bool) {});
        return start();
    }

    // Before every test: fresh stand-in, settings and session, the spring tour open.
    void signIn()
    {
        store = test::planSignIn(server, [] { PlanModel::shared().reset(); });
        QVERIFY(store);
        openTour(spring);
        server.clearRequests();
    }

    void signOut()
    {
        PlanUpload::setPickHookForTesting({});
        PlanUpload::setSaveHookForTesting({});
        store.reset();
        PlanModel::shared().reset();
    }

    void openTour(const QString &tour)
    {
        store->setSelectedTourID(tour);
        QVERIFY(QTest::qWaitFor([&] { return store->daysLoaded(); }, 10000));
    }

    // "METHOD path" of every request since the last clearRequests().
    QStringList calls() const
    {
        QStringList out;
        for (const standin::Request &r : server.requests())
            out << r.method + QLatin1Char(' ') + r.path;
        return out;
    }

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
        return path;
    }
};

// A page of `width` × `height`, shown, once its model has loaded.
template <class Page>
std::unique_ptr<Page> shownPage(AppStore &store, int width, int height)
{
    auto page = std::make_unique<Page>(store);
    page->resize(width, height);
    page->show();
    [&] { QVERIFY(QTest::qWaitFor([&] { return page->model()->loaded(); }, 10000)); }();
    return page;
}

// Waits until the page has nothing running.
template <class Page>
bool settled(Page &page)
{
    return QTest::qWaitFor([&] { return !page.model()->busy(); }, 10000);
}

} // namespace planimport
