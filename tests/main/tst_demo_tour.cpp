// Every section of the demo's running tour, opened one after another in one window with every
// area's screens handed in, in English and German: nothing of one area may break another, and a
// reviewer gets a picture of each.

#include "account/views/AccountScreens.h"
#include "advance/views/AdvanceScreens.h"
#include "app/ShellScreens.h"
#include "app/views/RootView.h"
#include "comms/views/CommsScreens.h"
#include "company/CompanyModel.h"
#include "company/views/CompanyScreens.h"
#include "core/AppStore.h"
#include "crew/views/CrewScreens.h"
#include "days/DaysScreens.h"
#include "design/AppLook.h"
#include "files/views/FilesScreens.h"
#include "guests/views/GuestsScreens.h"
#include "merch/views/MerchScreens.h"
#include "money/views/MoneyScreens.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanBookScreens.h"
#include "plan/views/PlanBusScreens.h"
#include "plan/views/PlanImportScreens.h"
#include "plan/views/PlanPageViews.h"
#include "plan/views/PlanScreens.h"
#include "standin/StandinServer.h"
#include "main/Areas.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "support/FreshStart.h"
#include "support/StrayWindows.h"
#include "travel/views/TravelScreens.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

class DemoTourTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"demo"_s};

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideAll();
        AppLook::install(false);
        QVERIFY(m_server.start());
    }

    void everySectionOfTheRunningTour_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << u"en"_s;
        QTest::newRow("German") << u"de"_s;
    }

    void everySectionOfTheRunningTour()
    {
        QFETCH(QString, language);
        test::startAfresh(m_server.baseUrl(), language);

        AppStore store;
        QVERIFY(!test::await(store.login(u"demo@roadbrindle.app"_s, u"demo"_s, m_server.baseUrl())));
        RootView root(store);
        root.resize(1280, 820);
        root.show();
        // Nothing of the walk opens a window: a widget shown as one is a card that flashed up
        // on its own before it was put into its place.
        test::StrayWindows stray(&root);
        store.setSelectedTourID(u"winter-run"_s);
        QTRY_VERIFY_WITH_TIMEOUT(store.daysLoaded() && store.access(), 10000);

        for (const TourSection section : TourSection::allCases()) {
            if (section == TourSection::plan)
                PlanModel::shared().setPage(PlanPage::routing);
            QVERIFY2(ShellScreens::isProvided(section), qPrintable(section.rawValue()));
            store.setAppArea(std::nullopt);
            store.setSection(section);
            QTest::qWait(400); // the section's loads against the stand-in
            QCOMPARE(store.section(), section);
            const QString folder = qEnvironmentVariable("RB_TEST_OUTPUT") + u"/main"_s;
            QDir().mkpath(folder);
            QVERIFY(root.grab().save(folder + u"/demo-"_s + section.rawValue() + u'-' + language + u".png"_s));
        }
        // Every plan page the demo tour offers.
        store.setSection(TourSection::plan);
        QTest::qWait(400);
        const QList<PlanPage> pages = PlanModel::shared().pages(store);
        QCOMPARE(pages.size(), PlanPage::allCases().size());
        for (const PlanPage page : pages) {
            QVERIFY2(PlanPageViews::isProvided(page), qPrintable(page.rawValue()));
            PlanModel::shared().setPage(page);
            QTest::qWait(400);
            QVERIFY(root.grab().save(qEnvironmentVariable("RB_TEST_OUTPUT") + u"/main/demo-plan-"_s + page.rawValue() + u'-'
                                     + language + u".png"_s));
        }

        store.setAppArea(AppArea::inbox);
        QTest::qWait(400);
        QVERIFY(root.grab().save(qEnvironmentVariable("RB_TEST_OUTPUT") + u"/main/demo-inbox-"_s + language + u".png"_s));

        // The company area, section by section, as its owner sees it.
        store.setAppArea(AppArea::company);
        for (const CompanySection section : CompanySection::allCases()) {
            CompanyModel::shared().setSelection(section);
            QTest::qWait(400);
            QVERIFY(root.grab().save(qEnvironmentVariable("RB_TEST_OUTPUT") + u"/main/demo-company-"_s
                                     + section.rawValue() + u'-' + language + u".png"_s));
        }
        QVERIFY(CompanyModel::shared().info().has_value());
        QCOMPARE(CompanyModel::shared().dayTypes().size(), 5);
        CompanyModel::shared().setSelection(CompanySection::settings);
        QVERIFY2(stray.seen.isEmpty(), qPrintable(stray.seen.join(u", "_s)));
    }
};

QTEST_MAIN(DemoTourTest)
#include "tst_demo_tour.moc"
