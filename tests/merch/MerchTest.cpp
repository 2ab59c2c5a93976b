#include "MerchTest.h"

#include "core/Desktop.h"
#include "design/AppLook.h"
#include "merch/MerchModel.h"
#include "merch/views/MerchBlocks.h"
#include "support/Await.h"
#include "support/AllTexts.h"
#include "support/FreshStart.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QStandardPaths>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

using namespace Qt::StringLiterals;

namespace MerchTest {

namespace {

// The spring tour's merch file, read where the stand-in reads its fixtures; an empty object and
// the reason when it cannot be read.
QJsonObject springFile(QString *error = nullptr)
{
    QFile file(standin::Server::defaultFixturesRoot() + u"/core/merch/spring.json"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.fileName() + u": "_s + file.errorString();
        return {};
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    // A valid JSON array parses without an error and is still no object, hence the fixed text for
    // that case.
    if (!doc.isObject() && error)
        *error = file.fileName() + u": "_s + (parse.error ? parse.errorString() : u"not a JSON object"_s);
    return doc.object();
}

} // namespace

QJsonObject fixture(const QString &key)
{
    return springFile().value(key).toObject();
}

QString fixtureError()
{
    QString error;
    springFile(&error);
    return error;
}

QString shot(QWidget *widget, const QString &name)
{
    QString folder = qEnvironmentVariable("RB_TEST_OUTPUT");
    if (folder.isEmpty())
        folder = QDir::tempPath() + u"/rb-test-output"_s;
    folder += u"/merch"_s;
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name + u".png"_s;
    widget->grab().save(path);
    return path;
}

bool startCase(standin::Server &server)
{
    QStandardPaths::setTestModeEnabled(true);
    Areas::provideTexts();
    AppLook::install(false);
    return server.start();
}

std::unique_ptr<AppStore> startTest(standin::Server &server)
{
    server.reset();
    server.clearReplies();
    test::startAfresh(server.baseUrl());
    MerchModel::shared().reset();
    auto store = std::make_unique<AppStore>();
    // A result that tests true means signing in failed; the half-made store is then dropped.
    if (test::await(store->login(u"tm@example.com"_s, u"secret"_s, server.baseUrl())))
        return nullptr;
    server.clearRequests();
    return store;
}

void endTest(std::unique_ptr<AppStore> &store)
{
    Desktop::setHookForTesting({});
    store.reset();
    MerchModel::shared().reset();
}

bool openTour(AppStore &store, const QString &tourID)
{
    store.setSelectedTourID(tourID);
    // Gives up after 10 seconds and returns false, which the callers turn into a failed test.
    return QTest::qWaitFor([&] { return store.daysLoaded(); }, 10000);
}

} // namespace MerchTest

MerchModel &MerchTestCase::model()
{
    return MerchModel::shared();
}

void MerchTestCase::openTour(const QString &tour)
{
    // A failed check leaves only this helper; the calling test runs on, already marked as failed.
    QVERIFY(MerchTest::openTour(store(), tour));
}

void MerchTestCase::initTestCase()
{
    // Tests decode parts of the merch file; one that cannot be read stops the program here, with
    // the file and the reason, instead of an undecodable answer somewhere later.
    const QString error = MerchTest::fixtureError();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(MerchTest::startCase(m_server));
}

void MerchTestCase::init()
{
    m_store = MerchTest::startTest(m_server);
    // Without a store prepare() must not run, because store() dereferences m_store.
    QVERIFY(m_store);
    prepare();
}

void MerchTestCase::cleanup()
{
    MerchTest::endTest(m_store);
}

void MerchTestCase::openSpringAgreeing()
{
    QVERIFY(MerchTest::openTour(store(), u"t-spring"_s));
    // The load has to finish before the log is emptied, or its own requests would show up in a
    // test's counts.
    test::await(model().load(store()));
    m_server.clearRequests();
}
