// The status bar: the offline line before any message, the message's own countdown that
// follows its text, dismissing, and the text size.
#include "ShellTest.h"

#include "app/views/StatusBar.h"
#include "core/Cache.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "design/AppLook.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;
using namespace ShellTest;

// The tests change an AppStore and read the result from the StatusBar built on it: text, symbol,
// hidden state and time left. The bar is built before those changes, so a pass also shows that it
// follows the store rather than reading it once. Clear delay, language and text scale are shared
// by the whole process, so a test that changes one relies on init() or on its own restore to keep
// the next test independent.
class StatusBarTest : public QObject {
    Q_OBJECT

private:
    // One server serves the whole class: initTestCase() starts it once and init() hands it to the
    // reset before each test.
    standin::Server m_server{u"core"_s};

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }

    // Qt Test runs this before each test function and again before each data row, so a row can't
    // inherit a banner delay or text scale from the row before it.
    void init()
    {
        resetEverything(m_server);
        // The delay is a static of StatusBar, so the 400 and 2000 ms that some tests set would
        // otherwise reach later tests. dismiss() compares against the full clearDelayMs and
        // depends on this.
        StatusBar::setClearDelayForTesting(StatusBar::clearDelayMs);
        AppLook::shared().reapply();
    }

    void states_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("textStart");
        QTest::newRow("nothing") << false << QString() << false << QString() << QString();
        QTest::newRow("message") << false << u"Email or password is wrong."_s << true
                                 << u"exclamationmark.triangle.fill"_s << u"Email or password is wrong."_s;
        QTest::newRow("offline") << true << QString() << true << u"wifi.slash"_s << u"Offline – last updated "_s;
        // With both set, the offline line wins: symbol and text are those of the row above, and
        // the message shows up only in isCounting().
        QTest::newRow("offline hides the message") << true << u"Something"_s << true << u"wifi.slash"_s
                                                   << u"Offline – last updated "_s;
    }

    void states()
    {
        QFETCH(bool, offline);
        QFETCH(QString, banner);
        QFETCH(bool, visible);
        QFETCH(QString, symbol);
        QFETCH(QString, textStart);
        AppStore store;
        StatusBar bar(store);
        if (offline)
            store.setOfflineSince(QDateTime(QDate(2025, 3, 7), QTime(15, 4)));
        if (!banner.isEmpty())
            store.setBanner(banner);
        // isHidden() reads the bar's own hidden flag, which is what the bar switches as its
        // content comes and goes.
        QCOMPARE(!bar.isHidden(), visible);
        if (visible) {
            QCOMPARE(bar.symbol(), symbol);
            // Only the beginning is compared, because the rest is the formatted date;
            // offlineLineInTheAppsLanguage() checks that part in full.
            QVERIFY2(bar.text().startsWith(textStart), qPrintable(bar.text()));
        } else {
            QCOMPARE(bar.text(), QString());
        }
        // The message counts down even while the offline line hides it.
        QCOMPARE(bar.isCounting(), !banner.isEmpty());
    }

    void offlineLineInTheAppsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English") << u"en"_s << u"Offline – last updated 7 Mar 2025, 15:04"_s;
        QTest::newRow("German") << u"de"_s << u"Offline – Stand 07.03.2025, 15:04"_s;
    }
    void offlineLineInTheAppsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        Settings::setValue(u"language"_s, language);
        const QString text = StatusBar::offlineText(QDateTime(QDate(2025, 3, 7), QTime(15, 4)));
        // The language goes back before the comparison, because a failing QCOMPARE returns from
        // the function at once and would skip a restore placed after it.
        Settings::setValue(u"language"_s, u"en"_s);
        QCOMPARE(text, expected);
    }

    // A refresh that failed: its message, with the copy on screen marked as not current
    // under it; the mark outlasts the message, goes with a dismiss (until another copy is
    // marked) and when the read is answered again.
    void notCurrentMarkOutlastsTheMessage()
    {
        // A short delay lets the message run out within the 3000 ms that the waits below allow.
        StatusBar::setClearDelayForTesting(400);
        AppStore store;
        StatusBar bar(store);
        const QString key = u"days-t-x"_s;
        // The mark needs a kept copy for this key. Its content doesn't matter here; the file's
        // modification time supplies the date in the mark, so it is read back from the file
        // instead of being taken from the clock.
        Cache::writeAtomically(Cache::file(key), "{}");
        const QDateTime kept = Cache::modificationTime(Cache::file(key));
        const QString mark = StatusBar::notCurrentText(kept);
        QVERIFY(mark.startsWith(u"Not current – last updated "_s));

        store.handleReadFailure(404, u"This no longer exists. It may have been deleted."_s, key);
        QCOMPARE(bar.symbol(), u"exclamationmark.triangle.fill"_s);
        // For a 404 the store replaces the text it was given with its own wording, while the 500
        // failures below keep theirs. Message and mark share the label, parted by a line break.
        QCOMPARE(bar.text(), u"This isn't available from the server right now.\n"_s + mark);
        QTRY_VERIFY_WITH_TIMEOUT(!store.banner(), 3000);
        QVERIFY(!bar.isHidden());
        QCOMPARE(bar.text(), mark);
        QCOMPARE(bar.symbol(), u"clock.arrow.circlepath"_s);

        // The offline line says more than the mark.
        store.setOfflineSince(kept);
        QCOMPARE(bar.symbol(), u"wifi.slash"_s);
        store.setOfflineSince(std::nullopt);
        // The mark returns by itself once the offline time is cleared, so the offline line covers
        // it without discarding it.
        QCOMPARE(bar.text(), mark);

        // The message has already run out, so this click dismisses the mark itself.
        bar.dismissButton()->click();
        QVERIFY(bar.isHidden());
        // The file was not written again, so this failure marks a copy with the same time as the
        // dismissed one. Once the message has gone the bar has nothing left to show.
        store.handleReadFailure(500, u"Roadbrindle could not do this. Please try again later."_s, key);
        QTRY_VERIFY_WITH_TIMEOUT(!store.banner(), 3000);
        QVERIFY(bar.isHidden()); // the same copy, already dismissed

        // A renewed read clears the mark and also forgets the dismissal. That is why the next
        // failure, with the same key and the same file, shows the mark again.
        store.readRenewed(key);
        QVERIFY(!store.notCurrentSince());
        QVERIFY(bar.isHidden());
        store.handleReadFailure(500, u"Roadbrindle could not do this. Please try again later."_s, key);
        QTRY_VERIFY_WITH_TIMEOUT(!store.banner(), 3000);
        QCOMPARE(bar.text(), mark); // marked anew after it was current again
        store.readRenewed(key);
        QVERIFY(bar.isHidden());

        // Nothing kept, nothing to mark: only the message.
        store.handleReadFailure(500, u"Roadbrindle could not do this. Please try again later."_s, u"never-kept"_s);
        // No file was written under this key, so there is no date to show and the text has no
        // second line.
        QCOMPARE(bar.text(), u"Roadbrindle could not do this. Please try again later."_s);
        QVERIFY(!store.notCurrentSince());

        Settings::setValue(u"language"_s, u"de"_s);
        const QString german = StatusBar::notCurrentText(QDateTime(QDate(2025, 3, 7), QTime(15, 4)));
        // The text handed in is itself translated, so the 404 wording has to be chosen in German
        // too. Both strings are built while the language is "de" and compared after it is back to
        // "en".
        const QString gone = AppStore::readFailureMessage(404, L10n::t("This no longer exists. It may have been deleted."));
        Settings::setValue(u"language"_s, u"en"_s);
        QCOMPARE(german, u"Nicht aktuell – Stand 07.03.2025, 15:04"_s);
        QCOMPARE(gone, u"Das ist beim Server gerade nicht verfügbar."_s);
    }

    void countdownFollowsTheText_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("restarts");
        QTest::newRow("a different message starts a new countdown") << u"First"_s << u"Second"_s << true;
        QTest::newRow("the same text again keeps the countdown") << u"Same"_s << u"Same"_s << false;
    }

    void countdownFollowsTheText()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, restarts);
        const int delay = 2000;
        StatusBar::setClearDelayForTesting(delay);
        AppStore store;
        StatusBar bar(store);
        store.setBanner(first);
        // Long enough to tell the two cases apart: of 2000 ms, a kept countdown has about 1400
        // left and a restarted one about 2000. The limits of 1600 and 1700 leave slack for slow
        // timers.
        QTest::qWait(600);
        store.setBanner(second);
        const int left = bar.remainingMs();
        if (restarts)
            QVERIFY2(left > delay - 300, qPrintable(QString::number(left)));
        else
            QVERIFY2(left <= delay - 400, qPrintable(QString::number(left)));
    }

    void clearsItselfAfterTheDelay()
    {
        StatusBar::setClearDelayForTesting(400);
        AppStore store;
        StatusBar bar(store);
        store.setBanner(u"Short-lived"_s);
        QTest::qWait(150);
        // After 150 of 400 ms the message must still stand; without this check a bar that cleared
        // at once would pass too.
        QCOMPARE(store.banner(), std::optional<QString>(u"Short-lived"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!store.banner(), 3000);
        QVERIFY(bar.isHidden());
        QVERIFY(!bar.isCounting());
    }

    void dismiss()
    {
        AppStore store;
        StatusBar bar(store);
        store.setBanner(u"Please sign in again."_s);
        bar.dismissButton()->click();
        QVERIFY(!store.banner());
        QVERIFY(bar.isHidden());
        QVERIFY(!bar.isCounting());
        // A later message starts a fresh countdown.
        store.setBanner(u"Please sign in again."_s);
        QVERIFY(bar.isCounting());
        // The text is the same as the dismissed one, yet nearly the whole delay is left, so
        // dismissing really ended the old countdown.
        QVERIFY(bar.remainingMs() > StatusBar::clearDelayMs - 500);

        // Dismissing a message behind the offline line leaves the line.
        const QDateTime copy = QDateTime::currentDateTime().addSecs(-600);
        store.setOfflineSince(copy);
        // One click removes one layer: first the message that the offline line hides, then, with
        // the second click below, the line.
        bar.dismissButton()->click();
        QVERIFY(!store.banner());
        QVERIFY(!bar.isHidden());
        QCOMPARE(bar.symbol(), u"wifi.slash"_s);
        QCOMPARE(bar.dismissButton()->toolTip(), u"Dismiss"_s);
        // The offline line itself goes when it is dismissed, and stays away for that copy; the
        // service going out of reach again (another copy) shows it again, as does a message.
        bar.dismissButton()->click();
        QVERIFY(bar.isHidden());
        // The same time set again counts as the same copy, so the dismissal holds.
        store.setOfflineSince(copy);
        QVERIFY(bar.isHidden());
        store.setBanner(u"Could not save."_s);
        QVERIFY(!bar.isHidden());
        QCOMPARE(bar.text(), u"Could not save."_s);
        // Taking the message away must not bring the dismissed line back, although the offline
        // time is still set in the store.
        store.setBanner(std::nullopt);
        QVERIFY(bar.isHidden());
        store.setOfflineSince(std::nullopt);
        // A time 60 seconds later is another copy, which the earlier dismissal doesn't cover.
        store.setOfflineSince(copy.addSecs(60));
        QVERIFY(!bar.isHidden());
        QCOMPARE(bar.symbol(), u"wifi.slash"_s);
    }

    void textSize_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("pixels");
        // The sizes are 12 pixels times the scale, rounded: 12 × 1.45 = 17.4 gives 17. The unset
        // row matches a scale of 1.15, as 12 × 1.15 = 13.8 gives 14.
        QTest::newRow("unset") << 0.0 << 14;
        QTest::newRow("1.0") << 1.0 << 12;
        QTest::newRow("1.45") << 1.45 << 17;
    }

    void textSize()
    {
        QFETCH(double, scale);
        QFETCH(int, pixels);
        // Zero stands for "not set": the scale is left as init() put it, which tests the default.
        if (scale > 0)
            AppLook::shared().setTextScale(scale);
        AppStore store;
        StatusBar bar(store);
        store.setBanner(u"x"_s);
        QCOMPARE(bar.findChild<QLabel *>(u"statusText"_s)->font().pixelSize(), pixels);
    }

    void longMessagesWrap()
    {
        AppStore store;
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        // The host owns the bar and deletes it. The store is declared before the host, so it is
        // destroyed after it and outlives the bar that refers to it.
        auto *bar = new StatusBar(store, &host);
        layout->addWidget(bar);
        host.resize(300, 400);
        host.show();
        store.setBanner(QString(u"A long message about what went wrong "_s).repeated(6));
        // The height follows from a layout pass in the event loop, so it is waited for. In a host
        // 300 pixels wide the repeated text needs several lines.
        QTRY_VERIFY(bar->height() > 60);
        // The dismiss button stays at the trailing end.
        QVERIFY(bar->dismissButton()->geometry().right() > bar->width() - 30);
        QVERIFY(bar->findChild<QLabel *>(u"statusText"_s)->wordWrap());
    }
};

QTEST_MAIN(StatusBarTest)
#include "tst_statusbar.moc"
