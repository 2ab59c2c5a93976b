// The update check: the version order, the feed's strict reading, what a manual and an
// automatic check show, which download address is offered, and the daily gate.
#include "ShellTest.h"

#include "app/AppTexts.h"
#include "app/Updater.h"
#include "core/AppInfo.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "support/AllTexts.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

using namespace Qt::StringLiterals;
using namespace ShellTest;

namespace {

// The one path these tests stub through serveFeed and count requests on, so a changed feed address
// needs editing only here.
const QString feed = u"/download/linux/latest.json"_s;

} // namespace

// QtTest runs init before each test function and before each data row, so rows share no alerts,
// opened addresses or canned replies. The server, the presenter and the desktop hook are set up
// once and last for the whole run.
class UpdaterTest : public QObject {
    Q_OBJECT

private:
    standin::Server m_server{u"core"_s};
    // Filled by the presenter from initTestCase, in the order shown; init empties it, so a size of
    // 1 means one alert in this row.
    QList<Updater::Alert> m_alerts;
    // The answer the presenter gives, as an index into the alert's buttons: 0 takes the first one
    // ("Download update" or "OK"), 1 takes "Later".
    int m_choice = 0;
    // Addresses that reach the desktop hook. An empty list is the proof that no download was
    // opened.
    QList<QUrl> m_opened;

    void serveFeed(const QByteArray &body, int status = 200)
    {
        // A second call within a test replaces the first reply, which feedRequestIsTheLinuxOne and
        // germanTexts use to change the feed between two checks.
        m_server.setReply(u"GET"_s, feed, standin::Reply{status, body});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        Areas::provideTexts();
        // Answers at once with m_choice, so a check can finish without anybody clicking. A test
        // that takes this presenter out has to put it back, because this function runs only once.
        Updater::setPresenterForTesting([this](const Updater::Alert &alert) {
            m_alerts.append(alert);
            return m_choice;
        });
        Desktop::setHookForTesting([this](const QUrl &url, bool) { m_opened.append(url); });
    }

    void init()
    {
        resetEverything(m_server);
        m_server.clearReplies();
        m_server.clearRequests();
        m_alerts.clear();
        m_opened.clear();
        m_choice = 0;
        // The expected messages are English, so the system language is pinned rather than taken
        // from the machine. germanTexts overrides it through the language setting.
        L10n::setSystemLanguagesForTesting(QStringList{u"en-GB"_s});
    }

    void versionOrder_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("build"); // "-" for none
        QTest::addColumn<QString>("ownVersion");
        QTest::addColumn<QString>("ownBuild");
        QTest::addColumn<bool>("newer");
        QTest::newRow("1.10 after 1.9") << u"1.10"_s << u"-"_s << u"1.9"_s << u"0"_s << true;
        QTest::newRow("1.9 before 1.10") << u"1.9"_s << u"-"_s << u"1.10"_s << u"0"_s << false;
        // The version decides before the build: 1.2.0 beats 1.2 although build 1 is lower than
        // build 50. The next row is the mirror image, where build 99 does not help 1.2.
        QTest::newRow("1.2.0 after 1.2") << u"1.2.0"_s << u"1"_s << u"1.2"_s << u"50"_s << true;
        QTest::newRow("1.2 not after 1.2.0") << u"1.2"_s << u"99"_s << u"1.2.0"_s << u"1"_s << false;
        // Builds compare by value too; as plain text "10" would sort before "9".
        QTest::newRow("same version, build 10 after 9") << u"2.0"_s << u"10"_s << u"2.0"_s << u"9"_s << true;
        QTest::newRow("same version, same build") << u"2.0"_s << u"9"_s << u"2.0"_s << u"9"_s << false;
        QTest::newRow("same version, lower build") << u"2.0"_s << u"8"_s << u"2.0"_s << u"9"_s << false;
        // With equal versions a feed that names no build gives no reason to update, so the answer
        // is no.
        QTest::newRow("same version, no build") << u"2.0"_s << u"-"_s << u"2.0"_s << u"9"_s << false;
        QTest::newRow("own build missing counts 0") << u"2.0"_s << u"1"_s << u"2.0"_s << u"0"_s << true;
        QTest::newRow("older version, higher build") << u"1.0"_s << u"500"_s << u"2.0"_s << u"1"_s << false;
        // 02 and 2 are the same number, so the versions tie, and without a build in the feed a tie
        // is not newer.
        QTest::newRow("leading zeros compare by value") << u"1.02"_s << u"-"_s << u"1.2"_s << u"0"_s << false;
        // These digit runs are too large for a signed 64-bit integer and differ only in the last
        // digit. Converting them to an integer or a double would overflow or round the difference
        // away.
        QTest::newRow("long digit runs") << u"1.100000000000000000001"_s << u"-"_s << u"1.100000000000000000000"_s << u"0"_s << true;
        // A digit sorts before a letter by character code, so "0.1" ranks below "dev" and is not
        // offered to such a build.
        QTest::newRow("against dev") << u"0.1"_s << u"-"_s << u"dev"_s << u"0"_s << false;
        QTest::newRow("equal text, equal build") << u"0.1.0"_s << u"0"_s << u"0.1.0"_s << u"0"_s << false;
    }

    void versionOrder()
    {
        QFETCH(QString, version);
        QFETCH(QString, build);
        QFETCH(QString, ownVersion);
        QFETCH(QString, ownBuild);
        QFETCH(bool, newer);
        Updater::Latest latest;
        latest.version = version;
        // For "-" the field stays unset, which is a different case from a feed that says build
        // "0".
        if (build != u"-"_s)
            latest.build = build;
        QCOMPARE(Updater::isNewer(latest, ownVersion, ownBuild), newer);
    }

    void numericComparison_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("equal") << u"1.2.3"_s << u"1.2.3"_s << 0;
        QTest::newRow("digits by value") << u"10"_s << u"9"_s << 1;
        // When one text runs out first, the shorter is smaller; this is what puts 1.2 before 1.2.0
        // in versionOrder.
        QTest::newRow("prefix is smaller") << u"1.2"_s << u"1.2.0"_s << -1;
        QTest::newRow("letters by code") << u"1.2a"_s << u"1.2b"_s << -1;
        QTest::newRow("zeros") << u"007"_s << u"7"_s << 0;
        QTest::newRow("empty") << QString() << u"1"_s << -1;
    }

    void numericComparison()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(Updater::compareNumeric(a, b), order);
        // Swapping the arguments must flip the sign. Both comparisons are exact, so the result has
        // to be -1, 0 or 1 and not just some negative or positive number.
        QCOMPARE(Updater::compareNumeric(b, a), -order);
    }

    void feedDecoding_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("decodes");
        // The unknown key "extra" is ignored, so the feed can gain fields without breaking clients
        // that read it this way.
        QTest::newRow("full") << "{\"version\":\"9.0\",\"build\":\"3\",\"notes\":\"New\",\"downloads\":{\"intel\":\"https://x/a\"},\"extra\":1}"_ba << true;
        // A missing version is no decoding error. The check itself turns it down later, as the
        // "feed without version" row of manualCheck shows.
        QTest::newRow("empty object") << "{}"_ba << true;
        QTest::newRow("number for version") << R"({"version":9})"_ba << false;
        QTest::newRow("number in downloads") << R"({"version":"9","downloads":{"intel":5}})"_ba << false;
        // Null is refused as a value inside downloads, while a null version further down counts as
        // absent and decodes.
        QTest::newRow("null in downloads") << R"({"version":"9","downloads":{"intel":null}})"_ba << false;
        QTest::newRow("downloads not an object") << "{\"version\":\"9\",\"downloads\":[\"https://x\"]}"_ba << false;
        QTest::newRow("null version is absent") << R"({"version":null})"_ba << true;
        QTest::newRow("an array") << "[]"_ba << false;
        QTest::newRow("not json") << "<html>"_ba << false;
    }

    void feedDecoding()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, decodes);
        bool ok = true;
        try {
            // Only the decode error counts as a refusal; an exception of another type is not
            // caught here and does not pass for one.
            Json::decode<Updater::Latest>(body);
        } catch (const Json::DecodeError &) {
            ok = false;
        }
        QCOMPARE(ok, decodes);
    }

    void manualCheck_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("buttons");
        // Taken from the running build, so the "up to date" row stays right when the version
        // changes. That feed has no build, and an equal version without one is not newer.
        const QString own = AppInfo::version();
        QTest::newRow("up to date") << 200 << QJsonDocument(QJsonObject{{u"version"_s, own}}).toJson()
                                    << u"Roadbrindle is up to date."_s << QStringList{u"OK"_s};
        QTest::newRow("newer with intel address") << 200 << "{\"version\":\"99.0\",\"notes\":\"Fixes\",\"downloads\":{\"intel\":\"https://example.com/rb.dmg\"}}"_ba
                                                  << u"Roadbrindle 99.0 is available."_s << QStringList{u"Download update"_s, u"Later"_s};
        // With no intel address the universal one is enough for the download button.
        QTest::newRow("newer with universal only") << 200 << "{\"version\":\"99.0\",\"downloads\":{\"universal\":\"https://example.com/u.dmg\"}}"_ba
                                                   << u"Roadbrindle 99.0 is available."_s << QStringList{u"Download update"_s, u"Later"_s};
        // The release is still announced when there is nothing to download, but with "OK" alone.
        // The two rows after this expect the same for a file: address and for plain http to
        // example.com.
        QTest::newRow("newer without address") << 200 << R"({"version":"99.0","downloads":{}})"_ba
                                               << u"Roadbrindle 99.0 is available."_s << QStringList{u"OK"_s};
        QTest::newRow("newer with an unsafe address") << 200 << "{\"version\":\"99.0\",\"downloads\":{\"intel\":\"file:///bin/sh\"}}"_ba
                                                      << u"Roadbrindle 99.0 is available."_s << QStringList{u"OK"_s};
        QTest::newRow("newer with plain http elsewhere") << 200 << "{\"version\":\"99.0\",\"downloads\":{\"intel\":\"http://example.com/rb\"}}"_ba
                                                         << u"Roadbrindle 99.0 is available."_s << QStringList{u"OK"_s};
        // Three different failures, a feed without a version, one that does not decode and a 404,
        // end in the same message.
        QTest::newRow("feed without version") << 200 << R"({"notes":"x"})"_ba << u"Could not check for updates."_s << QStringList{u"OK"_s};
        QTest::newRow("broken feed") << 200 << R"({"version":1})"_ba << u"Could not check for updates."_s << QStringList{u"OK"_s};
        QTest::newRow("not found") << 404 << R"({"error":"not_found"})"_ba << u"Could not check for updates."_s << QStringList{u"OK"_s};
    }

    void manualCheck()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(QStringList, buttons);
        AppStore store;
        serveFeed(body, status);
        // Index 1 keeps the download button unpressed, which is why m_opened must stay empty in
        // all rows, including those with a download address.
        m_choice = 1; // "Later" where there is a choice
        wait(Updater::shared().check(store, true));
        QCOMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts.first().message, message);
        QCOMPARE(m_alerts.first().buttons, buttons);
        QCOMPARE(m_server.requests(u"GET"_s, feed).size(), 1);
        QVERIFY(m_opened.isEmpty());
        // Two buttons appear only in the rows with a usable address, and these also expect the
        // release to be kept in available().
        if (buttons.size() == 2) {
            QVERIFY(Updater::shared().available());
            QCOMPARE(*Updater::shared().available()->version, u"99.0"_s);
        }
    }

    void downloadOpensTheAddress()
    {
        AppStore store;
        // Both addresses are given, so the test shows that intel is preferred to universal
        // whatever their order in the feed.
        serveFeed("{\"version\":\"99.1\",\"notes\":\"Notes here\",\"downloads\":{\"universal\":\"https://example.com/u.dmg\",\"intel\":\"https://example.com/i.dmg\"}}"_ba);
        m_choice = 0;
        wait(Updater::shared().check(store, false)); // an automatic check shows a newer release too
        QCOMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts.first().info, u"Notes here"_s);
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first(), QUrl(u"https://example.com/i.dmg"_s));

        m_choice = 1; // "Later"
        m_opened.clear();
        // The same feed again, now answered with "Later": the alert may show, but nothing may
        // open.
        wait(Updater::shared().check(store, true));
        QVERIFY(m_opened.isEmpty());
    }

    void automaticCheckIsSilent_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("up to date") << 200 << QJsonDocument(QJsonObject{{u"version"_s, AppInfo::version()}}).toJson();
        // Version and build both equal the installed ones; the build comparison must say "not
        // newer" for a tie, or each automatic check would announce the running release.
        QTest::newRow("the installed build") << 200
            << QJsonDocument(QJsonObject{{u"version"_s, AppInfo::version()}, {u"build"_s, AppInfo::build()}}).toJson();
        QTest::newRow("no version") << 200 << "{}"_ba;
        QTest::newRow("not found") << 404 << R"({"error":"not_found"})"_ba;
    }

    void automaticCheckIsSilent()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        AppStore store;
        // Signed in first, so that the check on store.user() below can show that a failed check,
        // such as the 404, leaves the session alone.
        QVERIFY(signIn(store, m_server));
        serveFeed(body, status);
        wait(Updater::shared().check(store, false));
        QVERIFY(m_alerts.isEmpty());
        QVERIFY(store.user()); // still signed in
        QVERIFY(!store.banner());
    }

    // The feed is asked for through the store's request road: the Linux release, the client's
    // Linux name in the user agent, the session's token; and a 401 ends the session there as
    // for every other request, without an alert of the check's own.
    void feedRequestIsTheLinuxOne()
    {
        AppStore store;
        // The session supplies the token; the Authorization header is checked below.
        QVERIFY(signIn(store, m_server));
        serveFeed(QJsonDocument(QJsonObject{{u"version"_s, AppInfo::version()}}).toJson());
        wait(Updater::shared().check(store, false));
        const QList<standin::Request> asked = m_server.requests(u"GET"_s, feed);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().header(u"user-agent"_s), u"RoadbrindleLinux/"_s + AppInfo::version());
        QVERIFY(asked.first().header(u"authorization"_s).startsWith(u"Bearer "_s));
        QVERIFY(m_server.requests(u"GET"_s, u"/download/mac/latest.json"_s).isEmpty());

        serveFeed(R"({"error":"unauthorized"})"_ba, 401);
        wait(Updater::shared().check(store, false));
        QVERIFY(m_alerts.isEmpty());
        QVERIFY(!store.user());
    }

    // The feed's texts show as they are: markup stays text, and no link in them is live.
    void feedTextsArePlain()
    {
        AppStore store;
        const QString notes = u"<b>Bold</b> <a href='file:///etc/passwd'>click</a>"_s;
        serveFeed(QJsonDocument(QJsonObject{{u"version"_s, u"99.0"_s}, {u"notes"_s, notes}}).toJson());
        // An empty presenter brings back the real message box, whose labels are what this test
        // inspects.
        Updater::setPresenterForTesting({});
        QList<Qt::TextFormat> formats;
        QString info;
        // Declared after the lists its handler writes to, so it is destroyed before them and
        // cannot fire into dead locals.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Stopped before reading, so the labels are collected once and formats ends with
            // exactly two entries.
            poll.stop();
            // These are the object names Qt gives the main and the informative label of a
            // QMessageBox.
            for (const char *name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
                if (auto *label = box->findChild<QLabel *>(QLatin1String(name))) {
                    formats << label->textFormat();
                    if (QLatin1String(name) == QLatin1String("qt_msgbox_informativelabel"))
                        info = label->text();
                }
            }
            box->done(0);
        });
        // Started before the check, so it is already polling when the box appears.
        poll.start(20);
        wait(Updater::shared().check(store, true));
        // The alert blocks nothing: the check is over while it shows.
        QTRY_COMPARE(formats.size(), 2);
        // Later tests rely on the recording presenter, so it goes back in before the comparisons,
        // which leave the function when they fail.
        Updater::setPresenterForTesting([this](const Updater::Alert &alert) {
            m_alerts.append(alert);
            return m_choice;
        });
        QCOMPARE(formats, (QList<Qt::TextFormat>{Qt::PlainText, Qt::PlainText}));
        QCOMPARE(info, notes);
        QVERIFY(m_opened.isEmpty());
    }

    void noAnswerAtAll()
    {
        AppStore store;
        m_server.setReply(u"GET"_s, feed, standin::Reply{200, {}, "application/json", 0, true});
        wait(Updater::shared().check(store, true));
        QCOMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts.first().message, u"Could not check for updates."_s);
    }

    void dailyGate_data()
    {
        QTest::addColumn<double>("ago"); // seconds since the stored check; < 0 for none stored
        QTest::addColumn<bool>("checks");
        QTest::newRow("never checked") << -1.0 << true;
        // One second under the limit, with the row after it exactly on it: the gate opens at 86400
        // seconds, not after. The gate reads the clock slightly later than the test, so this row
        // has under a second to spare.
        QTest::newRow("one second short of a day") << 86399.0 << false;
        QTest::newRow("a day") << 86400.0 << true;
        QTest::newRow("an hour") << 3600.0 << false;
    }

    void dailyGate()
    {
        QFETCH(double, ago);
        QFETCH(bool, checks);
        AppStore store;
        // An empty object has no version, so the automatic check ends without an alert and the
        // last line holds for all rows.
        serveFeed("{}");
        const double now = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
        if (ago >= 0)
            Settings::setValue(u"updateCheckedAt"_s, now - ago);
        // Not awaited: the request may arrive later, so the positive rows poll for it and the
        // negative ones give it 300 ms to turn up.
        Updater::shared().checkDaily(store);
        if (checks) {
            QTRY_COMPARE(m_server.requests(u"GET"_s, feed).size(), 1);
            const double stored = Settings::value(u"updateCheckedAt"_s).toDouble();
            // In the "a day" row the old value is now - 86400, so this passes only if the check
            // has stored a new time.
            QVERIFY(stored >= now - 1);
        } else {
            QTest::qWait(300);
            QCOMPARE(m_server.requests(u"GET"_s, feed).size(), 0);
        }
        QVERIFY(m_alerts.isEmpty());
    }

    void failedAndManualChecksPostponeTheDailyOne()
    {
        AppStore store;
        // The check fails with a 500, yet its time must still be recorded, or the daily check
        // right after it would ask again.
        serveFeed("{}", 500);
        wait(Updater::shared().check(store, true));
        // Forgets the manual check's request, so that the count below covers the daily check
        // alone.
        m_server.clearRequests();
        Updater::shared().checkDaily(store);
        QTest::qWait(200);
        QCOMPARE(m_server.requests(u"GET"_s, feed).size(), 0);
    }

    void germanTexts()
    {
        Settings::setValue(u"language"_s, u"de"_s);
        AppStore store;
        serveFeed(QJsonDocument(QJsonObject{{u"version"_s, AppInfo::version()}}).toJson());
        wait(Updater::shared().check(store, true));
        QCOMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts.first().message, u"Roadbrindle ist aktuell."_s);
        QCOMPARE(m_alerts.first().info, u"Version "_s + AppInfo::version());
        QCOMPARE(m_alerts.first().buttons, QStringList{u"OK"_s});

        serveFeed("{\"version\":\"99.0\",\"downloads\":{\"intel\":\"https://example.com/a\"}}"_ba);
        wait(Updater::shared().check(store, true));
        // Alerts pile up within a test, so the second one is read with last().
        QCOMPARE(m_alerts.last().message, u"Roadbrindle 99.0 ist da."_s);
        QCOMPARE(m_alerts.last().buttons, (QStringList{u"Update laden"_s, u"Später"_s}));
        QCOMPARE(L10n::t("Check for updates…"), u"Nach Updates suchen …"_s);
        QCOMPARE(L10n::t("Could not check for updates."),
                 u"Die Suche nach Updates hat nicht geklappt. Prüfe die Verbindung und versuch es später noch mal."_s);
    }

};

// The real message box in feedTextsArePlain needs a QApplication, which this macro creates in a Qt
// Widgets build.
QTEST_MAIN(UpdaterTest)
#include "tst_updater.moc"
