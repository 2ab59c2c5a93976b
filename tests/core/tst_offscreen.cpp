// What a model lets go of off screen, and what it reads back on the next open: only a read's
// answer with a copy on disk goes, and the copy comes back unless something took its place.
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

private slots:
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
            QVERIFY(!OffScreen::takeBack(answer, state, offScreenKey));
            QCOMPARE(answer->perm, u"shown"_s);
            return;
        }
        QCOMPARE(OffScreen::takeBack(answer, state, offScreenKey), !backAs.isEmpty());
        QCOMPARE(answer.has_value(), !backAs.isEmpty());
        if (answer)
            QCOMPARE(answer->perm, backAs);
        QCOMPARE(state.kept, !backAs.isEmpty()); // read back, it may go again
        QVERIFY(!state.letGo);
        // Read back once: a second open reads nothing more.
        answer.reset();
        QVERIFY(!OffScreen::takeBack(answer, state, offScreenKey));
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
        QVERIFY(!OffScreen::takeBack(answer, state, offScreenKey));
        QCOMPARE(answer->perm, u"newer"_s);
        QVERIFY(!state.letGo);
    }
};

QTEST_GUILESS_MAIN(OffScreenTest)
#include "tst_offscreen.moc"
