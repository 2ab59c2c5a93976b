#include "GuestsTest.h"

#include "core/Cache.h"
#include "days/DayEditTexts.h"
#include "design/AppLook.h"
#include "support/Await.h"
#include "support/AllTexts.h"
#include "support/FreshStart.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QStandardPaths>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

namespace guests {

void prepareSuite()
{
    QStandardPaths::setTestModeEnabled(true);
    Areas::provideTexts();
    AppLook::install(false);
}

// The server has to be running already, because its address is written into the fresh settings.
void resetEverything(standin::Server &server, const QString &language)
{
    test::startAfresh(server.baseUrl(), language);
    GuestsModel::shared().reset();
    server.reset();
    server.clearReplies();
    server.clearRequests();
}

bool signIn(AppStore &store, const standin::Server &server)
{
    const auto error = test::await(store.login(QStringLiteral("tm@example.com"), QStringLiteral("secret"), server.baseUrl()));
    if (error)
        qWarning() << "sign-in failed:" << *error;
    return !error && store.user();
}

// The steps depend on each other: sign-in, tour, days, guest list, then the selected show. The
// result speaks only for the list; whether the show's detail arrived is not part of it.
bool openGuests(AppStore &store, const standin::Server &server, const QString &tour)
{
    if (!store.user() && !signIn(store, server))
        return false;
    store.setSelectedTourID(tour);
    // Keeps the event loop running while it polls, for at most 10 seconds, so that replies can be
    // handled.
    if (!QTest::qWaitFor([&] { return store.daysLoaded(); }, 10000)) {
        qWarning() << "the days did not load";
        return false;
    }
    test::await(GuestsModel::shared().load(store));
    if (!GuestsModel::shared().days())
        qWarning() << "no guest list:" << store.banner().value_or(QString());
    test::await(GuestsModel::shared().loadDetail(store));
    return GuestsModel::shared().days().has_value();
}

bool openShow(AppStore &store, const QString &date)
{
    GuestsModel::shared().setSelection(GuestsSelection::day(date));
    test::await(GuestsModel::shared().loadDetail(store));
    // Comparing the date rules out a detail that still belongs to another show.
    return GuestsModel::shared().detail() && GuestsModel::shared().detail()->date == date;
}

bool startCase(standin::Server &server, std::unique_ptr<AppStore> &store)
{
    if (!store) {
        resetEverything(server);
        store = std::make_unique<AppStore>();
    } else {
        server.reset();
        server.clearReplies();
        GuestsModel::shared().reset();
        Cache::clear();
        // Deselecting first makes openGuests go from no tour to its tour instead of setting the
        // same one again.
        store->setSelectedTourID(std::nullopt);
        store->setBanner(std::nullopt);
    }
    const bool open = openGuests(*store, server);
    // Cleared after opening, so that a case counts only the requests it causes itself.
    server.clearRequests();
    return open;
}

void Suite::initTestCase()
{
    prepareSuite();
    QVERIFY(server.start());
}

void Suite::init()
{
    // When this fails, Qt Test skips the case instead of running it on a half-open state.
    QVERIFY(startCase(server, store));
}

void Suite::cleanupTestCase()
{
    store.reset();
}

// A body that is not a JSON object becomes an empty object, so the list has one entry per request.
QList<QJsonObject> bodies(const standin::Server &server, const QString &method, const QString &path)
{
    QList<QJsonObject> out;
    for (const standin::Request &r : server.requests(method, path))
        out.append(QJsonDocument::fromJson(r.body).object());
    return out;
}

// quantity counts the guest as well: plus = 2 gives quantity 3. Names follow from the id, so "a"
// becomes "Fa" "A".
QJsonObject row(const QString &id, const QString &status, bool checkedIn, qint64 plus)
{
    return QJsonObject{{QStringLiteral("id"), id},           {QStringLiteral("last_name"), id.toUpper()},
                       {QStringLiteral("first_name"), QStringLiteral("F") + id},
                       {QStringLiteral("quantity"), plus + 1}, {QStringLiteral("plus"), plus},
                       {QStringLiteral("aftershow"), false}, {QStringLiteral("status"), status},
                       {QStringLiteral("mine"), false},      {QStringLiteral("can_edit"), true},
                       {QStringLiteral("can_delete"), true}, {QStringLiteral("checked_in"), checkedIn}};
}

// manager also sets can_export and, inverted, only_own. The summary stays at zero whatever rows
// are passed, so counts in it do not follow from them.
QJsonObject dayData(const QString &date, const QJsonArray &rows, bool manager, bool isFuture)
{
    const QJsonObject settings{{QStringLiteral("enabled"), true},          {QStringLiteral("admin_only"), false},
                               {QStringLiteral("total_tickets"), 0},       {QStringLiteral("require_approval"), true},
                               {QStringLiteral("show_all_requests"), false}, {QStringLiteral("own"), false}};
    const QJsonObject summary{{QStringLiteral("approved"), 0}, {QStringLiteral("pending"), 0},
                              {QStringLiteral("checked_in"), 0}, {QStringLiteral("pending_requests"), 0},
                              {QStringLiteral("total"), 0}};
    return QJsonObject{{QStringLiteral("date"), date},       {QStringLiteral("manager"), manager},
                       {QStringLiteral("can_export"), manager}, {QStringLiteral("closed"), false},
                       {QStringLiteral("can_request"), true}, {QStringLiteral("only_own"), !manager},
                       {QStringLiteral("is_future"), isFuture}, {QStringLiteral("settings"), settings},
                       {QStringLiteral("summary"), summary},  {QStringLiteral("passes"), QJsonArray()},
                       {QStringLiteral("rows"), rows}};
}

// Covers GET only. startCase clears such replies, so each case has to set its own.
void serve(standin::Server &server, const QString &path, const QJsonObject &body, int delayMs)
{
    standin::Reply reply;
    reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    reply.delayMs = delayMs;
    server.setReply(QStringLiteral("GET"), path, reply);
}

// Missing folders are created, and a second picture of the same name replaces the first.
QString shot(QWidget *widget, const QString &name)
{
    QString folder = qEnvironmentVariable("RB_TEST_OUTPUT");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/rb-test-output");
    folder += QStringLiteral("/guests");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}

} // namespace guests
