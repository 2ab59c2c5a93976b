// What the models and sheets of every area lean on so that answers and writes stay with what
// they were asked for: the answer gate, the forgetting at sign-out, the tour a sheet is bound
// to, and writes whose answer cannot be read. Against the stand-in service.
#include "core/Answers.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/DayFormat.h"
#include "core/Keychain.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "core/TourScope.h"
#include "standin/StandinServer.h"
#include "support/Await.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString email = u"tm@example.com"_s;

// The tour starts and ends today, so it is a running tour on whatever day the tests run.
QJsonObject tour(const QString &id)
{
    const QString today = DayFormat::isoString(QDate::currentDate());
    return QJsonObject{{u"id"_s, id}, {u"name"_s, u"Tour "_s + id}, {u"start_date"_s, today}, {u"end_date"_s, today}};
}

// Something a model owns and forgets.
class Remembering : public QObject {
public:
    // Filled from the start, so that an empty text afterwards proves reset() ran; the counter
    // tells one run from two.
    QString held = u"old session's record"_s;
    int resets = 0;
    void reset()
    {
        held.clear();
        ++resets;
    }
};

} // namespace

// The tests share one local server, and init() gives each of them fresh replies and no saved
// session. Most sign a store in, take a ticket or a scope, change the tour or the session
// underneath it, and then check what it still allows. A store is made inside its test, so its
// state ends there.
class AnswersTest : public QObject {
    Q_OBJECT

private:
    standin::Server m_server{u"core"_s};

    // Besides the list, each tour gets its access rights and its days, both under the encoded id,
    // so that a store that selects one of them finds answers there.
    void serveTours(const QStringList &ids)
    {
        QJsonArray tours;
        for (const QString &id : ids) {
            tours.append(tour(id));
            const QString base = u"/api/v1/tours/"_s + API::segment(id);
            m_server.setReply(u"GET"_s, base + u"/access"_s,
                              standin::Reply{200, R"({"perm":"tm","admin":true,"pdf":true,"edit":true,"can":{}})"});
            m_server.setReply(u"GET"_s, base + u"/days"_s, standin::Reply{200, R"({"days":[]})"});
        }
        // Set after the loop because this one reply carries all the tours gathered in it.
        m_server.setReply(u"GET"_s, u"/api/v1/tours"_s,
                          standin::Reply{200, QJsonDocument(QJsonObject{{u"tours"_s, tours}}).toJson(QJsonDocument::Compact)});
    }

    // login() gives back an error text or nothing, so std::nullopt is the success case. The user
    // is checked as well, because the tests that follow need a live session.
    void signIn(AppStore &store)
    {
        QCOMPARE(test::await(store.login(email, u"secret"_s, m_server.baseUrl())), std::nullopt);
        QVERIFY(store.user().has_value());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
    }

    void init()
    {
        m_server.reset();
        m_server.clearReplies();
        m_server.clearRequests();
        Settings::clear();
        // Awaited, so that the saved session is gone before the test body makes its store.
        test::await(Keychain::remove(u"session"_s));
        Cache::clear();
        // This has to stay below clearReplies(), which would take these replies away again.
        serveTours({u"t-a"_s, u"t-b"_s});
    }

    // --- The answer gate --------------------------------------------------------------------

    // A ticket asked for tour A and "2025"; what happens before its answer arrives decides
    // whether the answer is still shown.
    void gateDecides_data()
    {
        QTest::addColumn<QString>("meanwhile");
        // "current" asks whether the answer still belongs to what is on screen, "latest" whether
        // no newer request has been made as well. The two differ in one row, the newer request for
        // the same year.
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("latest");
        QTest::newRow("nothing") << u"nothing"_s << true << true;
        // Selecting the tour that is already selected is no change, so an answer on its way stays
        // valid.
        QTest::newRow("the same tour selected again") << u"same tour"_s << true << true;
        QTest::newRow("another tour") << u"other tour"_s << false << false;
        QTest::newRow("no tour") << u"no tour"_s << false << false;
        QTest::newRow("another year") << u"other what"_s << false << false;
        QTest::newRow("sign-out") << u"sign out"_s << false << false;
        // Both requests ask for the same thing, so the older answer still fits, but it is no
        // longer the latest.
        QTest::newRow("a newer request for the same year") << u"newer ask"_s << true << false;
        QTest::newRow("the model reset") << u"invalidate"_s << false << false;
    }

    void gateDecides()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, current);
        QFETCH(bool, latest);
        AppStore store;
        signIn(store);
        store.setSelectedTourID(u"t-a"_s);
        AnswerGate gate;
        // Plays the part of the model's own state. The ticket keeps 2025 from the moment of
        // asking, and the checks at the end pass the value of that time: with 2026 the two no
        // longer match.
        QVariant year = 2025;
        // The ticket has to be taken before the event below, since it records the tour, the
        // session and the subject that the event then changes.
        const AnswerGate::Ticket ticket = gate.ask(store, year);
        QCOMPARE(ticket.tourID(), std::optional<QString>(u"t-a"_s));
        if (meanwhile == u"same tour"_s)
            store.setSelectedTourID(u"t-a"_s);
        else if (meanwhile == u"other tour"_s)
            store.setSelectedTourID(u"t-b"_s);
        else if (meanwhile == u"no tour"_s)
            store.setSelectedTourID(std::nullopt);
        else if (meanwhile == u"other what"_s)
            year = 2026;
        else if (meanwhile == u"sign out"_s)
            store.logout();
        else if (meanwhile == u"newer ask"_s)
            gate.ask(store, year);
        else if (meanwhile == u"invalidate"_s)
            gate.invalidate();
        QCOMPARE(gate.isCurrent(ticket, year), current);
        QCOMPARE(gate.isLatest(ticket, year), latest);
    }

    // The inbox, the company and the console belong to no tour: a tour change keeps their
    // answers, a sign-out does not.
    void gateOutsideTours()
    {
        AppStore store;
        signIn(store);
        store.setSelectedTourID(u"t-a"_s);
        AnswerGate gate;
        const AnswerGate::Ticket ticket = gate.askOutsideTours(store, u"unread"_s);
        store.setSelectedTourID(u"t-b"_s);
        QVERIFY(gate.isCurrent(ticket, u"unread"_s));
        // The subject still counts without a tour: a ticket for "unread" does not let its answer
        // through once "all" is shown.
        QVERIFY(!gate.isCurrent(ticket, u"all"_s));
        store.logout();
        QVERIFY(!gate.isCurrent(ticket, u"unread"_s));
    }

    void gateOutlivesItsStore()
    {
        AnswerGate gate;
        // Declared outside the block so that the ticket is still there when the store is
        // destroyed.
        AnswerGate::Ticket ticket;
        {
            AppStore store;
            ticket = gate.ask(store);
            QVERIFY(gate.isCurrent(ticket));
        }
        // The gate can still be asked after its store is gone, and the answer is no. It must not
        // reach into the destroyed store to find out.
        QVERIFY(!gate.isCurrent(ticket));
        // A ticket that no gate handed out is never current, so a model may hold an empty one
        // before its first request.
        QVERIFY(!gate.isCurrent(AnswerGate::Ticket()));
    }

    // --- Forgetting at sign-out ---------------------------------------------------------------

    void signOutResetsEveryRegisteredModel()
    {
        // resetting() registers the object's own reset() and hands the same pointer back, which
        // allows it around new. The caller still owns the object and deletes it below.
        auto *first = SignOut::resetting(new Remembering);
        auto *second = new Remembering;
        // The other way to register: the object plus a function of the caller's choice, for models
        // that need something other than a plain reset().
        SignOut::forget(second, [second] { second->reset(); });
        auto *gone = new Remembering;
        SignOut::forget(gone, [] { QFAIL("a deleted model was reset"); });
        // Deleted before the sign-out. Its function must be dropped with it, otherwise the logout
        // below would run the QFAIL.
        delete gone;

        AppStore store;
        signIn(store);
        // Signing in resets nothing, so the count of 1 further down comes from logout() alone.
        QCOMPARE(first->resets, 0);
        store.logout();
        QCOMPARE(first->held, QString());
        QCOMPARE(first->resets, 1);
        QCOMPARE(second->resets, 1);
        delete first;
        delete second;
    }

    // A 401 ends the session as a sign-out does.
    void endedSessionResetsModels()
    {
        auto *model = SignOut::resetting(new Remembering);
        AppStore store;
        signIn(store);
        m_server.setReply(u"GET"_s, u"/api/v1/tours/t-a/crew"_s, standin::Reply{401, R"({"error":"unauthorized"})"});
        // The result is dropped and its type does not matter, since the 401 arrives before there
        // is anything to decode. What counts is the effect on the store.
        test::await(store.fetch<ToursResponse>(u"/api/v1/tours/t-a/crew"_s));
        QVERIFY(!store.user());
        QCOMPARE(model->resets, 1);
        delete model;
    }

    // --- A sheet bound to its tour -------------------------------------------------------------

    void scopePaths_data()
    {
        QTest::addColumn<QString>("tourID");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << u"t-a"_s << u"/merch/settings"_s << u"/api/v1/tours/t-a/merch/settings"_s;
        QTest::newRow("tour only") << u"t-a"_s << QString() << u"/api/v1/tours/t-a"_s;
        // The slash in the id becomes %2F, so "../admin" stays one segment below tours/ and cannot
        // lead to another resource.
        QTest::newRow("an id that would climb") << u"../admin"_s << u"/crew"_s << u"/api/v1/tours/..%2Fadmin/crew"_s;
    }

    void scopePaths()
    {
        QFETCH(QString, tourID);
        QFETCH(QString, rest);
        QFETCH(QString, path);
        AppStore store;
        // No sign-in is needed: the path is built from the id and the rest alone.
        QCOMPARE(TourScope::ofTour(store, tourID).path(rest), path);
    }

    // Opened on tour A, saved after tour B was selected: the write goes to A, never to B, and
    // the sheet hears that it left its tour.
    void scopeWritesToItsOwnTour()
    {
        AppStore store;
        signIn(store);
        store.setSelectedTourID(u"t-a"_s);
        // Stands for the sheet: onLeave() ties its callback to the life of this object.
        QObject sheet;
        // The scope takes the selected tour, t-a, at this moment and keeps it, together with the
        // record the sheet was opened on.
        const TourScope scope(store, u"item-1"_s);
        QVERIFY(scope.isCurrent());
        int left = 0;
        scope.onLeave(&sheet, [&] { ++left; });

        store.setSelectedTourID(u"t-b"_s);
        // Checked without running the event loop, so the sheet is told during the selection
        // itself.
        QCOMPARE(left, 1);
        QVERIFY(!scope.isCurrent());
        // Leaving the tour and ending the session are two things. A sheet may still save to its
        // own tour as long as the session lives.
        QVERIFY(scope.isSessionAlive());
        store.setSelectedTourID(u"t-a"_s);
        QCOMPARE(left, 1); // once only

        m_server.setReply(u"PATCH"_s, u"/api/v1/tours/t-a/merch/settings"_s, standin::Reply{200, "{}"});
        // The selection is back on t-a by now, and the path comes from the scope in any case. An
        // empty result means the write succeeded.
        QCOMPARE(test::await(scope.trySend(u"/merch/settings"_s, u"PATCH"_s, QJsonObject{{u"fee"_s, 5}})), std::nullopt);
        QCOMPARE(m_server.requests(u"PATCH"_s, u"/api/v1/tours/t-a/merch/settings"_s).size(), 1);
        QVERIFY(m_server.requests(u"PATCH"_s, u"/api/v1/tours/t-b/merch/settings"_s).isEmpty());
        QCOMPARE(scope.record(), std::optional<QString>(u"item-1"_s));
    }

    // After the session ended, nothing is sent for the old one, whatever road the sheet takes.
    void scopeSendsNothingAfterSignOut()
    {
        AppStore store;
        signIn(store);
        store.setSelectedTourID(u"t-a"_s);
        QObject sheet;
        const TourScope scope(store);
        int left = 0;
        scope.onLeave(&sheet, [&] { ++left; });
        store.logout();
        QCOMPARE(left, 1);
        // The same user signs in again and picks the same tour, yet the scope stays dead: it
        // belongs to the session it was made in, not to the user or the tour id.
        signIn(store);
        store.setSelectedTourID(u"t-a"_s);
        QVERIFY(!scope.isSessionAlive());
        // The new sign-in and the tour selection may have made requests of their own. Clearing
        // them makes the empty list at the end speak for the three attempts below alone.
        m_server.clearRequests();

        // The three ways to write report the dead session differently: trySend() returns a text,
        // send() throws with the cancelled status, and write() returns a result that carries an
        // error and did not happen.
        const auto error = test::await(scope.trySend(u"/notes"_s, u"POST"_s, QJsonObject{}));
        QCOMPARE(error, std::optional<QString>(L10n::t("Please sign in again.")));
        bool thrown = false;
        try {
            test::await(scope.send(u"/notes"_s, u"POST"_s));
        } catch (const APIError &e) {
            thrown = true;
            QCOMPARE(e.status(), API::cancelledStatus);
        }
        QVERIFY(thrown);
        const auto written = test::await(scope.write<Tour>(u"/notes"_s, u"POST"_s));
        QVERIFY(!written.happened());
        QVERIFY(written.error.has_value());
        QVERIFY(m_server.requests().isEmpty());
    }

    // A scope that has left its tour already hears so as soon as it asks.
    void leavingIsToldAtOnceWhenAlreadyGone()
    {
        AppStore store;
        signIn(store);
        store.setSelectedTourID(u"t-a"_s);
        const TourScope scope(store);
        store.setSelectedTourID(u"t-b"_s);
        QObject sheet;
        int left = 0;
        scope.onLeave(&sheet, [&] { ++left; });
        QCOMPARE(left, 0); // posted: the opener finishes first
        // The event loop has to run for the posted call to arrive, hence the waiting comparison.
        QTRY_COMPARE(left, 1);
        auto *context = new QObject;
        scope.onLeave(context, [&] { QFAIL("the context is gone"); });
        // The call is already posted when its context goes. It must be dropped, or it would run on
        // behalf of a sheet that no longer exists.
        delete context;
        // Gives the event loop time to deliver a call that was wrongly kept; without the wait the
        // test would end before the QFAIL could run.
        QTest::qWait(10);
    }

    // --- Writes whose answer the screen reads --------------------------------------------------

    void writeOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("succeeded");
        // "happened" means the service accepted the write, "succeeded" that its answer could be
        // decoded too. A screen must not offer to repeat a write that happened, even if it cannot
        // show the result.
        QTest::addColumn<bool>("happened");
        QTest::addColumn<QString>("error");
        const QByteArray good = R"({"id":"t-new","name":"New","start_date":"2027-01-01","end_date":"2027-01-02"})";
        QTest::newRow("decoded") << 201 << good << true << true << QString();
        QTest::newRow("2xx, not JSON") << 200 << QByteArray("<html>ok</html>") << false << true
                                       << u"The change was made, but its answer could not be read."_s;
        // Valid JSON is not enough: without name and dates there is no Tour, and this counts as
        // unreadable just like the HTML above.
        QTest::newRow("2xx, a key missing") << 200 << QByteArray(R"({"id":"t-new"})") << false << true
                                            << u"The change was made, but its answer could not be read."_s;
        QTest::newRow("refused") << 403 << QByteArray(R"({"error":"forbidden"})") << false << false
                                 << u"You don't have access to this."_s;
    }

    void writeOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, succeeded);
        QFETCH(bool, happened);
        QFETCH(QString, error);
        AppStore store;
        signIn(store);
        store.setSelectedTourID(u"t-a"_s);
        m_server.setReply(u"POST"_s, u"/api/v1/tours/t-a/copies"_s, standin::Reply{status, body});
        // The scope is a temporary and lives until the end of this statement, so the write has to
        // be awaited within the same expression.
        const auto written = test::await(TourScope(store).write<Tour>(u"/copies"_s, u"POST"_s, QJsonObject{}));
        QCOMPARE(written.succeeded(), succeeded);
        QCOMPARE(written.happened(), happened);
        // Unreadable is the case between the two: 201 with a full body gives false, 200 with HTML
        // gives true, and 403 gives false because nothing was written.
        QCOMPARE(written.unreadable, happened && !succeeded);
        QCOMPARE(written.error.value_or(QString()), error);
        if (succeeded)
            QCOMPARE(written.value->id, u"t-new"_s);
    }
};

QTEST_MAIN(AnswersTest)
#include "tst_answers.moc"
