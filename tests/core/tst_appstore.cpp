// The application state against the stand-in service: construction, sign-in and sign-out,
// the start-up tour choice, cached reading with its offline fallback, stale and late answers,
// and the web and document operations.
#include "core/AppStore.h"
#include "core/AppInfo.h"
#include "core/Cache.h"
#include "core/DayFormat.h"
#include "core/Desktop.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "core/Warmup.h"
#include "standin/StandinServer.h"
#include "support/ApiOutcome.h"
#include "support/Await.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

// The account the tests sign in with. tokenFor(email) gives the bearer token that the checks
// expect, and the stored user entries repeat this address as plain JSON text, so a change here has
// to be made there as well.
const QString email = u"tm@example.com"_s;
const QString password = u"secret"_s;

// Dates are counted from today, so a tour stays past, running or ahead whatever day the tests run
// on: day(0) is today and day(-2) the day before yesterday. The clock is asked anew at each call.
QString day(int offset)
{
    return DayFormat::isoString(QDate::currentDate().addDays(offset));
}

// Builds one entry of the tour list in the service's JSON, with both dates as offsets from today:
// offsets -1 and 1 make a tour that runs from yesterday to tomorrow. Without a name it is called
// "Tour " and its id, since few cases look at the name.
QJsonObject tour(const QString &id, int startOffset, int endOffset, const QString &name = QString())
{
    return QJsonObject{{u"id"_s, id},
                       {u"name"_s, name.isEmpty() ? u"Tour "_s + id : name},
                       {u"start_date"_s, day(startOffset)},
                       {u"end_date"_s, day(endOffset)}};
}

QByteArray toursBody(const QJsonArray &tours)
{
    return QJsonDocument(QJsonObject{{u"tours"_s, tours}}).toJson(QJsonDocument::Compact);
}

// A day list of a single day that has nothing but its date. Tests tell by that date whose list
// they see, for instance day(7) in a delayed answer against the day(0) that serveTours() gives.
QByteArray daysBody(const QString &date)
{
    return QJsonDocument(QJsonObject{{u"days"_s, QJsonArray{QJsonObject{{u"date"_s, date}}}}}).toJson(QJsonDocument::Compact);
}

// Editing is off and "schedule" is the one right named, so that rights() can see a named right
// granted and "money" refused, then switch editing on and see "money" granted too. tourChoice()
// reads the admin flag from the same body.
const QByteArray accessBody = R"({"perm":"tm","admin":true,"pdf":true,"edit":false,"can":{"schedule":true}})";

// Gives a plain test slot the result of a coroutine in one expression. It takes the task as an
// rvalue, so a task kept in a variable while the test does something else has to be moved in, as
// in wait(std::move(pending)).
template <class T>
T wait(QCoro::Task<T> &&task)
{
    return test::await(std::move(task));
}

// A screen's write: it awaits the request, then goes on with the store that asked (here it
// only says that it ran on).
template <class T>
QCoro::Task<> thenGoOn(QCoro::Task<T> request, bool *wentOn)
{
    // The request is a parameter by value, so it lives in this coroutine's own frame while it is
    // awaited. The flag is set after the await: if the request does not resume its awaiter, the
    // flag stays false, which is what aGoneStoreEndsItsRequests() looks for. The flag itself must
    // outlive the coroutine.
    co_await std::move(request);
    *wentOn = true;
}

} // namespace

// Qt Test calls initTestCase() once and init() before each case and data row. The cases share
// m_server, the settings, the keyring, the cache and the downloads folder, all of which init()
// empties. A case that takes the service down starts a server of its own, because m_server is
// started just once and the later cases need it running.
class AppStoreTest : public QObject {
    Q_OBJECT

private:
    standin::Server m_server{u"core"_s};
    // What the desktop hook has heard since init(), in the order of the calls: the address, and
    // true when the file was to be shown in its folder instead of opened.
    QList<std::pair<QUrl, bool>> m_opened;

    // Where the keyring keeps the stand-in's token.
    QString serverAccount() const { return AppStore::sessionAccount(QUrl(m_server.baseUrl())); }

    // Sets the replies for the tour list and, per tour, for its rights, its day list and today's
    // sheet. Whatever dates a tour has, its day list holds today alone, so a tour five days ahead
    // still loads one day. A sheet of another date gets no reply here and has to be set by the
    // case that needs it. A reply set afterwards for the same path takes the place of the one from
    // here.
    void serveTours(const QJsonArray &tours, standin::Server *server = nullptr)
    {
        standin::Server &target = server ? *server : m_server;
        target.setReply(u"GET"_s, u"/api/v1/tours"_s, standin::Reply{200, toursBody(tours)});
        for (const QJsonValue &t : tours) {
            const QString id = t[u"id"_s].toString();
            const QString base = u"/api/v1/tours/"_s + API::segment(id);
            target.setReply(u"GET"_s, base + u"/access"_s, standin::Reply{200, accessBody});
            target.setReply(u"GET"_s, base + u"/days"_s, standin::Reply{200, daysBody(day(0))});
            target.setReply(u"GET"_s, base + u"/days/"_s + day(0),
                              standin::Reply{200, QJsonDocument(QJsonObject{{u"date"_s, day(0)}}).toJson()});
        }
    }

    // Signs in through the real sign-in exchange of the stand-in.
    void signIn(AppStore &store, standin::Server *server = nullptr)
    {
        // login() gives nothing back on success and a message for the user otherwise. A failing
        // check returns from this helper alone and the calling case runs on, so a later failure in
        // that case may have its cause here.
        QCOMPARE(wait(store.login(email, password, (server ? *server : m_server).baseUrl())), std::nullopt);
        QVERIFY(store.user().has_value());
    }

    // A stored session of the stand-in's user, with copies on disk of the running tour "t-now"
    // (one day, today) and today's sheet (its time zone set, which the service's answer lacks).
    QJsonArray keepSession()
    {
        // The token of a stored session goes under the plain account "session", while a sign-in
        // puts its token under serverAccount(). A store built after this picks the session up from
        // here.
        test::await(Keychain::save(m_server.tokenFor(email), u"session"_s));
        Settings::setValue(u"server"_s, m_server.baseUrl());
        Settings::setValue(u"user"_s, R"({"id":"u1","email":"tm@example.com"})"_ba);
        // The tour began two days ago and ends in three, so it is running and a store opens it on
        // today's date by itself, without a lastTour setting.
        const QJsonArray tours{tour(u"t-now"_s, -2, 3, u"Kept tour"_s)};
        // The file names have to match the keys the store reads: the kind of copy, then the tour's
        // id, then for a sheet its date. A copy under another name would not be found, and the
        // cases would see a store without kept state.
        Cache::writeAtomically(Cache::file(u"tours"_s), toursBody(tours));
        Cache::writeAtomically(Cache::file(u"access-t-now"_s), accessBody);
        Cache::writeAtomically(Cache::file(u"days-t-now"_s), daysBody(day(0)));
        Cache::writeAtomically(Cache::file(u"day-t-now-"_s + day(0)),
                               QJsonDocument(QJsonObject{{u"date"_s, day(0)}, {u"tz"_s, u"Europe/Berlin"_s}}).toJson());
        return tours;
    }

    // Signed in with tours a and b served, tour a open with its days read.
    void openTourA(AppStore &store)
    {
        // Neither tour runs today and two of them are ahead, so sign-in opens none of them, as
        // tourChoice() shows, and the case decides itself that a is opened.
        serveTours({tour(u"a"_s, 5, 9), tour(u"b"_s, 10, 12)});
        signIn(store);
        store.setSelectedTourID(u"a"_s);
        // Selecting a tour merely starts its loads. Without this wait a case could swap the
        // replies while the first day list is still under way and so test the opening instead of a
        // later refresh.
        QTRY_VERIFY(store.daysLoaded());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        // The hook stays in place for the whole run and writes to the member through the captured
        // pointer. That is why init() clears the list instead of setting a new hook.
        Desktop::setHookForTesting([this](const QUrl &url, bool folder) { m_opened.append({url, folder}); });
    }

    void init()
    {
        m_server.reset();
        m_server.clearReplies();
        m_server.clearRequests();
        m_opened.clear();
        Settings::clear();
        // Both accounts have to go: cases put a token under "session" themselves, and a sign-in
        // leaves one under serverAccount(). One left behind would still be there for the next
        // case, many of which count on an empty keyring.
        test::await(Keychain::remove(u"session"_s));
        test::await(Keychain::remove(serverAccount()));
        Cache::clear();
        QDir(Cache::downloads()).removeRecursively(); // sign-out keeps them: each case starts empty
    }

    // --- Construction ---------------------------------------------------------------------

    void constructionWithoutToken()
    {
        // A user in the settings without a token in the keyring makes no session. The checks that
        // follow also pin the state a fresh store has before anybody signs in.
        Settings::setValue(u"user"_s, R"({"id":"u1","email":"a@b.c"})"_ba);
        AppStore store;
        QVERIFY(!store.user());
        QVERIFY(!store.api()->token());
        QCOMPARE(store.section(), TourSection::days);
        QVERIFY(!store.appArea());
        QVERIFY(store.hideOffDays());
    }

    void constructionWithTokenButNoUser()
    {
        test::await(Keychain::save(u"tok"_s, u"session"_s));
        AppStore store;
        // With no stored user there is nothing to bring back, so the store does not count as
        // restoring. The token is read all the same, but after construction, hence the polling
        // comparison that follows.
        QVERIFY(!store.restoring());
        QTRY_COMPARE(store.api()->token(), std::optional<QString>(u"tok"_s));
        QVERIFY(!store.user());
    }

    void constructionRestoresUserAndStartsLater()
    {
        test::await(Keychain::save(m_server.tokenFor(email), u"session"_s));
        Settings::setValue(u"server"_s, m_server.baseUrl());
        Settings::setValue(u"user"_s, R"({"id":"u1","email":"tm@example.com"})"_ba);
        Settings::setValue(u"lastTour"_s, u"gone"_s);
        serveTours({});
        AppStore store;
        // The token is read after construction: the window shows meanwhile.
        QVERIFY(!store.user());
        // Restoring lasts from construction until the keyring has answered. This case has no
        // copies on disk, so the user is withheld until then; with copies, the user shows at once,
        // as in keptStateShowsBeforeTheToken().
        QVERIFY(store.restoring());
        QVERIFY(m_server.requests().isEmpty());
        QTRY_VERIFY(store.user());
        QVERIFY(!store.restoring());
        // The stored user has no name, which leaves the name empty and the session valid. A
        // missing email is different: constructionWithBrokenUser() shows that such a user is not
        // taken.
        QCOMPARE(store.user()->name, std::nullopt);
        QTRY_COMPARE(m_server.requests(u"GET"_s, u"/api/v1/tours"_s).size(), 1);
        QTRY_VERIFY(store.refreshTimerActive());
    }

    void silentKeyringLeadsToSignIn()
    {
        test::await(Keychain::save(m_server.tokenFor(email), u"session"_s));
        Settings::setValue(u"server"_s, m_server.baseUrl());
        Settings::setValue(u"user"_s, R"({"id":"u1","email":"tm@example.com"})"_ba);
        Keychain::setSilentForTesting(true);
        // The store gives the keyring 200 ms here instead of Keychain::readTimeout, which keeps
        // the case short. The silence set in the line before makes sure that the time runs out.
        AppStore::setKeychainTimeoutForTesting(std::chrono::milliseconds(200));
        AppStore store;
        QVERIFY(store.restoring());
        QTRY_VERIFY(!store.restoring());
        // Both switches are static and outlive the store. They are put back ahead of the remaining
        // checks because a failing check returns from the case at once, and the next cases need a
        // keyring that answers.
        Keychain::setSilentForTesting(false);
        AppStore::setKeychainTimeoutForTesting(Keychain::readTimeout);
        QVERIFY(!store.user());
        QCOMPARE(store.banner(), std::optional<QString>(u"The keyring did not answer. Please sign in again."_s));
        QVERIFY(m_server.requests().isEmpty());
    }

    // With copies of the last session on disk, the running tour and today's sheet show while
    // the keyring is still asked; nothing goes out before the token, then it goes with it.
    void keptStateShowsBeforeTheToken()
    {
        const QJsonArray tours = keepSession();
        serveTours(tours);
        AppStore store;
        QVERIFY(store.restoring());
        QCOMPARE(store.user()->email, email);
        QCOMPARE(store.tours().size(), 1);
        QCOMPARE(store.selectedTourID(), std::optional(u"t-now"_s));
        QCOMPARE(store.selectedDate(), std::optional(day(0)));
        QVERIFY(store.daysLoaded());
        QVERIFY(store.access());
        QCOMPARE(store.day()->tz, std::optional(u"Europe/Berlin"_s));
        // Showing copies while the keyring is asked is not being offline. That date is set once
        // the service could not be reached, which keptStateGoesOffline() covers.
        QVERIFY(!store.offlineSince());
        QVERIFY(m_server.requests().isEmpty());

        QTRY_VERIFY(!store.restoring());
        QTRY_COMPARE(m_server.requests(u"GET"_s, u"/api/v1/tours/t-now/days/"_s + day(0)).size(), 1);
        // By now today's sheet has been asked for, so the list is not empty. Whatever has arrived
        // must carry the token; a request without it would have left before the keyring answered.
        for (const auto &request : m_server.requests())
            QCOMPARE(request.header(u"authorization"_s), u"Bearer "_s + m_server.tokenFor(email));
        // The service's answer replaces the copy.
        QTRY_VERIFY(store.day() && !store.day()->tz);
        QVERIFY(store.user());
    }

    // The copies a stored session opens with are decoded ahead on the start-up thread; a file
    // written anew or removed after that is read as it is now, never taken from the decoded copy.
    void keptCopiesDecodedAhead_data()
    {
        // What happens to the day list's file between the decoding ahead and the construction of
        // the store.
        QTest::addColumn<QString>("afterwards");
        QTest::newRow("unchanged") << u""_s;
        QTest::newRow("day list written anew") << u"rewrite"_s;
        QTest::newRow("day list removed") << u"remove"_s;
    }
    void keptCopiesDecodedAhead()
    {
        QFETCH(QString, afterwards);
        const QJsonArray tours = keepSession();
        Settings::setValue(u"lastTour"_s, u"t-now"_s);
        // wait() makes sure the decoding is over before the file changes. Otherwise the change
        // could come first, the decoded copy would already hold the new list, and the case would
        // prove nothing.
        Warmup({&AppStore::prepareKeptCopies}).wait();
        // Three days against the single one from keepSession(): the number of days the store shows
        // tells which version of the file it has read.
        const QJsonArray three{QJsonObject{{u"date"_s, day(-1)}}, QJsonObject{{u"date"_s, day(0)}},
                               QJsonObject{{u"date"_s, day(1)}}};
        if (afterwards == u"rewrite"_s)
            Cache::writeAtomically(Cache::file(u"days-t-now"_s), QJsonDocument(QJsonObject{{u"days"_s, three}}).toJson());
        else if (afterwards == u"remove"_s)
            QVERIFY(QFile::remove(Cache::file(u"days-t-now"_s)));
        serveTours(tours);
        AppStore store;
        QCOMPARE(store.tours().size(), 1);
        QCOMPARE(store.selectedTourID(), std::optional(u"t-now"_s));
        QVERIFY(store.access());
        // With its file gone the day list counts as not loaded, although it was decoded ahead. The
        // tour list and the rights, whose files are untouched, still come from their copies, as
        // the checks before this one show.
        if (afterwards == u"remove"_s) {
            QVERIFY(!store.daysLoaded());
        } else {
            QCOMPARE(store.days().size(), afterwards == u"rewrite"_s ? 3 : 1);
            QCOMPARE(store.day()->tz, std::optional(u"Europe/Berlin"_s));
        }
        QTRY_VERIFY(!store.restoring());
    }

    // Out of reach of the service, the copies shown at start stay, dated by their files.
    void keptStateGoesOffline()
    {
        standin::Server gone(u"core"_s); // a service address that no longer answers
        QVERIFY(gone.start());
        Settings::setValue(u"server"_s, gone.baseUrl());
        // The server runs just long enough to get an address and is stopped before the store
        // exists, so that the very first request already fails.
        gone.stop();
        test::await(Keychain::save(u"tok"_s, u"session"_s));
        Settings::setValue(u"user"_s, R"({"id":"u1","email":"tm@example.com"})"_ba);
        const QJsonArray tours{tour(u"t-now"_s, -2, 3, u"Kept tour"_s)};
        const QStringList keys{u"tours"_s, u"access-t-now"_s, u"days-t-now"_s, u"day-t-now-"_s + day(0)};
        Cache::writeAtomically(Cache::file(keys[0]), toursBody(tours));
        Cache::writeAtomically(Cache::file(keys[1]), accessBody);
        const QJsonArray days{QJsonObject{{u"date"_s, day(-1)}}, QJsonObject{{u"date"_s, day(0)}},
                              QJsonObject{{u"date"_s, day(1)}}};
        Cache::writeAtomically(Cache::file(keys[2]), QJsonDocument(QJsonObject{{u"days"_s, days}}).toJson());
        Cache::writeAtomically(Cache::file(keys[3]), QJsonDocument(QJsonObject{{u"date"_s, day(0)}}).toJson());
        // All four copies get the same time, so it makes no difference which of them dates the
        // offline line. Two days back also keeps that time well apart from the moment of the
        // failure.
        const QDateTime kept = QDateTime::currentDateTime().addDays(-2);
        for (const QString &key : keys) {
            QFile file(Cache::file(key));
            // QFile sets a time only on an open file. It is opened for reading and writing because
            // opening it for writing alone would cut the copy to nothing.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(kept, QFileDevice::FileModificationTime));
        }
        AppStore store;
        QCOMPARE(store.days().size(), 3);
        QTRY_VERIFY(!store.restoring());
        QTRY_VERIFY(store.offlineSince());
        // Compared in whole seconds, since file systems differ in how finely they keep times.
        QTRY_COMPARE(store.offlineSince()->toSecsSinceEpoch(), kept.toSecsSinceEpoch());
        QCOMPARE(store.days().size(), 3);
        QCOMPARE(store.day()->date, day(0));
        // An unreachable service is no reason to sign out: the user stays, along with the days and
        // the sheet. A refused token does end the session, as unauthorizedSignsOut() shows.
        QVERIFY(store.user());
    }

    void keptStateLeavesWithoutToken_data()
    {
        // Two ways to end up without a token: the keyring says that it has none, which needs no
        // preparation after init(), or it says nothing until the time is up.
        QTest::addColumn<bool>("silent");
        QTest::newRow("no token") << false;
        QTest::newRow("keyring silent") << true;
    }

    void keptStateLeavesWithoutToken()
    {
        QFETCH(bool, silent);
        Settings::setValue(u"server"_s, m_server.baseUrl());
        Settings::setValue(u"user"_s, R"({"id":"u1","email":"tm@example.com"})"_ba);
        Settings::setValue(u"lastTour"_s, u"t-later"_s);
        // Both tours are ahead and neither runs today, so the choice falls to lastTour and opens
        // t-later without a date.
        const QJsonArray tours{tour(u"t-later"_s, 5, 9), tour(u"t-other"_s, 12, 15)};
        Cache::writeAtomically(Cache::file(u"tours"_s), toursBody(tours));
        Cache::writeAtomically(Cache::file(u"days-t-later"_s), daysBody(day(5)));
        Keychain::setSilentForTesting(silent);
        AppStore::setKeychainTimeoutForTesting(std::chrono::milliseconds(200));
        // Opening the kept tour leaves the settings file as it was (not written again).
        const QString settingsFile = Settings::fileName();
        // This has to come before the file's time is set back. A write of the values set above
        // that landed later would move the time again and look like one made by the store.
        Settings::settle();
        // An hour back makes a write visible: it would move the file's time to the present, and
        // the comparison after construction would fail.
        const QDateTime written = QDateTime::currentDateTimeUtc().addSecs(-3600);
        {
            QFile file(settingsFile);
            QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(written, QFileDevice::FileModificationTime));
        }
        AppStore store;
        QVERIFY(store.user());
        QCOMPARE(store.selectedTourID(), std::optional(u"t-later"_s));
        QCOMPARE(QFileInfo(settingsFile).lastModified().toUTC(), written);
        QVERIFY(store.restoring());
        QTRY_VERIFY(!store.restoring());
        Keychain::setSilentForTesting(false);
        AppStore::setKeychainTimeoutForTesting(Keychain::readTimeout);
        // Back to the sign-in screen; what the kept screens asked for never went out, and the
        // copies and the tour to open next stay.
        QVERIFY(!store.user());
        QVERIFY(store.tours().isEmpty());
        QVERIFY(!store.selectedTourID());
        // There is nothing to poll for when something must not happen. The pause gives a request
        // sent by mistake the time to arrive before the list is looked through.
        QTest::qWait(100);
        // (A request of the test before may still land meanwhile: it carries its token.)
        for (const auto &request : m_server.requests()) {
            QVERIFY2(!request.path.contains(u"t-later"_s), qPrintable(request.path));
            QVERIFY2(!request.header(u"authorization"_s).isEmpty(), qPrintable(request.path));
        }
        // Falling back to the sign-in screen keeps the copies, the last tour and the stored user,
        // so the next start can use them. logout() with a tour open clears all three, which
        // signOut() checks.
        QVERIFY(QFile::exists(Cache::file(u"tours"_s)));
        QCOMPARE(Settings::value(u"lastTour"_s).toString(), u"t-later"_s);
        QCOMPARE(Settings::value(u"user"_s).isValid(), true);
    }

    // A keyring slow to give the stored session's token: signing in by hand meanwhile ends the
    // restore at once, so the new session's screens never open on the copies kept on disk as
    // if the service were out of reach; the stored token read afterwards changes nothing.
    void signingInWhileTheKeyringIsSlowEndsTheRestore()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString program = dir.filePath(u"slow-read"_s);
        {
            // The braces around this close the file before it is run: Linux refuses to start a
            // program that is still open for writing.
            QFile file(program);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // When called with "read", the script answers after a second and a half with the token
            // "stored". For other calls it swallows its input and succeeds at once, so the token
            // of the sign-in by hand is saved without that delay.
            file.write("#!/bin/sh\n[ \"$1\" = read ] && { sleep 1.5; printf stored; exit 0; }\ncat > /dev/null\n");
        }
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Keychain::setProgramForTesting(program);
        // The program is a static setting, and the script vanishes with its temporary folder. The
        // guard puts the setting back even when a check fails and leaves the case early.
        const auto restore = qScopeGuard([] { Keychain::setProgramForTesting({}); });
        Settings::setValue(u"server"_s, m_server.baseUrl());
        Settings::setValue(u"user"_s, R"({"id":"u1","email":"tm@example.com"})"_ba);
        Cache::writeAtomically(Cache::file(u"days-t-now"_s), daysBody(day(0)));
        serveTours({});
        AppStore store;
        QVERIFY(store.restoring());
        signIn(store);
        QVERIFY(!store.restoring());
        // The day list written above is on disk, yet it must not be handed out: the sign-in has
        // just gone through, so the service is within reach and the screens have to wait for its
        // answer.
        QVERIFY(!store.keptCopy<DaysResponse>(u"days-t-now"_s));
        // The script began its sleep of 1.5 seconds when the store was built, so two more seconds
        // from here are certainly past its answer.
        QTest::qWait(2000); // the stored token has come meanwhile
        QVERIFY(!store.restoring());
        QVERIFY(store.user());
        // This must be the token of the sign-in and not "stored", which the keyring has delivered
        // by now. Taking over the late one would leave the new session with a token that isn't its
        // own.
        QCOMPARE(store.api()->token(), std::optional(m_server.tokenFor(email)));
        QCOMPARE(store.banner(), std::nullopt);
    }

    void constructionWithBrokenUser_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("no email") << R"({"id":"u1"})"_ba;
        QTest::newRow("not json") << "garbage"_ba;
    }
    void constructionWithBrokenUser()
    {
        QFETCH(QByteArray, stored);
        test::await(Keychain::save(u"tok"_s, u"session"_s));
        Settings::setValue(u"user"_s, stored);
        AppStore store;
        QVERIFY(!store.restoring());
        QTRY_VERIFY(store.api()->token());
        QVERIFY(!store.user());
        // A user that can't be read counts as none, but the stored bytes stay as they were and no
        // message is shown. The token is still read, which the polling check before this waits
        // for.
        QCOMPARE(Settings::value(u"user"_s).toByteArray(), stored);
        QVERIFY(store.banner() == std::nullopt);
    }

    void constructionSettings()
    {
        Settings::setValue(u"showOffDays"_s, true);
        Settings::setValue(u"server"_s, u"not an address at all"_s);
        AppStore store;
        QVERIFY(store.showOffDays());
        // Days off stay hidden although the setting is on: this store has no session and no tour's
        // rights. In offDays(), with a tour open and its rights served, the same setting brings
        // the hidden day into view.
        QVERIFY(store.hideOffDays());
        // A stored address that makes no usable server gives way to the default one instead of
        // leaving the client without a base.
        QCOMPARE(store.api()->base(), QUrl(AppInfo::defaultServer()));
    }

    // --- Server addresses -----------------------------------------------------------------

    void serverAddresses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("applied"); // empty: refused
        // Blanks and line breaks around the address go first, then a host without a scheme gets
        // https in front.
        QTest::newRow("bare host with blanks and break") << u"  tours.example.com\n"_s << u"https://tours.example.com"_s;
        QTest::newRow("empty gives default") << QString() << AppInfo::defaultServer();
        QTest::newRow("blanks give default") << u"   "_s << AppInfo::defaultServer();
        // Plain http passes for the loopback address, and the port is kept. For another host it is
        // refused, as a later row shows.
        QTest::newRow("loopback http unchanged") << u"http://127.0.0.1:8080"_s << u"http://127.0.0.1:8080"_s;
        // The scheme is recognised whatever its case, and the text is kept as typed instead of
        // being written in small letters.
        QTest::newRow("capital scheme kept") << u"HTTPS://tours.example.com"_s << u"HTTPS://tours.example.com"_s;
        // This host begins with the letters of a scheme but has none. A test for the prefix alone
        // would take it for plain http and refuse it, when it should get https in front like other
        // bare hosts.
        QTest::newRow("host beginning with http") << u"httpbin.example"_s << u"https://httpbin.example"_s;
        QTest::newRow("trailing slash kept") << u"https://tours.example.com/"_s << u"https://tours.example.com/"_s;
        QTest::newRow("plain http elsewhere refused") << u"http://tours.example.com"_s << QString();
        QTest::newRow("no host refused") << u"https://"_s << QString();
        QTest::newRow("unparsable refused") << u"https://exa mple.com"_s << QString();
        QTest::newRow("ftp refused") << u"ftp://files.example.com"_s << QString();
        QTest::newRow("another scheme refused") << u"wss://tours.example.com"_s << QString();
    }
    void serverAddresses()
    {
        QFETCH(QString, typed);
        QFETCH(QString, applied);
        const auto result = AppStore::normalisedServer(typed);
        if (applied.isEmpty())
            QCOMPARE(result, std::nullopt);
        else
            QCOMPARE(result, std::optional<QString>(applied));
    }

    void badServerSendsNothing()
    {
        Settings::setValue(u"server"_s, m_server.baseUrl());
        AppStore store;
        // The first is refused for plain http to a host elsewhere. The second names the loopback
        // address, so there it is the scheme that is refused.
        for (const QString &bad : {u"http://tours.example.com"_s, u"ftp://127.0.0.1"_s}) {
            QCOMPARE(wait(store.login(email, password, bad)), std::optional<QString>(u"Bad server address"_s));
            // A refused address does not replace the stored one, so the store keeps the server
            // that was working before.
            QCOMPARE(Settings::value(u"server"_s).toString(), m_server.baseUrl());
            QVERIFY(m_server.requests().isEmpty());
        }
    }

    // --- Sign-in and sign-out -------------------------------------------------------------

    void passwordSignIn()
    {
        serveTours({});
        AppStore store;
        // Blanks and tabs around the email and blanks before the address are dropped. The
        // comparisons that follow with the stored address and the posted body hold for the trimmed
        // values.
        QCOMPARE(wait(store.login(u" \ttm@example.com "_s, password, u"  "_s + m_server.baseUrl())), std::nullopt);
        QCOMPARE(store.user()->email, email);
        QCOMPARE(Settings::value(u"server"_s).toString(), m_server.baseUrl());
        QVERIFY(test::await(Keychain::load(serverAccount())).value.has_value());
        QCOMPARE(store.api()->token(), test::await(Keychain::load(serverAccount())).value);
        QVERIFY(!Settings::value(u"user"_s).toByteArray().isEmpty());
        const auto posts = m_server.requests(u"POST"_s, u"/api/v1/session"_s);
        QCOMPARE(posts.size(), 1);
        // The whole body is compared, so the trimmed email, the untouched password and the absence
        // of further fields are checked in one go.
        QCOMPARE(posts.first().json(), (QJsonObject{{u"email"_s, email}, {u"password"_s, password}}));
        // Nobody is signed in yet, so the request that asks for a token must not carry one.
        QVERIFY(!posts.first().headers.contains(u"authorization"_s));
        // start() has finished: tours loaded and the timer runs.
        QCOMPARE(m_server.requests(u"GET"_s, u"/api/v1/tours"_s).size(), 1);
        QVERIFY(store.refreshTimerActive());
    }

    void emailKeepsLineBreaks()
    {
        AppStore store;
        // Unlike the blanks and tabs of passwordSignIn(), a line break at the end of the email is
        // not trimmed and goes to the service as typed. What the sign-in answers plays no part
        // here.
        wait(store.login(u"tm@example.com\n"_s, password, m_server.baseUrl()));
        QCOMPARE(m_server.requests().last().json()[u"email"_s].toString(), u"tm@example.com\n"_s);
    }

    void refusedSignIn()
    {
        AppStore store;
        const auto error = wait(store.login(email, u"wrong"_s, m_server.baseUrl()));
        QCOMPARE(error, std::optional<QString>(u"Email or password is wrong."_s));
        QVERIFY(!store.user());
        QCOMPARE(test::await(Keychain::load(serverAccount())).value, std::nullopt);
        QVERIFY(!Settings::contains(u"user"_s));
        // The address is stored even though the sign-in failed, because it was the password that
        // was refused and not the address. badServerSendsNothing() has the opposite case.
        QCOMPARE(Settings::value(u"server"_s).toString(), m_server.baseUrl());
    }

    void undecodableSignInAnswer()
    {
        // The answer has status 200 and a token but no user, so it can't be decoded as a session.
        // A good status alone must not sign anybody in.
        m_server.setReply(u"POST"_s, u"/api/v1/session"_s, standin::Reply{200, R"({"token":"t"})"_ba});
        AppStore store;
        const auto error = wait(store.login(email, password, m_server.baseUrl()));
        // In the user's words, not the decoder's.
        QCOMPARE(error, std::optional<QString>(u"Could not read the answer from the server."_s));
        QVERIFY(!store.user());
    }

    void linkSignIn()
    {
        serveTours({});
        AppStore store;
        QCOMPARE(wait(store.requestLoginLink(email, m_server.baseUrl())), std::nullopt);
        const QString link = m_server.lastLoginLink();
        QVERIFY(!link.isEmpty());
        // A link pasted from a mail may bring blanks and line breaks along. Here both are trimmed,
        // where the email field trims blanks and tabs alone; the next check finds the bare link in
        // the request.
        QCOMPARE(wait(store.loginWithLink(u"\n "_s + link + u" \r\n"_s, m_server.baseUrl())), std::nullopt);
        QCOMPARE(m_server.requests(u"POST"_s, u"/api/v1/session/token"_s).last().json()[u"link"_s].toString(), link);
        QVERIFY(store.user());

        // The same link again is refused with the link's own message, never "Please sign in again."
        AppStore second;
        // A second store asks, so that nothing remembered by the first can play a part: the
        // refusal has to come from the service.
        QCOMPARE(wait(second.loginWithLink(link, m_server.baseUrl())),
                 std::optional<QString>(u"This link has expired or was already used."_s));
    }

    void signOut()
    {
        // The tour runs today, so sign-in opens it with today's sheet. The sign-out then has a
        // tour, days, a sheet and a lastTour entry to clear.
        serveTours({tour(u"a"_s, -1, 1)});
        AppStore store;
        signIn(store);
        QTRY_VERIFY(store.day().has_value());
        QVERIFY(QFile::exists(Cache::file(u"tours"_s)));
        store.setSection(TourSection::crew);
        store.logout();
        QVERIFY(!store.user());
        QVERIFY(store.tours().isEmpty() && store.days().isEmpty() && !store.day());
        QVERIFY(!store.selectedTourID());
        QVERIFY(!store.api()->token());
        // logout() returns before the keyring has dropped the token, so this one check is polled.
        // The state in memory is already empty when the call returns.
        QTRY_COMPARE(test::await(Keychain::load(serverAccount())).value, std::nullopt);
        QVERIFY(!Settings::contains(u"user"_s));
        QVERIFY(!Settings::contains(u"lastTour"_s));
        QVERIFY(Settings::contains(u"server"_s));
        QVERIFY(!QFile::exists(Cache::file(u"tours"_s)));
        QVERIFY(!store.refreshTimerActive());
        // The chosen section is a matter of the window and not of the session, so it survives the
        // sign-out, as the server address does.
        QCOMPARE(store.section(), TourSection::crew);
    }

    void signOutWithoutTourKeepsLastTour()
    {
        serveTours({});
        AppStore store;
        signIn(store);
        // Set after the sign-in and with no tour open. logout() leaves the entry alone in that
        // case, while signOut(), where a tour is open, sees it removed.
        Settings::setValue(u"lastTour"_s, u"x"_s);
        store.logout();
        QCOMPARE(Settings::value(u"lastTour"_s).toString(), u"x"_s);
    }

    void unauthorizedSignsOut()
    {
        serveTours({tour(u"a"_s, 5, 9)});
        AppStore store;
        signIn(store);
        m_server.setReply(u"GET"_s, u"/api/v1/probe"_s, standin::Reply{401, {}});
        // A 401 to an ordinary read ends the session, whatever path was asked. The caller just
        // gets nothing back; the reason goes to the banner and the user to endedSession().
        QCOMPARE(wait(store.fetch<ToursResponse>(u"/api/v1/probe"_s, u"probe"_s)), std::nullopt);
        QVERIFY(!store.user());
        // The sign-in screen says why, and keeps whose session it was.
        QCOMPARE(store.banner(), std::optional(u"Your session has ended. Please sign in again."_s));
        QVERIFY(store.endedSession());
        QCOMPARE(store.endedSession()->email, email);
        // A sign-out by hand forgets it.
        signIn(store);
        store.logout();
        QVERIFY(!store.endedSession());
    }

    void lateAnswerAfterSignOutIsDropped()
    {
        serveTours({});
        AppStore store;
        signIn(store);
        standin::Reply slow{200, toursBody({tour(u"late"_s, -1, 1)})};
        slow.delayMs = 400;
        m_server.setReply(u"GET"_s, u"/api/v1/tours"_s, slow);
        auto pending = store.loadTours();
        // Fifty milliseconds let the request go out and the answer takes 400, so the sign-out
        // falls between the two. Without the pause, the case might sign out before anything was
        // asked.
        QTest::qWait(50);
        store.logout();
        wait(std::move(pending));
        QVERIFY(store.tours().isEmpty());
        QVERIFY(!QFile::exists(Cache::file(u"tours"_s)));

        // The same for a plain fetch with a cache key: the answer is a good one, but cut off by
        // the sign-out it neither reaches the caller nor leaves a copy that the next user would
        // find.
        auto fetched = store.fetch<ToursResponse>(u"/api/v1/tours"_s, u"tours"_s);
        QTest::qWait(50);
        store.logout();
        QCOMPARE(wait(std::move(fetched)), std::nullopt);
        QVERIFY(!QFile::exists(Cache::file(u"tours"_s)));
    }

    // --- Start-up tour choice -------------------------------------------------------------

    void tourChoice_data()
    {
        QTest::addColumn<QJsonArray>("tours");
        QTest::addColumn<QString>("lastTour");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("withToday");
        // Tour past is over, while a and b both include today. The first of them in the order of
        // the list is taken, and it opens on today's sheet.
        QTest::newRow("first running tour, on today")
            << QJsonArray{tour(u"past"_s, -20, -10), tour(u"a"_s, -5, 4), tour(u"b"_s, -1, 14)} << QString() << u"a"_s << true;
        // The last day belongs to the tour: with offsets -5 and 0 it still counts as running.
        QTest::newRow("ends today counts") << QJsonArray{tour(u"a"_s, -5, 0)} << QString() << u"a"_s << true;
        // Nothing runs today, but just one tour is not yet over. It is opened without a date,
        // since today lies outside it.
        QTest::newRow("starts tomorrow is not running, only unfinished")
            << QJsonArray{tour(u"past"_s, -9, -2), tour(u"next"_s, 1, 9)} << QString() << u"next"_s << false;
        // With n1 and n2 both ahead there is no single candidate, so the tour opened last is
        // taken, although it is over.
        QTest::newRow("last tour when several are ahead")
            << QJsonArray{tour(u"past"_s, -9, -2), tour(u"n1"_s, 3, 9), tour(u"n2"_s, 12, 19)} << u"past"_s << u"past"_s << false;
        // Again two candidates, but the remembered tour is no longer in the list. No tour is
        // opened, and the choice is left to the user.
        QTest::newRow("last tour no longer listed")
            << QJsonArray{tour(u"n1"_s, 3, 9), tour(u"n2"_s, 12, 19)} << u"gone"_s << QString() << false;
        QTest::newRow("no tours") << QJsonArray{} << QString() << QString() << false;
    }
    void tourChoice()
    {
        QFETCH(QJsonArray, tours);
        QFETCH(QString, lastTour);
        QFETCH(QString, selected);
        QFETCH(bool, withToday);
        serveTours(tours);
        if (!lastTour.isEmpty())
            Settings::setValue(u"lastTour"_s, lastTour);
        AppStore store;
        store.setSection(TourSection::money);
        signIn(store);
        // The sign-in ends after the tour list has been read and the choice made, so that no tour
        // is open can be checked at once, without a pause.
        if (selected.isEmpty()) {
            QVERIFY(!store.selectedTourID());
            return;
        }
        QCOMPARE(store.selectedTourID(), std::optional<QString>(selected));
        if (withToday) {
            QCOMPARE(store.selectedDate(), std::optional<QString>(day(0)));
            QTRY_VERIFY(store.day().has_value());
        } else {
            QVERIFY(!store.selectedDate());
        }
        QTRY_VERIFY(store.daysLoaded());
        QCOMPARE(store.access()->admin, true);
    }

    void oneTimerAfterTwoStarts()
    {
        serveTours({});
        AppStore store;
        signIn(store);
        signIn(store);
        const auto timers = store.findChildren<QTimer *>();
        // The store may own other timers, so the active ones with the refresh interval are
        // counted. Two of them would mean that the second sign-in added a timer beside the first.
        const auto running = std::count_if(timers.begin(), timers.end(), [](QTimer *t) {
            return t->isActive() && t->interval() == AppStore::refreshIntervalMs;
        });
        QCOMPARE(running, 1);
    }

    // --- Cached reading -------------------------------------------------------------------

    void offlineFallback()
    {
        // A server of its own, since this test takes it down.
        standin::Server server(u"core"_s);
        QVERIFY(server.start());
        serveTours({tour(u"a"_s, 5, 9)}, &server);
        AppStore store;
        signIn(store, &server);
        QTRY_VERIFY(store.daysLoaded());
        const QString file = Cache::file(u"tours"_s);
        QVERIFY(QFile::exists(file));
        // Two days back, so that the date of the offline line can come from nothing but the file:
        // the moment of the failure would be off by those two days.
        const QDateTime old = QDateTime::currentDateTime().addDays(-2);
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        // An earlier message shows whether the fetch touches the banner. As long as it finds its
        // copy, it must not.
        store.setBanner(u"earlier"_s);
        server.stop();
        const auto cached = wait(store.fetch<ToursResponse>(u"/api/v1/tours"_s, u"tours"_s));
        QVERIFY(cached);
        QCOMPARE(cached->tours.size(), 1);
        QVERIFY(store.offlineSince());
        QCOMPARE(store.offlineSince()->toSecsSinceEpoch(), old.toSecsSinceEpoch());
        QCOMPARE(store.banner(), std::optional<QString>(u"earlier"_s));

        // Without a cache key there is no copy to fall back on, so the caller gets nothing and the
        // banner names the reason.
        QCOMPARE(wait(store.fetch<ToursResponse>(u"/api/v1/tours"_s)), std::nullopt);
        QCOMPARE(store.banner(), std::optional<QString>(u"No connection to Roadbrindle."_s));

        // The tours load says so in the status bar even when it found the copy. The copy holds
        // what is on screen already, so the screens hear of no new tours or days.
        QSignalSpy tours(&store, &AppStore::toursChanged);
        QSignalSpy days(&store, &AppStore::daysChanged);
        store.setBanner(std::nullopt);
        wait(store.loadTours());
        QCOMPARE(store.tours().size(), 1);
        QCOMPARE(store.banner(), std::optional<QString>(u"No connection to Roadbrindle."_s));
        QVERIFY(!store.loading());

        // The day list falls back to its copy without a word.
        store.setBanner(std::nullopt);
        wait(store.loadDays());
        QCOMPARE(store.days().size(), 1);
        QVERIFY(!store.banner());
        QCOMPARE(tours.count(), 0);
        QCOMPARE(days.count(), 0);
    }

    // A screen shows the kept copy at once, and its fetch ends with the same copy while the
    // service stays out of reach: the fetch takes the copy already decoded, unless the file has
    // been written since, and never one from before the service answered again.
    void keptCopyGoesToItsFetchWhileItsFileStays_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<int>("tours");
        // The expected counts tell where the tours came from: one from the copy already decoded,
        // two from the file written anew, three from the answer given in between.
        QTest::newRow("nothing") << u""_s << 1;
        QTest::newRow("the file written anew") << u"write"_s << 2;
        QTest::newRow("the service answering") << u"answer"_s << 3;
    }

    void keptCopyGoesToItsFetchWhileItsFileStays()
    {
        QFETCH(QString, between);
        QFETCH(int, tours);
        standin::Server server(u"core"_s);
        QVERIFY(server.start());
        serveTours({tour(u"a"_s, 5, 9)}, &server);
        AppStore store;
        signIn(store, &server);
        QTRY_VERIFY(store.daysLoaded());
        // Remembered so that the server can come back under the same address; on another port the
        // store would not find it again.
        const int port = server.port();
        server.stop();
        // This failed load is what tells the store that it is offline. keptCopy(), asked next,
        // then gives the copy from disk.
        wait(store.loadTours());
        QVERIFY(store.offlineSince());

        const auto kept = store.keptCopy<ToursResponse>(u"tours"_s);
        QVERIFY(kept);
        QCOMPARE(kept->tours.size(), 1);
        if (between == u"write"_s) {
            QCOMPARE(Cache::writeAtomically(Cache::file(u"tours"_s),
                                            toursBody({tour(u"a"_s, 5, 9), tour(u"b"_s, 20, 3)})),
                     std::nullopt);
        } else if (between == u"answer"_s) {
            QVERIFY(server.start(port));
            serveTours({tour(u"a"_s, 5, 9), tour(u"b"_s, 20, 3), tour(u"c"_s, 40, 3)}, &server);
            const auto answered = wait(store.fetch<ToursResponse>(u"/api/v1/tours"_s, u"tours"_s));
            QVERIFY(answered);
            QCOMPARE(answered->tours.size(), 3);
            server.stop();
        }
        // The service is out of reach in all three rows, so this fetch ends with a copy. An
        // outdated one would show in the count: one tour where two were written, or one where
        // three were answered.
        const auto fetched = wait(store.fetch<ToursResponse>(u"/api/v1/tours"_s, u"tours"_s));
        QVERIFY(fetched);
        QCOMPARE(fetched->tours.size(), tours);
        QVERIFY(store.offlineSince());
    }

    void offlineDaysOpenFromTheirCopiesAtOnce()
    {
        standin::Server server(u"core"_s);
        QVERIFY(server.start());
        serveTours({tour(u"a"_s, -1, 9)}, &server);
        AppStore store;
        signIn(store, &server);
        QTRY_VERIFY(store.day().has_value());
        const QString today = store.day()->date;
        // serveTours() gives a reply for today's sheet alone, so tomorrow's has to be added before
        // it can be opened and kept.
        server.setReply(u"GET"_s, u"/api/v1/tours/a/days/"_s + day(1),
                        standin::Reply{200, QJsonDocument(QJsonObject{{u"date"_s, day(1)}}).toJson()});
        store.setSelectedDate(day(1));
        QTRY_VERIFY(store.day() && store.day()->date == day(1));
        // Going back to today leaves tomorrow's sheet on disk and off the screen, so that its
        // return further down can be put down to the copy.
        store.setSelectedDate(today);
        QTRY_VERIFY(store.day() && store.day()->date == today);
        server.stop();
        wait(store.loadTours());
        QVERIFY(store.offlineSince());

        // A kept day shows in the same turn as its date, before its request has failed.
        store.setSelectedDate(day(1));
        // Checked without polling: the sheet has to be there when setSelectedDate() returns. The
        // failing request that follows must then neither take it away nor set an error.
        QVERIFY(store.day() && store.day()->date == day(1));
        QVERIFY(!store.dayError());
        wait(store.loadDay());
        QVERIFY(store.day() && store.day()->date == day(1));
        QVERIFY(store.offlineSince());
        QVERIFY(!store.dayError());

        // A day never kept still waits for its request, and says it could not be loaded.
        store.setSelectedDate(day(5));
        // There is no copy for this date, so the sheet of the date before must not stand in for
        // it. The error comes with the failed request, hence the polling.
        QVERIFY(!store.day());
        QTRY_VERIFY(store.dayError().has_value());
    }

    void badAnswersNeverOverwriteTheCache_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("malformed") << R"({"tours":[)"_ba;
        // The tour lacks its end date. The decoder has to refuse the whole answer; a list with a
        // half-filled tour would otherwise replace the good copy.
        QTest::newRow("missing key") << R"({"tours":[{"id":"x","name":"n","start_date":"2025-01-01"}]})"_ba;
        QTest::newRow("wrong type") << R"({"tours":{}})"_ba;
        QTest::newRow("empty") << QByteArray();
    }
    void badAnswersNeverOverwriteTheCache()
    {
        QFETCH(QByteArray, body);
        serveTours({tour(u"a"_s, 5, 9)});
        AppStore store;
        signIn(store);
        QFile f(Cache::file(u"tours"_s));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bytes are taken before the bad answer and compared with the file afterwards, so that
        // even a rewrite with equal meaning would show.
        const QByteArray good = f.readAll();
        f.close();

        m_server.setReply(u"GET"_s, u"/api/v1/tours"_s, standin::Reply{200, body});
        wait(store.loadTours());
        // The tour from the sign-in stays on screen beside the error message; the bad answer does
        // not empty the list.
        QCOMPARE(store.tours().size(), 1);
        QVERIFY(store.banner().has_value() && !store.banner()->isEmpty());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), good);
    }

    void staleAnswersAreCachedButNotShown()
    {
        serveTours({tour(u"a"_s, 5, 9), tour(u"b"_s, 12, 19)});
        AppStore store;
        signIn(store);
        // The date day(7) marks this as the late answer of tour a, since the usual day list holds
        // day(0).
        standin::Reply slow{200, daysBody(day(7))};
        slow.delayMs = 400;
        m_server.setReply(u"GET"_s, u"/api/v1/tours/a/days"_s, slow);
        store.setSelectedTourID(u"a"_s);
        // Tour b may be chosen only once the request for a has arrived. Otherwise that request
        // might not have gone out at all, and no stale answer would come.
        QTRY_COMPARE(m_server.requests(u"GET"_s, u"/api/v1/tours/a/days"_s).size(), 1);
        store.setSelectedTourID(u"b"_s);
        QTRY_VERIFY(store.daysLoaded());
        // Longer than the 400 ms of the delayed answer, so it has come in by now and had its
        // chance to overwrite the days of tour b.
        QTest::qWait(600);
        QCOMPARE(store.selectedTourID(), std::optional<QString>(u"b"_s));
        QCOMPARE(store.days().size(), 1);
        QCOMPARE(store.days().first().date, day(0));
        // Kept under its own key for when tour a opens again offline.
        QTRY_VERIFY(QFile::exists(Cache::file(u"days-a"_s)));
        // The copy under the key of tour a has to hold day(7), the late answer, and not the day(0)
        // on screen for b. This is what keeps two tours' lists apart on disk.
        QCOMPARE(Json::decode<DaysResponse>([] {
                     QFile f(Cache::file(u"days-a"_s));
                     f.open(QIODevice::ReadOnly);
                     return f.readAll();
                 }()).days.first().date,
                 day(7));
    }

    // Signing in again while a tour is open and still loading: the loads of the session before
    // are dropped with it, so the new session asks again instead of leaving the tour empty.
    void signInAgainLoadsTheOpenTour()
    {
        serveTours({tour(u"a"_s, 5, 9)});
        AppStore store;
        signIn(store);
        standin::Reply slow{200, daysBody(day(7))};
        slow.delayMs = 400;
        m_server.setReply(u"GET"_s, u"/api/v1/tours/a/days"_s, slow);
        store.setSelectedTourID(u"a"_s);
        QTRY_COMPARE(m_server.requests(u"GET"_s, u"/api/v1/tours/a/days"_s).size(), 1);
        // Signed in again without a sign-out, while the day list of the first session is still on
        // its way.
        signIn(store);
        QTRY_VERIFY(store.daysLoaded());
        // One request from the session before and one from the new session. With just one, the new
        // session would have relied on a load that was dropped and the tour would stay empty.
        QCOMPARE(m_server.requests(u"GET"_s, u"/api/v1/tours/a/days"_s).size(), 2);
        QCOMPARE(store.days().size(), 1);
    }

    void staleDayIsCachedAndClearsTheOfflineLine()
    {
        serveTours({tour(u"a"_s, -1, 9)});
        AppStore store;
        signIn(store);
        QTRY_VERIFY(store.day().has_value());
        const QString other = day(1);
        const QString otherPath = u"/api/v1/tours/a/days/"_s + other;
        standin::Reply slow{200, QJsonDocument(QJsonObject{{u"date"_s, other}}).toJson()};
        slow.delayMs = 300;
        m_server.setReply(u"GET"_s, otherPath, slow);
        store.setSelectedDate(other);
        QTRY_COMPARE(m_server.requests(u"GET"_s, otherPath).size(), 1);
        // Back to today after the request for tomorrow has arrived and before its answer, which
        // takes 300 ms. That answer then belongs to a sheet no longer on screen.
        store.setSelectedDate(day(0));
        QTRY_VERIFY(store.day().has_value());
        // Set by hand after today's sheet is there, so that the late answer for tomorrow is what
        // has to clear it: it isn't shown, yet it proves that the service is within reach.
        store.setOfflineSince(QDateTime::currentDateTime().addDays(-1));
        QTRY_VERIFY(QFile::exists(Cache::file(u"day-a-"_s + other)));
        QCOMPARE(store.day()->date, day(0));
        QVERIFY(!store.offlineSince());
    }

    void offlineLineClearsAtTheNextAnswer()
    {
        serveTours({tour(u"a"_s, 5, 9)});
        AppStore store;
        signIn(store);
        store.setOfflineSince(QDateTime::currentDateTime().addDays(-1));
        QVERIFY(wait(store.fetch<TourAccess>(u"/api/v1/tours/a/access"_s)));
        QVERIFY(!store.offlineSince());
        store.setOfflineSince(QDateTime::currentDateTime().addDays(-1));
        m_server.setReply(u"POST"_s, u"/api/v1/ping"_s, standin::Reply{204, {}});
        // trySend() gives nothing on success. The word put in its place makes the comparison print
        // the service's message if the request fails.
        QCOMPARE(wait(store.trySend(u"/api/v1/ping"_s, u"POST"_s, QJsonObject{{u"x"_s, 1}})).value_or(u"sent"_s), u"sent"_s);
        QVERIFY(!store.offlineSince());
    }

    // Any request of any screen that the service answers ends the offline line; a failure, or
    // an answer from another server, does not.
    void offlineLineClearsAtAnyAnswer_data()
    {
        // The way the request is made, each of which takes its own path through the store or its
        // client.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("download") << u"download"_s << 200 << true;
        QTest::newRow("read of a screen's own") << u"direct"_s << 200 << true;
        QTest::newRow("write") << u"send"_s << 201 << true;
        QTest::newRow("refused download") << u"download"_s << 500 << false;
        QTest::newRow("refused read") << u"direct"_s << 404 << false;
        QTest::newRow("answer of another server") << u"elsewhere"_s << 200 << false;
    }
    void offlineLineClearsAtAnyAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(bool, cleared);
        standin::Server other(u"core"_s);
        QVERIFY(other.start());
        // Both servers get the same replies, so the row with another server's answer differs in
        // where the answer comes from and in nothing else.
        for (standin::Server *server : {&m_server, &other}) {
            server->setReply(u"GET"_s, u"/api/v1/ping"_s, standin::Reply{status, "{}"_ba});
            server->setReply(u"POST"_s, u"/api/v1/ping"_s, standin::Reply{status, "{}"_ba});
        }
        Settings::setValue(u"server"_s, m_server.baseUrl());
        AppStore store;
        const QDateTime kept = QDateTime::currentDateTime().addDays(-1);
        store.setOfflineSince(kept);
        if (kind == u"download"_s) {
            wait(store.downloadAndOpen(u"/api/v1/ping"_s, u"ping.csv"_s));
        } else if (kind == u"send"_s) {
            wait(store.trySend(u"/api/v1/ping"_s, u"POST"_s));
        } else {
            // Any answer the client hears, whatever asked for it.
            const QString path = kind == u"elsewhere"_s ? other.baseUrl() + u"/api/v1/ping"_s : u"/api/v1/ping"_s;
            try {
                // The probe asks the store's client directly and leaves out fetch() with its cache
                // and messages, so clearing the line has to hang on the client's answers. The
                // refused row throws, which the case ignores since it looks at the line alone.
                wait(APIProbe::data(*store.api(), path));
            } catch (const APIError &) {
            }
        }
        QCOMPARE(store.offlineSince().has_value(), !cleared);
        // The one ping, sent once (a request the test before sent as its store went may still
        // come in after this test began: only pings count).
        const auto pings = [](const standin::Server &server) {
            const QList<standin::Request> requests = server.requests();
            return std::count_if(requests.cbegin(), requests.cend(),
                                 [](const standin::Request &r) { return r.path == u"/api/v1/ping"_s; });
        };
        QCOMPARE(pings(m_server) + pings(other), 1);
    }

    void cachedToursShowAfterAFailingAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500") << 500 << R"({"error":"boom"})"_ba;
        QTest::newRow("garbage") << 200 << "<html>oops</html>"_ba;
    }
    void cachedToursShowAfterAFailingAnswer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        serveTours({tour(u"a"_s, 5, 9)});
        {
            // The first store lives in its own block and goes without a sign-out. Its token, user
            // and copy of the tours stay behind, and the second store starts from them as after a
            // restart.
            AppStore first;
            signIn(first);
            QTRY_VERIFY(QFile::exists(Cache::file(u"tours"_s)));
        }
        // Started again with the copy on disk and a service that fails.
        m_server.setReply(u"GET"_s, u"/api/v1/tours"_s, standin::Reply{status, body});
        AppStore store;
        QTRY_VERIFY(store.user());
        QTRY_VERIFY(!store.tours().isEmpty());
        QCOMPARE(store.tours().first().id, u"a"_s);
        QTRY_VERIFY(store.banner().has_value());
        QVERIFY(!store.banner()->isEmpty());
    }

    // A refresh the service answers with an error or garbage says what happened in the user's
    // words and marks what stays on screen as not current, with the time it was kept; the
    // mark goes when that read is answered again, and with the tour or the session.
    void aFailedRefreshMarksTheKeptCopy_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("banner");
        // The expected words follow the status: a bare 404 and one with an error code read the
        // same, for the code is not shown to the user. A "message" in the body is different and
        // shown as it stands, as the last row checks.
        const QString found = u"This isn't available from the server right now."_s;
        const QString later = u"Roadbrindle could not do this. Please try again later."_s;
        const QString unread = u"Could not read the answer from the server."_s;
        const QString tours = u"/api/v1/tours"_s;
        const QString days = u"/api/v1/tours/a/days"_s;
        const QString access = u"/api/v1/tours/a/access"_s;
        QTest::newRow("tours, 404 code") << tours << u"tours"_s << 404 << R"({"error":"not_found"})"_ba << found;
        QTest::newRow("tours, 404 bare") << tours << u"tours"_s << 404 << QByteArray() << found;
        QTest::newRow("tours, 500") << tours << u"tours"_s << 500 << R"({"error":"internal"})"_ba << later;
        QTest::newRow("tours, broken") << tours << u"tours"_s << 200 << R"({"tours":[)"_ba << unread;
        QTest::newRow("days, 404") << days << u"days-a"_s << 404 << R"({"error":"not_found"})"_ba << found;
        QTest::newRow("days, broken") << days << u"days-a"_s << 200 << "<html>"_ba << unread;
        QTest::newRow("rights, 500") << access << u"access-a"_s << 500 << QByteArray() << later;
        QTest::newRow("rights, 404") << access << u"access-a"_s << 404 << R"({"error":"not_found"})"_ba << found;
        QTest::newRow("the service's own words stay") << days << u"days-a"_s << 404 << R"({"message":"Tour closed by its owner."})"_ba
                                                      << u"Tour closed by its owner."_s;
    }
    void aFailedRefreshMarksTheKeptCopy()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, banner);
        AppStore store;
        openTourA(store);
        // The copy is needed before the failure, because the mark takes its time from this file.
        QTRY_VERIFY(QFile::exists(Cache::file(key)));
        QVERIFY(!store.notCurrentSince());
        QVERIFY(!m_server.requests(u"GET"_s, path).isEmpty());

        standin::Reply failing{status, body};
        m_server.setReply(u"GET"_s, path, failing);
        QSignalSpy marks(&store, &AppStore::notCurrentSinceChanged);
        // The refresh reads more than the one path that fails. The others are answered, and their
        // answers must not cover up the failure in the banner or take the mark away.
        wait(store.refresh(true));
        QCOMPARE(store.banner().value_or(QString()), banner);
        QVERIFY(store.notCurrentSince());
        // The mark tells when the copy was kept, not when the refresh failed. It is announced once
        // per failed refresh, as the next check counts.
        QCOMPARE(store.notCurrentSince()->toSecsSinceEpoch(), Cache::modificationTime(Cache::file(key)).toSecsSinceEpoch());
        QCOMPARE(marks.size(), 1);
        QVERIFY(!store.tours().isEmpty());
        // The error clears; the mark stays until the read is answered.
        store.setBanner(std::nullopt);
        wait(store.refresh(true));
        QVERIFY(store.notCurrentSince());
        // The failing reply is dropped and the good ones are set up again, so that the next
        // refresh answers the failed read.
        m_server.clearReplies();
        serveTours({tour(u"a"_s, 5, 9), tour(u"b"_s, 10, 12)});
        wait(store.refresh(true));
        QVERIFY(!store.notCurrentSince());

        // Marked again, then another tour opened: the mark was for the first one's copies.
        m_server.setReply(u"GET"_s, path, failing);
        wait(store.refresh(true));
        QVERIFY(store.notCurrentSince());
        m_server.clearReplies();
        serveTours({tour(u"a"_s, 5, 9), tour(u"b"_s, 10, 12)});
        store.setSelectedTourID(u"b"_s);
        // Checked as soon as the other tour is selected: the mark goes with the selection and does
        // not wait for the new tour's loads.
        QVERIFY(!store.notCurrentSince());

        // And signing out leaves no mark for the next user.
        store.setSelectedTourID(u"a"_s);
        // Days and rights of tour a have to be back before the failing reply is set. Otherwise the
        // opening itself would fail, and it would not be a refresh of something kept.
        QTRY_VERIFY(store.daysLoaded() && !store.days().isEmpty() && store.access());
        m_server.setReply(u"GET"_s, path, failing);
        wait(store.refresh(true));
        QVERIFY(store.notCurrentSince());
        store.logout();
        QVERIFY(!store.notCurrentSince());
    }

    // An answer kept only on screen (no copy on disk): a failed refresh marks it as not current
    // since it came, in the same words and place as a kept copy; a read never answered marks
    // nothing, another read's answer clears nothing, its own answer clears the mark, and the
    // tour or the session take the mark and what it remembered with them.
    void aFailedRefreshMarksAnAnswerKeptOnScreen_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("banner");
        QTest::newRow("404") << 404 << R"({"error":"not_found"})"_ba << u"This isn't available from the server right now."_s;
        QTest::newRow("500") << 500 << QByteArray() << u"Roadbrindle could not do this. Please try again later."_s;
        QTest::newRow("broken") << 200 << R"({"tours":[)"_ba << u"Could not read the answer from the server."_s;
    }
    void aFailedRefreshMarksAnAnswerKeptOnScreen()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, banner);
        AppStore store;
        openTourA(store);
        QVERIFY(!store.notCurrentSince());
        const QString path = u"/api/v1/tours/a/settings"_s, other = u"/api/v1/tours/a/other"_s;
        // The tour list merely serves as a body that decodes; what matters here is the key under
        // which the answer is remembered and not what the path would normally give.
        const standin::Reply good{200, toursBody({tour(u"a"_s, 5, 9)})};
        const standin::Reply failing{status, body};

        // Never answered: nothing of it shows, nothing is marked.
        m_server.setReply(u"GET"_s, path, failing);
        QVERIFY(!wait(store.fetchShown<ToursResponse>(path, u"settings-a"_s)));
        QVERIFY(!store.notCurrentSince());

        m_server.setReply(u"GET"_s, path, good);
        m_server.setReply(u"GET"_s, other, good);
        // The two times taken around the request frame the moment the answer came. There is no
        // file to compare with, so the mark is checked to lie between them.
        const QDateTime before = QDateTime::currentDateTime();
        QVERIFY(wait(store.fetchShown<ToursResponse>(path, u"settings-a"_s)));
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(!store.notCurrentSince());
        QVERIFY(!QFile::exists(Cache::file(u"settings-a"_s)));

        m_server.setReply(u"GET"_s, path, failing);
        store.setBanner(std::nullopt);
        // On a failure the caller gets nothing back, since no copy exists on disk. What the store
        // remembers is when the key was last answered, and that becomes the time of the mark.
        QVERIFY(!wait(store.fetchShown<ToursResponse>(path, u"settings-a"_s)));
        QCOMPARE(store.banner().value_or(QString()), banner);
        QVERIFY(store.notCurrentSince());
        QVERIFY(*store.notCurrentSince() >= before && *store.notCurrentSince() <= after);
        // Another read answered leaves the mark; this one answered again clears it.
        QVERIFY(wait(store.fetchShown<ToursResponse>(other, u"other-a"_s)));
        QVERIFY(store.notCurrentSince());
        m_server.setReply(u"GET"_s, path, good);
        QVERIFY(wait(store.fetchShown<ToursResponse>(path, u"settings-a"_s)));
        QVERIFY(!store.notCurrentSince());

        // Another tour: the answer of before is not this tour's, so its failure marks nothing.
        m_server.setReply(u"GET"_s, path, failing);
        // The key stays the same on purpose. If the remembered time outlived the change of tour,
        // the failure that follows would set a mark.
        store.setSelectedTourID(u"b"_s);
        QVERIFY(!wait(store.fetchShown<ToursResponse>(path, u"settings-a"_s)));
        QVERIFY(!store.notCurrentSince());

        // Marked, then signed out: no mark for the next user.
        store.setSelectedTourID(u"a"_s);
        QTRY_VERIFY(store.daysLoaded());
        // The change of tour has wiped what was remembered, so a fresh good answer is needed
        // before a failure can mark anything again.
        m_server.setReply(u"GET"_s, path, good);
        QVERIFY(wait(store.fetchShown<ToursResponse>(path, u"settings-a"_s)));
        m_server.setReply(u"GET"_s, path, failing);
        QVERIFY(!wait(store.fetchShown<ToursResponse>(path, u"settings-a"_s)));
        QVERIFY(store.notCurrentSince());
        store.logout();
        QVERIFY(!store.notCurrentSince());
    }

    void selectionObservers()
    {
        serveTours({tour(u"a"_s, 5, 9)});
        AppStore store;
        signIn(store);
        store.setSelectedTourID(u"a"_s);
        QTRY_VERIFY(store.daysLoaded());
        // The tour is remembered when it is selected, not at sign-out or exit, so a later start
        // can open it again.
        QCOMPARE(Settings::value(u"lastTour"_s).toString(), u"a"_s);
        m_server.clearRequests();
        store.setSelectedTourID(u"a"_s); // the same value: no reset, no load
        QVERIFY(store.daysLoaded());
        QTest::qWait(50);
        QVERIFY(m_server.requests().isEmpty());
        // Choosing a date is enough to load its sheet; nothing else in the case asks for it.
        store.setSelectedDate(day(0));
        QTRY_VERIFY(store.day().has_value());
    }

    void offDays()
    {
        serveTours({tour(u"a"_s, 5, 9)});
        // Four forms of the flag: missing, the text "YES", the number 0 and null. Just "YES"
        // counts as hidden, so three of the four days are visible until the setting is switched
        // on.
        const QByteArray days = R"({"days":[{"date":"2025-01-01"},{"date":"2025-01-02","hidden":"YES"},)"
                                R"({"date":"2025-01-03","hidden":0},{"date":"2025-01-04","hidden":null}]})";
        m_server.setReply(u"GET"_s, u"/api/v1/tours/a/days"_s, standin::Reply{200, days});
        AppStore store;
        signIn(store);
        store.setSelectedTourID(u"a"_s);
        QTRY_VERIFY(store.daysLoaded());
        QVERIFY(store.hideOffDays());
        QCOMPARE(store.visibleDays().size(), 3);
        store.setShowOffDays(true);
        QCOMPARE(store.visibleDays().size(), 4);
        QCOMPARE(Settings::value(u"showOffDays"_s).toBool(), true);
    }

    // A read's refusal is said over the screen that asked for it: not once the user has gone
    // to another section, area or tour while it was out, and withdrawn when the user leaves
    // the screen it is about. A message of the store's own stays.
    void aReadsRefusalStaysWithItsScreen_data()
    {
        QTest::addColumn<QString>("leave"); // how the user leaves: "", section, area, tour
        QTest::newRow("stays") << QString();
        QTest::newRow("another section") << u"section"_s;
        QTest::newRow("the inbox") << u"area"_s;
        QTest::newRow("another tour") << u"tour"_s;
    }

    void aReadsRefusalStaysWithItsScreen()
    {
        QFETCH(QString, leave);
        serveTours({tour(u"a"_s, 5, 9), tour(u"b"_s, 10, 12)});
        const QString path = u"/api/v1/tours/a/merch"_s;
        const QByteArray refusal = R"({"message":"This tour has no merch."})";
        // The refusal takes 300 ms, which leaves time to go elsewhere while the read is out.
        m_server.setReply(u"GET"_s, path, standin::Reply{404, refusal, "application/json", 300});
        AppStore store;
        signIn(store);
        store.setSelectedTourID(u"a"_s);
        store.setSection(TourSection::merch);
        QTRY_VERIFY(store.daysLoaded());
        // Used twice, once before the refusal has come and once after it. In the row that stays it
        // does nothing, so the same steps also show that the message appears and remains.
        const auto goElsewhere = [&] {
            if (leave == u"section")
                store.setSection(TourSection::days);
            else if (leave == u"area")
                store.setAppArea(AppArea::inbox);
            else if (leave == u"tour")
                store.setSelectedTourID(u"b"_s);
        };

        // Left while the read is out: nothing is said.
        auto read = store.fetch<ToursResponse>(path);
        goElsewhere();
        QVERIFY(!test::await(std::move(read)));
        QCOMPARE(store.banner(), leave.isEmpty() ? std::optional(u"This tour has no merch."_s) : std::nullopt);

        // Said over its screen, then left: it goes with the screen.
        store.setBanner(std::nullopt);
        // Undoes whichever way the row has left, so that the second half begins on the merch
        // screen of tour a in all of them.
        store.setSelectedTourID(u"a"_s);
        store.setAppArea(std::nullopt);
        store.setSection(TourSection::merch);
        QVERIFY(!test::await(store.fetch<ToursResponse>(path)));
        QCOMPARE(store.banner(), std::optional(u"This tour has no merch."_s));
        goElsewhere();
        QCOMPARE(store.banner(), leave.isEmpty() ? std::optional(u"This tour has no merch."_s) : std::nullopt);

        // The store's own message is no read's: it stays.
        store.setBanner(u"No tour today"_s);
        store.setSection(TourSection::crew);
        QCOMPARE(store.banner(), std::optional(u"No tour today"_s));
    }

    void rights()
    {
        AppStore store;
        // Without rights read for a tour, nothing is allowed.
        QVERIFY(!store.can(u"schedule"_s));
        TourAccess access = Json::decode<TourAccess>(accessBody);
        store.setAccess(access);
        QVERIFY(store.can(u"schedule"_s));
        QVERIFY(!store.can(u"money"_s));
        // The names of rights are compared with their case, so a capital letter makes another
        // right.
        QVERIFY(!store.can(u"Schedule"_s));
        // With editing on, "money" is granted although the list of rights doesn't name it. The
        // changed copy counts once it has been handed to the store again.
        access.edit = true;
        store.setAccess(access);
        QVERIFY(store.can(u"money"_s));
    }

    void goToToday()
    {
        serveTours({tour(u"a"_s, 5, 9), tour(u"b"_s, 12, 19)});
        AppStore store;
        signIn(store);
        store.goToToday();
        QCOMPARE(store.banner(), std::optional<QString>(u"No tour today"_s));
        QVERIFY(!store.selectedTourID());

        // A copy, so that it stays valid whatever the store does to its list while other tours are
        // selected.
        const Tour later = store.tours().first();
        // The start is another tour that already stands on today. Going to today has to switch the
        // tour and load its sheet, even though the date ends up as it was.
        store.setSelectedTourID(u"other"_s);
        store.setSelectedDate(day(0));
        store.goToToday(later); // a given tour is opened on today whatever its dates
        QCOMPARE(store.selectedTourID(), std::optional<QString>(u"a"_s));
        QCOMPARE(store.selectedDate(), std::optional<QString>(day(0)));
        QTRY_VERIFY(store.day().has_value());
    }

    // --- Web pages and documents ----------------------------------------------------------

    void daySheetDownload()
    {
        // The slash in the name has to become a hyphen in the file's name, or it would be read as
        // a folder.
        serveTours({tour(u"a"_s, -1, 1, u"Spring/Summer"_s)});
        AppStore store;
        signIn(store);
        QTRY_VERIFY(store.day().has_value());
        const QString path = u"/t/a/day/"_s + day(0) + u"/sheet.pdf"_s;
        m_server.setReply(u"GET"_s, path, standin::Reply{200, "%PDF-1.4 demo"_ba, "application/pdf"});
        // A file of the user's under that name stays as it is; each opening takes the next
        // free name in the downloads folder.
        const QString base = Cache::downloads() + u"/Day Sheet Spring-Summer "_s + day(0);
        // writeAtomically() gives nothing back on success, hence the negation.
        QVERIFY(!Cache::writeAtomically(base + u".pdf"_s, "mine"_ba));
        wait(store.openDaySheet());
        wait(store.openDaySheet());
        auto read = [](const QString &name) {
            QFile in(name);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        };
        QCOMPARE(read(base + u".pdf"_s), "mine"_ba);
        QCOMPARE(read(base + u" 2.pdf"_s), "%PDF-1.4 demo"_ba);
        QCOMPARE(read(base + u" 3.pdf"_s), "%PDF-1.4 demo"_ba);
        // Nothing half-written or temporary is left beside them, and nothing is executable.
        const QStringList names{QFileInfo(base + u" 2.pdf"_s).fileName(), QFileInfo(base + u" 3.pdf"_s).fileName(),
                                QFileInfo(base + u".pdf"_s).fileName()};
        // Hidden files are listed too, so a temporary file with a leading dot would show. The
        // order of the names is the sorted one, where the blank before a number comes ahead of the
        // dot.
        QCOMPARE(QDir(Cache::downloads()).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
        for (const QString &name : names)
            QVERIFY(!(QFile::permissions(Cache::downloads() + u'/' + name) & (QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther)));
        QCOMPARE(m_opened.size(), 2);
        QCOMPARE(m_opened.first().first, QUrl::fromLocalFile(base + u" 2.pdf"_s));
        QCOMPARE(m_opened.last().first, QUrl::fromLocalFile(base + u" 3.pdf"_s));
        // The status line says where the last one went.
        QVERIFY(base.startsWith(QDir::homePath() + u'/'));
        QCOMPARE(store.banner(), std::optional(u"Saved to ~/"_s + QDir::home().relativeFilePath(base + u" 3.pdf"_s)));
        // The sheet lies outside the API's paths but still needs the session, so the token has to
        // go with it.
        QCOMPARE(m_server.requests(u"GET"_s, path).first().header(u"authorization"_s).startsWith(u"Bearer "_s), true);

        // Signing out leaves the downloads folder alone.
        store.logout();
        QCOMPARE(QDir(Cache::downloads()).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
    }

    // A request still out when its store goes away (its window closed) never resumes the code
    // that awaits it: that code would go on with the store that is gone. The same request with
    // the store still there does.
    void aGoneStoreEndsItsRequests_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("storeGone");
        for (const QString &kind : {u"read"_s, u"write"_s, u"send"_s, u"download"_s}) {
            QTest::newRow(qPrintable(kind + u", store gone"_s)) << kind << true;
            QTest::newRow(qPrintable(kind + u", store there"_s)) << kind << false;
        }
    }
    void aGoneStoreEndsItsRequests()
    {
        QFETCH(QString, kind);
        QFETCH(bool, storeGone);
        serveTours({});
        // Held by pointer so that the store can go in the middle of the case, while its request is
        // out.
        auto store = std::make_unique<AppStore>();
        signIn(*store);
        standin::Reply slow{200, toursBody({tour(u"late"_s, -1, 1)})};
        slow.delayMs = 300;
        m_server.setReply(u"GET"_s, u"/api/v1/slow"_s, slow);
        m_server.setReply(u"POST"_s, u"/api/v1/slow"_s, slow);
        bool wentOn = false;
        // The task begins to run when it is called, so the request is made here and not at some
        // later await. The flag is declared before it and so outlives the coroutine that writes to
        // it.
        QCoro::Task<> screen = kind == u"read"_s
            ? thenGoOn(store->fetch<ToursResponse>(u"/api/v1/slow"_s, u"slow"_s), &wentOn)
            : kind == u"write"_s ? thenGoOn(store->write<ToursResponse>(u"/api/v1/slow"_s, u"POST"_s), &wentOn)
            : kind == u"send"_s  ? thenGoOn(store->trySend(u"/api/v1/slow"_s, u"POST"_s), &wentOn)
                                 : thenGoOn(store->download(u"/api/v1/slow"_s, Cache::downloads() + u"/slow.json"_s), &wentOn);
        QTest::qWait(50);
        if (storeGone)
            store.reset();
        // The answer takes 300 ms, so after 600 it would have resumed the waiting code if anything
        // still could.
        QTest::qWait(600);
        QCOMPARE(wentOn, !storeGone);
        // The request has to have arrived once, even with the store gone. Without this, a flag
        // that stayed false could just mean that nothing was ever sent.
        QTRY_COMPARE(m_server.requests(kind == u"read"_s || kind == u"download"_s ? u"GET"_s : u"POST"_s, u"/api/v1/slow"_s).size(), 1);
    }

    void runnableDocumentsAreShownNotOpened()
    {
        serveTours({});
        AppStore store;
        signIn(store);
        m_server.setReply(u"GET"_s, u"/files/x"_s, standin::Reply{200, "#!/bin/sh\necho hi\n"_ba, "text/plain"});
        const auto saved = wait(store.downloadAndOpen(u"/files/x"_s, u"../run me.desktop"_s));
        QVERIFY(saved);
        // The dots at the front are dropped and the slash becomes a hyphen, so a name with a path
        // in it stays a plain file in the downloads folder instead of climbing out of it.
        QCOMPARE(QFileInfo(*saved).fileName(), u"-run me.desktop"_s);
        // Saved without the right to run for anybody, the owner included, even though the content
        // is a script.
        QVERIFY(!(QFile::permissions(*saved) & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)));
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(m_opened.first().second); // shown in its folder
    }

    // Which downloads open with their application: documents by the type their name gives;
    // everything else, whatever an uploader named it, is only shown in the file manager.
    void documentsOpenByTheirType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("opened");
        const QByteArray text = "Soundcheck 16:00\n";
        QTest::newRow("pdf") << u"Contract.pdf"_s << "%PDF-1.4\n"_ba << true;
        // The suffix counts whatever its case.
        QTest::newRow("photo") << u"receipt.JPG"_s << "\xFF\xD8\xFF\xE0"_ba << true;
        QTest::newRow("png") << u"Stage plot.png"_s << "\x89PNG\r\n\x1A\n"_ba << true;
        QTest::newRow("word") << u"Rider.docx"_s << "PK\x03\x04"_ba << true;
        QTest::newRow("spreadsheet") << u"Budget.xlsx"_s << "PK\x03\x04"_ba << true;
        // The content is plain text and the file still opens as a spreadsheet: the name decides,
        // and what is inside is not looked at.
        QTest::newRow("old spreadsheet") << u"Budget.xls"_s << text << true;
        QTest::newRow("open document") << u"Plot.odg"_s << "PK\x03\x04"_ba << true;
        QTest::newRow("csv") << u"invoices.csv"_s << text << true;
        QTest::newRow("plain text") << u"Notes.txt"_s << text << true;
        QTest::newRow("zip") << u"receipts.zip"_s << "PK\x03\x04"_ba << true;
        QTest::newRow("web page") << u"rider.html"_s << "<html></html>"_ba << false;
        QTest::newRow("vector image") << u"logo.svg"_s << "<svg/>"_ba << false;
        QTest::newRow("java launch file") << u"stage.jnlp"_s << text << false;
        QTest::newRow("python for windows") << u"tool.pyw"_s << text << false;
        // The same first bytes as the document without macros, but another suffix: types that can
        // carry code are left out.
        QTest::newRow("word with macros") << u"Rider.docm"_s << "PK\x03\x04"_ba << false;
        QTest::newRow("excel with macros") << u"Budget.xlsm"_s << "PK\x03\x04"_ba << false;
        QTest::newRow("html application") << u"setup.hta"_s << text << false;
        QTest::newRow("flatpak repository") << u"apps.flatpakrepo"_s << text << false;
        QTest::newRow("disk image") << u"backup.iso"_s << text << false;
        QTest::newRow("script") << u"run.sh"_s << text << false;
        QTest::newRow("launcher") << u"Rider.desktop"_s << text << false;
        QTest::newRow("java archive") << u"tool.jar"_s << "PK\x03\x04"_ba << false;
        // The same text as in Notes.txt, but with no suffix to give a type, so the file is shown
        // and not opened.
        QTest::newRow("no suffix") << u"Contract"_s << text << false;
    }
    void documentsOpenByTheirType()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, opened);
        Settings::setValue(u"server"_s, m_server.baseUrl());
        AppStore store;
        // One general content type for all the rows, so the type the service states can't be what
        // tells them apart.
        m_server.setReply(u"GET"_s, u"/files/x"_s, standin::Reply{200, content, "application/octet-stream"});
        const auto saved = wait(store.downloadAndOpen(u"/files/x"_s, name));
        QVERIFY(saved);
        QCOMPARE(QFileInfo(*saved).fileName(), name);
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first().first, QUrl::fromLocalFile(*saved));
        QCOMPARE(m_opened.first().second, !opened); // else shown in its folder
    }

    void downloadFailureGoesToBanner()
    {
        serveTours({});
        AppStore store;
        signIn(store);
        m_server.setReply(u"GET"_s, u"/files/x"_s, standin::Reply{404, R"({"message":"File is gone"})"_ba});
        QCOMPARE(wait(store.downloadAndOpen(u"/files/x"_s, u"x.pdf"_s)), std::nullopt);
        QCOMPARE(store.banner(), std::optional<QString>(u"File is gone"_s));
        QVERIFY(m_opened.isEmpty());
    }

    void nothingToOpenWithIsSaid()
    {
        serveTours({});
        AppStore store;
        signIn(store);
        // A static switch, so it is set back further down, before the last check, which may leave
        // the case early.
        Desktop::setNothingOpensForTesting(true);
        m_server.setReply(u"GET"_s, u"/files/x"_s, standin::Reply{200, "%PDF-1.4"_ba, "application/pdf"});
        const auto saved = wait(store.downloadAndOpen(u"/files/x"_s, u"x.pdf"_s));
        // The download itself worked, so its path is returned even though nothing could open the
        // file.
        QVERIFY(saved);
        // Where it was saved, so that the user can open it another way.
        QCOMPARE(store.banner(), std::optional(u"Could not open the file. Saved to ~/"_s + QDir::home().relativeFilePath(*saved)));
        store.setBanner(std::nullopt);
        store.openInBrowser();
        Desktop::setNothingOpensForTesting(false);
        QCOMPARE(store.banner(), std::optional<QString>(u"Could not open the web page."_s));
    }

    void openInBrowser()
    {
        AppStore store;
        // The address is stored after the store was built, and the pages opened still go there, so
        // it is read when a page is opened. Its path is dropped: the first page has the path of
        // the root and the last one has no prefix.
        Settings::setValue(u"server"_s, m_server.baseUrl() + u"/prefix/"_s);
        store.openInBrowser();
        store.setSelectedTourID(u"a b"_s);
        store.openInBrowser();
        store.setSelectedDate(u"2025-03-07"_s);
        store.openInBrowser();
        store.openWeb(u"/password/forgot"_s);
        QCOMPARE(m_opened.size(), 4);
        const QString base = store.api()->base().toString(QUrl::RemovePath);
        QCOMPARE(m_opened[0].first.path(), u"/"_s);
        // Everything after the third slash, which leaves scheme and host out of the comparison.
        // The blank in the tour's id has to be encoded here.
        QCOMPARE(m_opened[1].first.toString(QUrl::FullyEncoded).section(u'/', 3), u"t/a%20b"_s);
        QCOMPARE(m_opened[2].first.toString(QUrl::FullyEncoded).section(u'/', 3), u"t/a%20b/day/2025-03-07"_s);
        QCOMPARE(m_opened[3].first.toString(), m_server.baseUrl() + u"/password/forgot"_s);
        Q_UNUSED(base);
    }

    void quickAdd()
    {
        serveTours({tour(u"a"_s, -1, 1)});
        AppStore store;
        QCOMPARE(wait(store.quickAdd(u"x"_s)), std::nullopt); // no day: nothing sent
        signIn(store);
        QTRY_VERIFY(store.day().has_value());
        // From here on, requests are counted afresh, so the one read of today's sheet found below
        // must be the reload after adding and not the load from the sign-in.
        m_server.clearRequests();
        const QString path = u"/api/v1/tours/a/days/"_s + day(0) + u"/events"_s;
        m_server.setReply(u"POST"_s, path, standin::Reply{201, R"({"id":"e1"})"_ba});
        QCOMPARE(wait(store.quickAdd(u"Soundcheck 15:00"_s)), std::nullopt);
        const auto posts = m_server.requests(u"POST"_s, path);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().json(), (QJsonObject{{u"quick"_s, u"Soundcheck 15:00"_s}}));
        QCOMPARE(m_server.requests(u"GET"_s, u"/api/v1/tours/a/days/"_s + day(0)).size(), 1); // reloaded

        m_server.setReply(u"POST"_s, path, standin::Reply{401, {}});
        // Both things happen on a 401: the message goes back to the caller, who can show it beside
        // the input, and the session ends.
        QCOMPARE(wait(store.quickAdd(u"x"_s)), std::optional<QString>(u"Please sign in again."_s));
        QVERIFY(!store.user());
    }

    void trySendReturnsMessages()
    {
        serveTours({});
        AppStore store;
        signIn(store);
        m_server.setReply(u"PATCH"_s, u"/api/v1/probe"_s, standin::Reply{403, {}});
        QCOMPARE(wait(store.trySend(u"/api/v1/probe"_s, u"PATCH"_s, QJsonObject{})),
                 std::optional<QString>(u"You don't have access to this."_s));
        // The message is returned and not put in the banner as well, or the user would read it
        // twice.
        QVERIFY(!store.banner());
        // A body in a successful answer is of no interest to trySend(): it still counts as sent
        // and gives nothing back.
        m_server.setReply(u"PATCH"_s, u"/api/v1/probe"_s, standin::Reply{200, "{\"x\":1}"_ba});
        QCOMPARE(wait(store.trySend(u"/api/v1/probe"_s, u"PATCH"_s, QJsonObject{})), std::nullopt);
    }
};

// Runs the cases with an event loop but no display, so they also work on a machine without a
// screen. The class with Q_OBJECT stands in this source file, so its generated code has to be
// included after it.
QTEST_GUILESS_MAIN(AppStoreTest)
#include "tst_appstore.moc"
