// What the screens measure and draw is kept while the screens on show ask for it: a quiet point
// lets go of what was not asked for since the quiet point before.
#include "core/HeapTrim.h"
#include "design/RBShownCache.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

class ShownCacheTest : public QObject {
    Q_OBJECT

private slots:
    void quietPointsDropWhatNoScreenAskedFor()
    {
        // Lives for the run, as the caches do: each quiet point reaches it.
        static RBShownCache<QString, QString> kept(100);
        HeapTrim quiet;
        *kept.insert(u"shown"_s, 1) = u"on screen"_s;
        *kept.insert(u"left"_s, 1) = u"of a screen left"_s;
        quiet.quietNow(); // both were asked for since the last one
        QCOMPARE(kept.size(), 2);
        QVERIFY(kept.object(u"shown"_s));
        quiet.quietNow();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(*kept.object(u"shown"_s), u"on screen"_s);
        QVERIFY(!kept.object(u"left"_s));
        quiet.quietNow();
        quiet.quietNow(); // asked for by no screen for a whole quiet period
        QCOMPARE(kept.size(), 0);
    }

    // Within a busy stretch the ceiling holds, the least lately asked for going first.
    void theCeilingHoldsBetweenQuietPoints()
    {
        static RBShownCache<int, int> kept(3);
        for (int i = 0; i < 3; ++i)
            *kept.insert(i, 1) = i;
        QVERIFY(kept.object(0));
        *kept.insert(3, 1) = 3;
        QCOMPARE(kept.size(), 3);
        QVERIFY(kept.object(0));
        QVERIFY(!kept.object(1));
    }
};

QTEST_MAIN(ShownCacheTest)
#include "tst_showncache.moc"
