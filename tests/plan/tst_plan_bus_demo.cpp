// The demo's bunk plan and gear list: what `scripts/run` shows decodes and fills the pages.

#include "PlanBusTest.h"

#include "plan/views/PlanBunksPage.h"
#include "plan/views/PlanGearPage.h"
#include "plan/views/PlanGearTable.h"
#include "plan/views/PlanVehicleCard.h"
#include "support/Screenshot.h"

using namespace Qt::StringLiterals;

class PlanBusDemoTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"demo"_s};
    std::unique_ptr<AppStore> m_store;

private slots:
    void initTestCase() { QVERIFY(PlanBusTest::startCase(m_server)); }

    void init()
    {
        m_store = test::planSignIn(m_server, PlanBusTest::resetModels, u"en"_s, u"demo@roadbrindle.app"_s, u"demo"_s);
        QVERIFY(m_store);
        QVERIFY(PlanBusTest::openTour(*m_store, u"winter-run"_s));
    }

    void cleanup() { PlanBusTest::endTest(m_store); }

    void theNightlinerIsFilled()
    {
        PlanBunksPage page(*m_store);
        page.resize(1200, 1500);
        page.show();
        // The page loads by itself once shown; two cards mean both vehicles have been decoded and
        // laid out. The plan must not be read before that, as data() may still be empty.
        QVERIFY(QTest::qWaitFor([&] { return page.cards().size() == 2; }, 5000));
        const PlanBunks &plan = *PlanBusModel::shared().data();
        QCOMPARE(plan.vehicles.first().decks, 2);
        QCOMPARE(plan.vehicles.first().taken, 8);
        QCOMPARE(plan.mine.size(), 1);
        QVERIFY(plan.vehicles.at(1).startDate);
        // Lets pending layout and painting finish before the picture is taken.
        QTest::qWait(20);
        QVERIFY(QFile::exists(test::screenshot(&page, u"plan"_s, u"bunks-demo"_s)));
    }

    void theGearListIsFilled()
    {
        PlanGearPage page(*m_store);
        page.resize(1100, 1100);
        page.show();
        // The table exists only after the load, so its presence is the sign to go on.
        QVERIFY(QTest::qWaitFor([&] { return page.table() != nullptr; }, 5000));
        QCOMPARE(page.table()->rows().size(), 12);
        QCOMPARE(PlanGearModel::shared().data()->totals.missing, 3);
        QTest::qWait(20);
        QVERIFY(QFile::exists(test::screenshot(&page, u"plan"_s, u"gear-demo"_s)));
    }
};

QTEST_MAIN(PlanBusDemoTest)
#include "tst_plan_bus_demo.moc"
