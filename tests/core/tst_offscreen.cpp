// What a model lets go of off screen, and what it reads back on the next open: only a read's
// answer with a copy on disk goes, and the copy comes back unless something took its place.
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/OffScreen.h"
#include "core/TourAccess.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString offScreenKey = u"offscreen-access"_s;
const QByteArray offScreenCopy = R"({"perm":"edit","admin":false,"pdf":true,"edit":true,"can":{"travel":true}})";

TourAccess accessShowing(const QString &perm)
{
    TourAccess access;
    access.perm = perm;
    return access;
}

} // namespace

class OffScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AppStore> m_store; // signed out: nothing is dated

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_store = std::make_unique<AppStore>();
    }

    void cleanup()
    {
        Cache::clear();
    }

    void onlyAReadsAnswerWithACopyGoesAndComesBack_data()
    {
        QTest::addColumn<QByteArray>("copy");     // the kept file; none when empty
        QTest::addColumn<bool>("kept");           // the answer held is the read's
        QTest::addColumn<bool>("goes");           // let go at the quiet point
        QTest::addColumn<QString>("backAs");      // its perm when read back; empty for nothing
        QTest::newRow("a read's answer with its copy") << offScreenCopy << true << true << u"edit"_s;
        QTest::newRow("a write's answer") << offScreenCopy << false << false << QString();
        QTest::newRow("no copy on disk") << QByteArray() << true << false << QString();
        // Cut short since it was written: the load that follows fills the model as at first.
        QTest::newRow("a copy that no longer decodes") << offScreenCopy.left(20) << true << true << QString();
    }

    void onlyAReadsAnswerWithACopyGoesAndComesBack()
    {
        QFETCH(QByteArray, copy);
        QFETCH(bool, kept);
        QFETCH(bool, goes);
        QFETCH(QString, backAs);
        if (!copy.isEmpty()) {
            Cache::keep(offScreenKey, copy);
            Cache::settle();
        }
        std::optional<TourAccess> answer = accessShowing(u"shown"_s);
        OffScreen::Held state{kept, false};

        QCOMPARE(OffScreen::letGoOf(answer, state, offScreenKey), goes);
        QCOMPARE(answer.has_value(), !goes);
        QCOMPARE(state.letGo, goes);
        if (!goes) {
            QCOMPARE(answer->perm, u"shown"_s);
            QVERIFY(!OffScreen::takeBack(*m_store, answer, state, offScreenKey));
            QCOMPARE(answer->perm, u"shown"_s);
            return;
        }
        QCOMPARE(OffScreen::takeBack(*m_store, answer, state, offScreenKey), !backAs.isEmpty());
        QCOMPARE(answer.has_value(), !backAs.isEmpty());
        if (answer)
            QCOMPARE(answer->perm, backAs);
        QCOMPARE(state.kept, !backAs.isEmpty()); // read back, it may go again
        QVERIFY(!state.letGo);
        // Read back once: a second open reads nothing more.
        answer.reset();
        QVERIFY(!OffScreen::takeBack(*m_store, answer, state, offScreenKey));
    }

    // An answer in place by the time the screen opens again (a load that came first) is not
    // put back by the older copy.
    void anAnswerInPlaceIsNotReadOver()
    {
        Cache::keep(offScreenKey, offScreenCopy);
        Cache::settle();
        std::optional<TourAccess> answer = accessShowing(u"shown"_s);
        OffScreen::Held state{true, false};
        QVERIFY(OffScreen::letGoOf(answer, state, offScreenKey));
        answer = accessShowing(u"newer"_s);
        QVERIFY(!OffScreen::takeBack(*m_store, answer, state, offScreenKey));
        QCOMPARE(answer->perm, u"newer"_s);
        QVERIFY(!state.letGo);
    }

    // A model that opens on a copy of its own while the service is out of reach (the kept copy,
    // the copy decoded ahead) takes that when nothing comes back from the let-go, and never over
    // an answer in place.
    void readBackElseTheModelsOwnCopy_data()
    {
        QTest::addColumn<bool>("wentOff");       // let go at a quiet point before this open
        QTest::addColumn<QByteArray>("copyNow"); // the kept file at the open; none when empty
        QTest::addColumn<QString>("inPlace");    // the perm of an answer in place; none when empty
        QTest::addColumn<QString>("orElse");     // the perm the model's own copy gives; none when empty
        QTest::addColumn<QString>("opensOn");    // the perm held after the open; none when empty
        QTest::addColumn<bool>("asked");         // the model's own copy was asked for
        QTest::newRow("read back") << true << offScreenCopy << QString() << u"ahead"_s << u"edit"_s << false;
        QTest::newRow("copy gone since: the model's own") << true << QByteArray() << QString() << u"ahead"_s << u"ahead"_s << true;
        QTest::newRow("copy cut short since: the model's own")
            << true << offScreenCopy.left(20) << QString() << u"ahead"_s << u"ahead"_s << true;
        QTest::newRow("never let go: the model's own") << false << offScreenCopy << QString() << u"ahead"_s << u"ahead"_s << true;
        // The service answers: the load fills it.
        QTest::newRow("nothing to open on") << true << QByteArray() << QString() << QString() << QString() << true;
        QTest::newRow("an answer back in place") << true << offScreenCopy << u"newer"_s << u"ahead"_s << u"newer"_s << false;
        QTest::newRow("an answer in place, never let go") << false << offScreenCopy << u"newer"_s << u"ahead"_s << u"newer"_s << false;
    }

    void readBackElseTheModelsOwnCopy()
    {
        QFETCH(bool, wentOff);
        QFETCH(QByteArray, copyNow);
        QFETCH(QString, inPlace);
        QFETCH(QString, orElse);
        QFETCH(QString, opensOn);
        QFETCH(bool, asked);
        Cache::keep(offScreenKey, offScreenCopy);
        Cache::settle();
        std::optional<TourAccess> answer;
        OffScreen::Held state;
        if (wentOff) {
            answer = accessShowing(u"shown"_s);
            state.kept = true;
            QVERIFY(OffScreen::letGoOf(answer, state, offScreenKey));
        }
        if (copyNow.isEmpty()) {
            QVERIFY(QFile::remove(Cache::file(offScreenKey)));
        } else if (copyNow != offScreenCopy) {
            Cache::keep(offScreenKey, copyNow);
            Cache::settle();
        }
        if (!inPlace.isEmpty())
            answer = accessShowing(inPlace);

        int asks = 0;
        const bool filled = OffScreen::takeBack(*m_store, answer, state, offScreenKey, [&]() -> std::optional<TourAccess> {
            ++asks;
            return orElse.isEmpty() ? std::nullopt : std::optional(accessShowing(orElse));
        });
        QCOMPARE(asks > 0, asked);
        QCOMPARE(filled, inPlace.isEmpty() && !opensOn.isEmpty());
        QCOMPARE(answer.has_value(), !opensOn.isEmpty());
        if (answer)
            QCOMPARE(answer->perm, opensOn);
        QVERIFY(!state.letGo); // taken once
        if (!inPlace.isEmpty())
            return;
        // What the open filled is its read's: with a copy on disk it goes again at the next quiet point.
        QCOMPARE(state.kept, filled);
        Cache::keep(offScreenKey, offScreenCopy);
        Cache::settle();
        QCOMPARE(OffScreen::letGoOf(answer, state, offScreenKey), filled);
        QCOMPARE(answer.has_value(), false);
    }

    // An answer held in a shape of the model's own (a list and whether it loaded) goes by the
    // same rule, through the model's own way of dropping it.
    void anAnswerOfItsOwnShapeGoesByTheSameRule_data()
    {
        QTest::addColumn<bool>("holding");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("goes");
        QTest::newRow("a read's answer with its copy") << true << true << true << true;
        QTest::newRow("nothing loaded") << false << true << true << false;
        QTest::newRow("a write's answer") << true << false << true << false;
        QTest::newRow("no copy on disk") << true << true << false << false;
    }

    void anAnswerOfItsOwnShapeGoesByTheSameRule()
    {
        QFETCH(bool, holding);
        QFETCH(bool, kept);
        QFETCH(bool, copy);
        QFETCH(bool, goes);
        if (copy) {
            Cache::keep(offScreenKey, offScreenCopy);
            Cache::settle();
        }
        QStringList rows{u"one"_s, u"two"_s};
        OffScreen::Held state{kept, false};
        QCOMPARE(OffScreen::letGoOf(holding, state, offScreenKey, [&rows] { rows.clear(); }), goes);
        QCOMPARE(rows.isEmpty(), goes);
        QCOMPARE(state.letGo, goes);
        QCOMPARE(state.kept, kept && !goes);
    }

    // Out of reach of the service, an open on a kept copy dates the offline line by the copy at
    // once; nothing is dated while the service answers, nor by an answer that is not the copy's.
    void anOpenOnAKeptCopyDatesTheOfflineLine_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("open");   // "read back", "held", "own copy", "write's answer"
        QTest::addColumn<bool>("dated");
        QTest::newRow("read back after a let-go") << true << u"read back"_s << true;
        QTest::newRow("still held as its read kept it") << true << u"held"_s << true;
        QTest::newRow("the model's own copy") << true << u"own copy"_s << true;
        QTest::newRow("a write's answer on show") << true << u"write's answer"_s << false;
        QTest::newRow("the service answers") << false << u"read back"_s << false;
        QTest::newRow("the service answers, own copy") << false << u"own copy"_s << false;
    }

    void anOpenOnAKeptCopyDatesTheOfflineLine()
    {
        QFETCH(bool, offline);
        QFETCH(QString, open);
        QFETCH(bool, dated);
        Cache::keep(offScreenKey, offScreenCopy);
        Cache::settle();
        const QDateTime copied = QDateTime::currentDateTime().addDays(-4);
        {
            QFile file(Cache::file(offScreenKey));
            QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(copied, QFileDevice::FileModificationTime));
        }
        const QDateTime before = QDateTime::currentDateTime().addDays(-1);
        m_store->setOfflineSince(offline ? std::optional(before) : std::nullopt);

        std::optional<TourAccess> answer;
        OffScreen::Held state;
        if (open == u"read back"_s) {
            answer = accessShowing(u"shown"_s);
            state.kept = true;
            QVERIFY(OffScreen::letGoOf(answer, state, offScreenKey));
        } else if (open == u"held"_s || open == u"write's answer"_s) {
            answer = accessShowing(u"shown"_s);
            state.kept = open == u"held"_s;
        }
        OffScreen::takeBack(*m_store, answer, state, offScreenKey, [] { return std::optional(accessShowing(u"own"_s)); });
        QVERIFY(answer);
        const std::optional<QDateTime> expected = dated ? copied : (offline ? std::optional(before) : std::nullopt);
        QCOMPARE(m_store->offlineSince().has_value(), expected.has_value());
        if (expected)
            QCOMPARE(m_store->offlineSince()->toMSecsSinceEpoch(), expected->toMSecsSinceEpoch());
        m_store->setOfflineSince(std::nullopt);
    }
};

QTEST_GUILESS_MAIN(OffScreenTest)
#include "tst_offscreen.moc"
