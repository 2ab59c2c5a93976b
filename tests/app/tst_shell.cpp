// The whole shell, end to end: the real windows of the application against the stand-in
// service. Signs in by typing, sees the tours home, opens a tour, moves through the tabs with
// the keyboard, loses the service and sees the offline line; signs in with a login link in
// two steps; and returns to the sign-in screen when the service ends the session. Leaves
// screenshots of every screen in light and dark for a reviewer.
#include "ShellTest.h"
#include "support/PaintsSeen.h"

#include "app/AppWindows.h"
#include "admin/views/AdminScreens.h"
#include "app/RoadbrindleApp.h"
#include "app/StoreNavigation.h"
#include "app/ToursCommands.h"
#include "app/Updater.h"
#include "app/views/AppWindow.h"
#include "app/views/LoginView.h"
#include "app/views/MainToolbar.h"
#include "app/views/MainWindow.h"
#include "app/views/RootView.h"
#include "app/views/StatusBar.h"
#include "app/views/SubTabBar.h"
#include "app/views/TabMenuList.h"
#include "app/views/TopTab.h"
#include "app/views/TopTabBar.h"
#include "core/Cache.h"
#include "core/L10n.h"
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QMenu>
#include "app/views/TourCard.h"
#include "app/views/TourCrumb.h"
#include "app/views/TourSwitcherList.h"
#include "app/views/ToursHomeView.h"
#include "app/views/MenuBarExtra.h"
#include "app/NavItem.h"
#include "app/SectionCommands.h"
#include "app/ShellScreens.h"
#include "account/AccountModel.h"
#include "advance/AdvanceModel.h"
#include "comms/CommsMessagesModel.h"
#include "comms/views/CommsComposeView.h"
#include "comms/CommsModel.h"
#include "company/CompanyModel.h"
#include "core/AppArea.h"
#include "crew/CrewModel.h"
#include "files/FilesModel.h"
#include "guests/GuestsModel.h"
#include "main/Areas.h"
#include "merch/MerchModel.h"
#include "plan/PlanBusModel.h"
#include "plan/PlanGearModel.h"
#include "plan/PlanModel.h"
#include "support/ObjectsMade.h"
#include "support/walk/Walk.h"
#include "comms/CommsNotifier.h"
#include "core/Desktop.h"
#include "money/MoneyModel.h"
#include "support/AllTexts.h"
#include "travel/TravelModel.h"
#include "core/HeapTrim.h"
#include "core/Keychain.h"
#include "support/Await.h"
#include "support/SheetField.h"
#include "support/Shown.h"
#include "core/Settings.h"
#include "design/AppAppearance.h"
#include "design/AppLook.h"
#include "design/RBKeptRows.h"

#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace ShellTest;

// Notes the offline line's text at each paint of a window, as that paint draws it.
class LinePaints : public QObject {
public:
    LinePaints(QWidget *window, StatusBar *bar, QStringList &texts) : m_bar(bar), m_texts(texts)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest && !m_bar->isHidden())
            m_texts.append(m_bar->text());
        return false;
    }

private:
    StatusBar *m_bar;
    QStringList &m_texts;
};

// Counts, for each label of a window shown through a text document (one whose text can be
// selected, or rich text), its resizes and paints.
class DocumentLabelPaints : public QObject {
public:
    explicit DocumentLabelPaints(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }

    struct Counts {
        QString text;
        int resizes = 0;
        int paints = 0;
    };
    QHash<const QLabel *, Counts> counts;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool resize = event->type() == QEvent::Resize, paint = event->type() == QEvent::Paint;
        if (!(resize || paint) || !watched->isWidgetType())
            return false;
        auto *label = qobject_cast<QLabel *>(watched);
        if (!label || label->window() != m_window || !shownThroughADocument(label))
            return false;
        Counts &c = counts[label];
        c.text = label->text();
        (resize ? c.resizes : c.paints) += 1;
        return false;
    }

private:
    static bool shownThroughADocument(const QLabel *label)
    {
        for (const QObject *child : label->children()) {
            if (qstrcmp(child->metaObject()->className(), "QWidgetTextControl") == 0)
                return true;
        }
        return false;
    }
    QWidget *m_window;
};

class ShellEndToEndTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<standin::Server> m_server;
    std::unique_ptr<RoadbrindleApp> m_app;
    QList<QUrl> m_opened;

    MainWindow *window() const { return m_app->mainWindow(); }
    RootView *root() const { return window()->rootView(); }

    // The store's announcements that move the navigation or the session rather than bring an
    // answer: sent by themselves they would only confuse the shell.
    static QList<QByteArray> quiet()
    {
        return {"userChanged", "restoringChanged", "selectedTourIDChanged", "selectedDateChanged", "sectionChanged",
                "appAreaChanged", "showNewTourChanged", "showTourSwitcherChanged", "daysLoadedChanged"};
    }

    // Every navigation item the demo's user opens in the window, then the areas outside the
    // tours: what the walks below visit.
    static QStringList everyArea()
    {
        QStringList items;
        for (const NavItem &item : NavItem::allCases()) {
            if (!item.opensWeb())
                items.append(item.rawValue());
        }
        items << u"area:inbox"_s << u"area:company"_s;
        return items;
    }

    // A data row's name for one of everyArea(), and the tab whose key leaves it.
    static QString rowName(const QString &item) { return item.startsWith(u"area:"_s) ? item.mid(5) : item; }
    static int leaveBy(const QString &item)
    {
        const std::optional<NavItem> nav = NavItem::fromRawValue(item);
        return int(nav && nav->tab() == NavTab::day ? NavTab::crew : NavTab::day);
    }

    void startApp()
    {
        m_app = std::make_unique<RoadbrindleApp>();
        m_app->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }

    void press(QKeyCombination keys)
    {
        window()->activateWindow();
        QTest::keyClick(window(), keys.key(), keys.keyboardModifiers());
    }

    void shoot(const QString &name)
    {
        for (const QString &mode : {u"light"_s, u"dark"_s}) {
            AppAppearance::apply(mode);
            QTest::qWait(100); // let the layouts settle before the picture
            screenshot(window(), name + u"-"_s + mode);
        }
        AppAppearance::apply(u"light"_s);
    }

    void signInByTyping()
    {
        LoginView *login = root()->loginView();
        QVERIFY(login);
        if (login->emailField()->text() != u"tm@example.com"_s) // kept after a session the service ended
            QTest::keyClicks(login->emailField(), u"tm@example.com"_s);
        QTest::keyClicks(login->passwordField(), u"secret"_s);
        QTest::keyClick(login->passwordField(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(root()->isSignedInLayout(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app->store().tours().isEmpty() && !m_app->store().loading(), 10000);
    }

    // Signed in as the demo's user with every area's screens: today's sheet of the demo's
    // running tour.
    void startDemoWithEveryArea(const QString &language = {})
    {
        Areas::provideAll();
        m_server = std::make_unique<standin::Server>(u"demo"_s);
        QVERIFY(m_server->start());
        m_server->setReply(u"GET"_s, u"/api/v1/me/flags"_s, standin::Reply{200, R"({"superadmin":false,"email_verified":true,"has_password":true,"can_create_tours":true,"org_admin":false,"orgs":[]})"});
        resetEverything(*m_server);
        if (!language.isEmpty())
            Settings::setValue(u"language"_s, language);
        startApp();
        LoginView *login = root()->loginView();
        QVERIFY(login);
        QTest::keyClicks(login->emailField(), u"demo@roadbrindle.app"_s);
        QTest::keyClicks(login->passwordField(), u"demo"_s);
        QTest::keyClick(login->passwordField(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(root()->isSignedInLayout(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_app->store().selectedTourID(), std::optional<QString>(u"winter-run"_s), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(m_app->store().daysLoaded() && m_app->store().access(), 10000);
        settle();
    }

    // The platform console's command that the admin area adds to the "Tours" menu.
    QAction *platformCommand() const
    {
        return window()->findChild<QAction *>(u"platform"_s);
    }

    // Opens a navigation item of the demo's user, or an area outside the tours ("area:inbox").
    void open(const QString &item)
    {
        AppStore &store = m_app->store();
        if (item.startsWith(u"area:"_s)) {
            store.setAppArea(item == u"area:inbox"_s ? AppArea(AppArea::inbox) : AppArea(AppArea::company));
        } else {
            const NavItem nav = *NavItem::fromRawValue(item);
            QVERIFY2(nav.isVisible(store), "the demo's user sees every item");
            nav.go(store);
        }
    }

    // The texts of the labels and buttons on show in the window's columns.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (QWidget *column : {root()->listColumn(), root()->dayStrip(), root()->detailColumn()}) {
            if (!column)
                continue;
            for (QLabel *label : column->findChildren<QLabel *>()) {
                if (label->isVisible() && !label->text().isEmpty())
                    texts.append(label->text());
            }
            for (QAbstractButton *button : column->findChildren<QAbstractButton *>()) {
                if (button->isVisible() && !button->text().isEmpty())
                    texts.append(button->text());
            }
        }
        return texts;
    }

    // Waits until the stand-in has had no request for a while: the screens have their answers.
    void settle()
    {
        qsizetype seen = -1;
        for (int i = 0; i < 50 && seen != m_server->requests().size(); ++i) {
            seen = m_server->requests().size();
            QTest::qWait(150);
        }
    }

    // Leaves the area on show by the key of another tab, as the user leaves it, and comes to a
    // quiet point once its screens have gone.
    void leaveForAQuietPoint(NavTab::Value leaveBy)
    {
        QList<QPointer<QWidget>> replaced;
        for (QWidget *column : {root()->listColumn(), root()->dayStrip(), root()->detailColumn()}) {
            if (column)
                replaced.append(column);
        }
        press(window()->sectionCommands()->tabAction(leaveBy)->shortcut()[0]);
        settle();
        for (const QPointer<QWidget> &column : replaced)
            QTRY_VERIFY(!column);
        HeapTrim *quietPoint = m_app->store().findChild<HeapTrim *>();
        QVERIFY(quietPoint);
        // The copies handed to the disk have landed, as they have ten seconds on: an answer
        // whose copy is still being written stays at the quiet point (aSlowDiskNeverHoldsTheWindow),
        // which on a busy machine would otherwise decide these cases by the disk's timing.
        Cache::settle();
        quietPoint->quietNow();
    }

    // The demo with every area and `item` open, its model holding the answers it shows
    // (`holds`); whether it got there (a failure is reported).
    bool openWithItsAnswers(const QString &item, const std::function<bool()> &holds)
    {
        startDemoWithEveryArea();
        if (QTest::currentTestFailed())
            return false;
        open(item);
        if (QTest::currentTestFailed())
            return false;
        settle();
        [&] { QVERIFY2(holds && holds(), "the area holds the answers it shows"); }();
        return !QTest::currentTestFailed();
    }

    // Whether the model that lets go off screen holds its answers; nothing for a name of none.
    static std::function<bool()> holding(const QString &model)
    {
        static const QHash<QString, std::function<bool()>> all{
            {u"crew"_s, [] { return CrewModel::shared().data().has_value(); }},
            {u"files"_s, [] { return FilesModel::shared().listing().has_value(); }},
            {u"travel"_s, [] { return TravelModel::shared().data().has_value(); }},
            {u"money"_s, [] { return MoneyModel::shared().overview().has_value(); }},
            {u"plan"_s, [] { return PlanModel::shared().overview().has_value(); }},
            {u"bunks"_s, [] { return PlanBusModel::shared().data().has_value(); }},
            {u"gear"_s, [] { return PlanGearModel::shared().data().has_value(); }},
            {u"advance"_s, [] { return AdvanceModel::shared().overview() || AdvanceModel::shared().sheet(); }},
            {u"guests"_s, [] { return GuestsModel::shared().days() || GuestsModel::shared().detail(); }},
            {u"merch"_s, [] { return MerchModel::shared().overview().has_value(); }},
            {u"messages"_s, [] { return CommsMessagesModel::shared().data().has_value(); }},
            {u"inbox"_s, [] { return !CommsModel::shared().items().isEmpty(); }},
        };
        return all.value(model);
    }

private slots:
    void initTestCase()
    {
        Areas::provideTexts();
        AppLook::install();
        provideAdminCommands();
        Desktop::setHookForTesting([this](const QUrl &url, bool) { m_opened.append(url); });
        Updater::setPresenterForTesting([](const Updater::Alert &) { return 0; });
    }

    void init()
    {
        m_server = std::make_unique<standin::Server>(u"core"_s);
        QVERIFY(m_server->start());
        // The account flags are not the shell's to serve: the operator command stays hidden.
        m_server->setReply(u"GET"_s, u"/api/v1/me/flags"_s, standin::Reply{200, R"({"superadmin":false,"email_verified":true,"has_password":true,"can_create_tours":true,"org_admin":false,"orgs":[]})"});
        // The inbox poller runs with the user; these cases start from an empty inbox.
        m_server->setReply(u"GET"_s, u"/api/v1/notifications/count"_s, standin::Reply{200, R"({"n":0})"});
        resetEverything(*m_server);
        m_opened.clear();
        AppAppearance::apply(u"light"_s);
    }

    void cleanup()
    {
        Cache::setWriteDelayForTests(0);
        m_app.reset();
        m_server.reset();
        // Every area's screens, where a case handed them in.
        ShellScreens::clearForTesting();
        AppAppearance::apply(u"light"_s);
    }

    void signInOpenATourAndGoOffline()
    {
        startApp();
        QCOMPARE(window()->windowTitle(), u"Roadbrindle"_s);
        QCOMPARE(window()->minimumSize(), QSize(900, 560));
        QVERIFY(!root()->isSignedInLayout());
        QVERIFY(!window()->toursCommands()->refreshAction()->isEnabled());
        shoot(u"01-sign-in"_s);

        signInByTyping();
        const standin::Request signIn = m_server->requests(u"POST"_s, u"/api/v1/session"_s).value(0);
        QCOMPARE(signIn.json().value(u"email"_s).toString(), u"tm@example.com"_s);

        // No tour runs today and none lies ahead: the tours home.
        QCOMPARE(root()->content(), RootView::Content::Home);
        QVERIFY(!root()->showsTabBars());
        auto *tours = qobject_cast<ToursHomeView *>(root()->detailColumn());
        QVERIFY(tours);
        QCOMPARE(tours->groupTitles(), QStringList{u"PAST"_s});
        QCOMPARE(tours->groupTourIDs(0), (QStringList{u"fall/leg 2?"_s, u"t-spring"_s}));
        QCOMPARE(root()->toolbar()->tourCrumb()->faceText(), u"Choose a tour"_s);
        QVERIFY(root()->startCount() == 1);
        shoot(u"02-tours-home"_s);

        // Open the spring tour from its card.
        TourCard *spring = nullptr;
        for (TourCard *card : tours->cards()) {
            if (card->tour().id == u"t-spring"_s)
                spring = card;
        }
        QVERIFY(spring);
        QCOMPARE(spring->headline(), u"The Brindles"_s);
        QTest::mouseClick(spring, Qt::LeftButton);
        QTRY_COMPARE(root()->content(), RootView::Content::Days);
        QTRY_VERIFY(m_app->store().daysLoaded());
        QVERIFY(root()->showsTabBars());
        QCOMPARE(root()->toolbar()->tourCrumb()->faceText(), u"The Brindles Spring Tour 2025"_s);
        QTRY_COMPARE(root()->topTabBar()->tabs().size(), 9);
        QVERIFY(root()->topTabBar()->tab(NavTab::day)->isActive());
        QVERIFY(root()->subTabBar()->isHidden()); // the day tab has a single item
        shoot(u"03-tour-day"_s);

        // Ctrl+digits move through the visible tabs.
        press(Qt::CTRL | Qt::Key_5);
        QTRY_COMPARE(m_app->store().section(), TourSection::crew);
        QCOMPARE(root()->content(), RootView::Content::Split);
        QVERIFY(root()->topTabBar()->tab(NavTab::crew)->isActive());
        QVERIFY(!root()->subTabBar()->isHidden());
        QCOMPARE(root()->subTabBar()->pills().size(), 5);
        QVERIFY(root()->subTabBar()->pill(u"People on tour"_s)->isSelected());
        shoot(u"04-tour-crew"_s);
        TopTab *crewTab = root()->topTabBar()->tab(NavTab::crew);
        QTest::mouseClick(crewTab->menuButton(), Qt::LeftButton);
        QTRY_VERIFY(crewTab->menu() && crewTab->menu()->isVisible());
        for (const QString &mode : {u"light"_s, u"dark"_s}) {
            AppAppearance::apply(mode);
            QCoreApplication::processEvents();
            screenshot(crewTab->menu()->window(), u"04-tour-crew-menu-"_s + mode);
        }
        AppAppearance::apply(u"light"_s);
        QTest::keyClick(crewTab->menu()->window(), Qt::Key_Escape);
        QTRY_VERIFY(!crewTab->menu());

        press(Qt::CTRL | Qt::Key_3);
        QTRY_COMPARE(m_app->store().section(), TourSection::travel);
        QVERIFY(root()->subTabBar()->pill(u"All"_s)->isSelected());
        QTest::mouseClick(root()->subTabBar()->pill(u"Flights"_s), Qt::LeftButton);
        QTRY_VERIFY(root()->subTabBar()->pill(u"Flights"_s) && root()->subTabBar()->pill(u"Flights"_s)->isSelected());
        shoot(u"05-tour-travel"_s);

        press(Qt::CTRL | Qt::Key_8);
        QTRY_COMPARE(m_app->store().section(), TourSection::money);
        press(Qt::CTRL | Qt::Key_9);
        QTRY_COMPARE(m_app->store().section(), TourSection::plan);
        QVERIFY(root()->topTabBar()->tab(NavTab::tour)->isActive());
        QVERIFY(root()->subTabBar()->isHidden());
        press(Qt::CTRL | Qt::Key_0);
        QTRY_COMPARE(m_app->store().appArea(), std::optional<AppArea>(AppArea::inbox));
        QCOMPARE(root()->content(), RootView::Content::Split);
        for (TopTab *tab : root()->topTabBar()->tabs())
            QVERIFY(!tab->isActive());
        press(Qt::CTRL | Qt::Key_1);
        QTRY_COMPARE(root()->content(), RootView::Content::Days);
        QVERIFY(!m_app->store().appArea());

        // The tour switcher, from the keyboard.
        press(Qt::SHIFT | Qt::CTRL | Qt::Key_T);
        QTRY_VERIFY(root()->toolbar()->tourCrumb()->popover());
        Popover *popover = root()->toolbar()->tourCrumb()->popover();
        QTRY_VERIFY(popover->isVisible());
        auto *switcher = qobject_cast<TourSwitcherList *>(popover->content());
        QVERIFY(switcher);
        QCOMPARE(switcher->shownTourIDs(), (QStringList{u"fall/leg 2?"_s, u"t-spring"_s}));
        for (const QString &mode : {u"light"_s, u"dark"_s}) {
            AppAppearance::apply(mode);
            QCoreApplication::processEvents();
            screenshot(popover, u"06-switcher-"_s + mode);
        }
        AppAppearance::apply(u"light"_s);
        QTest::keyClick(switcher->list(), Qt::Key_Return);
        QTRY_VERIFY(!root()->toolbar()->tourCrumb()->popover());
        QVERIFY(!m_app->store().showTourSwitcher());

        // The service goes away: a refresh falls back to the stored copies and says so.
        const int port = m_server->port();
        m_server->stop();
        press(Qt::CTRL | Qt::Key_R);
        QTRY_VERIFY_WITH_TIMEOUT(m_app->store().offlineSince().has_value(), 15000);
        StatusBar *bar = root()->statusBar();
        QTRY_VERIFY(!bar->isHidden());
        QCOMPARE(bar->symbol(), u"wifi.slash"_s);
        QVERIFY2(bar->text().startsWith(u"Offline – last updated "_s), qPrintable(bar->text()));
        QVERIFY(root()->isSignedInLayout());
        QCOMPARE(m_app->store().tours().size(), 2); // still the stored tours
        shoot(u"07-offline"_s);

        // The service is back: the first answer that arrives ends the offline line at once.
        QVERIFY(m_server->start(port));
        m_server->clearRequests();
        press(Qt::CTRL | Qt::Key_R);
        QTRY_VERIFY_WITH_TIMEOUT(!m_server->requests().isEmpty(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(bar->isHidden(), 5000);
        QVERIFY(!m_app->store().offlineSince().has_value());
    }

    // A stored session asks the service before the window's first paint: the keyring's answer,
    // in while the window was built, lets the requests go as the window is shown, not on the
    // first turn of the event loop (which the paint takes), so an answer that comes at once
    // (a service out of reach) is already in that paint.
    void storedSessionAsksBeforeTheWindowPaints()
    {
        test::await(Keychain::save(m_server->tokenFor(u"tm@example.com"_s), AppStore::sessionAccount(QUrl(m_server->baseUrl()))));
        Settings::setValue(u"server"_s, m_server->baseUrl());
        Settings::setValue(u"user"_s, R"({"id":"u1","email":"tm@example.com"})"_ba);
        m_app = std::make_unique<RoadbrindleApp>();
        QTest::qSleep(1500); // the keyring's companion answers meanwhile; the event loop stays still
        m_server->clearRequests();
        m_app->show();
        for (int i = 0; i < 250 && m_server->requests(u"GET"_s, u"/api/v1/tours"_s).isEmpty(); ++i)
            QTest::qSleep(20);
        QCOMPARE(m_server->requests(u"GET"_s, u"/api/v1/tours"_s).size(), 1);
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY(root()->isSignedInLayout());
    }

    // What comes in while the window is being shown (an answer of the network layer, posted to
    // the main thread as the service refuses) is handled before the window's first paint: the
    // paint says it, instead of a second paint of the whole window right after (the offline
    // line shortens the sheet). Started again with the service out of reach, the first paint
    // has the offline line in it.
    void whatComesInWhileTheWindowShowsIsInItsFirstPaint()
    {
        startApp();
        signInByTyping();
        settle();
        m_app.reset();
        m_server->stop();
        m_app = std::make_unique<RoadbrindleApp>();
        QTest::qSleep(1500); // the keyring's companion answers meanwhile; the event loop stays still
        // A call posted as the window is shown stands for an answer that lands meanwhile.
        struct PostedOnShow : QObject {
            bool handled = false;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Show)
                    QMetaObject::invokeMethod(this, [this] { handled = true; }, Qt::QueuedConnection);
                return false;
            }
        } posted;
        window()->installEventFilter(&posted);
        StatusBar *bar = root()->statusBar();
        std::optional<bool> barAtFirstPaint;
        test::onFirstPaint(window(), [&] { barAtFirstPaint = bar->isVisible(); });
        m_app->show();
        QVERIFY(posted.handled); // before the event loop runs, and so before any paint
        window()->removeEventFilter(&posted);
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY(barAtFirstPaint.has_value());
        QVERIFY(root()->isSignedInLayout());
        QVERIFY(*barAtFirstPaint);
        QVERIFY2(bar->text().startsWith(u"Offline – last updated "_s), qPrintable(bar->text()));
    }

    void signInWithALoginLink()
    {
        startApp();
        LoginView *login = root()->loginView();
        QTest::mouseClick(login->linkModeButton(), Qt::LeftButton);
        QVERIFY(login->linkMode());
        QVERIFY(!login->passwordField()->isVisible());
        QCOMPARE(login->buttonTitle(), u"Send login link"_s);
        QTest::keyClicks(login->emailField(), u"tm@example.com"_s);
        QTest::keyClick(login->emailField(), Qt::Key_Return);
        QTRY_VERIFY(login->linkSent());
        QVERIFY(login->linkField()->isVisible());
        QCOMPARE(m_server->requests(u"POST"_s, u"/api/v1/session/link"_s).size(), 1);
        shoot(u"08-sign-in-link-step-2"_s);

        const QString link = m_server->lastLoginLink();
        QVERIFY(!link.isEmpty());
        QTest::keyClicks(login->linkField(), link);
        QCOMPARE(login->buttonTitle(), u"Sign in"_s);
        QTest::keyClick(login->linkField(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(root()->isSignedInLayout(), 10000);
        QCOMPARE(m_app->store().user()->email, u"tm@example.com"_s);
        QCOMPARE(m_server->requests(u"POST"_s, u"/api/v1/session/token"_s).value(0).json().value(u"link"_s).toString(), link);
    }

    void anExpiredSessionReturnsToSignIn()
    {
        startApp();
        signInByTyping();
        MoneyModel::shared().setSelection(u"inv:7"_s);
        TravelModel::shared().setKind(TravelKind::hotels);
        m_server->setReply(u"GET"_s, u"/api/v1/tours"_s, standin::Reply{401, R"({"error":"unauthorized"})"});
        press(Qt::CTRL | Qt::Key_R);
        QTRY_VERIFY_WITH_TIMEOUT(!root()->isSignedInLayout(), 10000);
        QVERIFY(root()->loginView());
        QVERIFY(root()->loginView()->isVisible());
        QVERIFY(!m_app->store().user());
        // Nothing of the old session stays in the navigation.
        QVERIFY(!MoneyModel::shared().selection());
        QCOMPARE(TravelModel::shared().kind(), TravelKind::all);
        // The sign-in screen says why, with the e-mail kept for the password.
        QCOMPARE(root()->loginView()->error(), std::optional(u"Your session has ended. Please sign in again."_s));
        QCOMPARE(root()->loginView()->emailField()->text(), u"tm@example.com"_s);
        QVERIFY(root()->loginView()->passwordField()->text().isEmpty());
        QVERIFY(!window()->toursCommands()->refreshAction()->isEnabled());

        // Signing in again shows a new layout and runs the start task again.
        m_server->clearReplies();
        m_server->setReply(u"GET"_s, u"/api/v1/me/flags"_s, standin::Reply{200, R"({"superadmin":false,"email_verified":true,"has_password":true,"can_create_tours":true,"org_admin":false,"orgs":[]})"});
        signInByTyping();
        QCOMPARE(root()->startCount(), 2);
    }

    void wrongPasswordShowsInTheCard()
    {
        startApp();
        LoginView *login = root()->loginView();
        QTest::keyClicks(login->emailField(), u"tm@example.com"_s);
        QTest::keyClicks(login->passwordField(), u"wrong"_s);
        QTest::mouseClick(login->signInButton(), Qt::LeftButton);
        QTRY_VERIFY(login->error().has_value());
        QCOMPARE(*login->error(), u"Email or password is wrong."_s);
        QVERIFY(!login->isBusy());
        QCOMPARE(login->passwordField()->text(), u"wrong"_s); // nothing typed is lost
        shoot(u"09-sign-in-error"_s);
    }

    void windowsAndCommands()
    {
        startApp();
        signInByTyping();
        QVERIFY(!m_app->settingsWindow());
        press(Qt::CTRL | Qt::Key_Comma);
        QTRY_VERIFY(m_app->settingsWindow() && m_app->settingsWindow()->isVisible());
        QCOMPARE(m_app->settingsWindow()->windowTitle(), u"Settings"_s);

        // The profile button brings the same settings window to the front.
        m_app->settingsWindow()->hide();
        QTest::mouseClick(root()->toolbar()->profileButton(), Qt::LeftButton);
        QTRY_VERIFY(m_app->settingsWindow()->isVisible());

        // The platform command is for operators only.
        QVERIFY(platformCommand());
        QVERIFY(!platformCommand()->isVisible());
        AppWindows::shared().showPlatform();
        AppWindows::shared().showPlatform();
        QCOMPARE(m_app->platformWindow()->objectName(), u"admin"_s);
        QCOMPARE(m_app->platformWindow()->windowTitle(), u"Platform"_s);
        QCOMPARE(m_app->platformWindow()->minimumSize(), QSize(900, 600));
        const QWidgetList windows = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(windows.begin(), windows.end(), [](QWidget *w) { return w->objectName() == u"admin"_s; }), 1);

        // "New tour" opens the sheet; closing it clears the flag.
        press(Qt::SHIFT | Qt::CTRL | Qt::Key_N);
        QTRY_VERIFY(root()->newTourSheet() && root()->newTourSheet()->isVisible());
        root()->newTourSheet()->reject();
        QTRY_VERIFY(!m_app->store().showNewTour());

        // The toolbar: company and inbox open their areas without a tour.
        QTest::mouseClick(root()->toolbar()->companyButton(), Qt::LeftButton);
        QCOMPARE(m_app->store().appArea(), std::optional<AppArea>(AppArea::company));
        QCOMPARE(root()->content(), RootView::Content::Split);
        QVERIFY(!root()->showsTabBars());
        QCOMPARE(root()->toolbar()->todayButton()->toolTip(), u"Go to today (Ctrl+T)"_s);
        QCOMPARE(root()->toolbar()->inboxButton()->toolTip(), u"Inbox (Ctrl+0)"_s);

        // The tray panel opens and closes; a bell marks unread items.
        m_app->menuBarExtra()->toggle();
        QVERIFY(m_app->menuBarExtra()->panel()->isVisible());
        m_app->menuBarExtra()->toggle();
        QVERIFY(!m_app->menuBarExtra()->panel()->isVisible());
        QCOMPARE(m_app->menuBarExtra()->symbol(), u"music.mic"_s);
        CommsNotifier::shared().setUnread(2);
        QCOMPARE(m_app->menuBarExtra()->symbol(), u"bell.badge"_s);
        CommsNotifier::shared().setUnread(0);

        // The menus show this platform's shortcuts.
        QCOMPARE(window()->settingsAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
        QCOMPARE(window()->checkForUpdatesAction()->text(), u"Check for updates…"_s);
    }

    void theDemo()
    {
        // What a newcomer sees with scripts/run: the demo account opens today's tour.
        m_server = std::make_unique<standin::Server>(u"demo"_s);
        QVERIFY(m_server->start());
        m_server->setReply(u"GET"_s, u"/api/v1/me/flags"_s, standin::Reply{200, R"({"superadmin":false,"email_verified":true,"has_password":true,"can_create_tours":true,"org_admin":false,"orgs":[]})"});
        resetEverything(*m_server);
        startApp();
        LoginView *login = root()->loginView();
        QTest::keyClicks(login->emailField(), u"demo@roadbrindle.app"_s);
        QTest::keyClicks(login->passwordField(), u"demo"_s);
        QTest::keyClick(login->passwordField(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(root()->isSignedInLayout(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_app->store().selectedTourID(), std::optional<QString>(u"winter-run"_s), 10000);
        QCOMPARE(m_app->store().selectedDate(), std::optional<QString>(day(0)));
        QTRY_VERIFY(m_app->store().daysLoaded());
        QCOMPARE(root()->content(), RootView::Content::Days);
        QVERIFY(root()->toolbar()->tourCrumb()->showsDot());
        QTRY_COMPARE(root()->topTabBar()->tabs().size(), 9);
        QTest::qWait(300);
        QVERIFY2(!m_app->store().banner(), qPrintable(m_app->store().banner().value_or(QString())));
        shoot(u"10-demo-today"_s);
        StoreNavigation::goHome(m_app->store());
        m_app->store().setSelectedTourID(std::nullopt);
        QTRY_COMPARE(root()->content(), RootView::Content::Home);
        shoot(u"11-demo-tours-home"_s);
    }

    // In the smallest window the tabs that do not fit go behind the bar's overflow button, in
    // either language: every tab in the row shows its whole title, the active one is always
    // among them, and the button's menu opens the others.
    void tabsThatDoNotFitGoIntoAMenu_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << u"en"_s;
        QTest::newRow("German") << u"de"_s;
    }

    void tabsThatDoNotFitGoIntoAMenu()
    {
        QFETCH(QString, language);
        startDemoWithEveryArea(language);
        if (QTest::currentTestFailed())
            return;
        window()->resize(900, 560);
        TopTabBar *bar = root()->topTabBar();
        QTRY_COMPARE(bar->tabs().size(), 9);
        QList<NavTab> hidden;
        const auto check = [&](NavTab active) {
            QCoreApplication::processEvents();
            QVERIFY(bar->tab(active)->isVisible());
            hidden.clear();
            for (TopTab *tab : bar->tabs()) {
                if (!tab->isVisible()) {
                    hidden << tab->navTab();
                    continue;
                }
                // Whole, inside the bar's view, and not under the button.
                const QRect at(tab->mapTo(bar->viewport(), QPoint(0, 0)), tab->size());
                QVERIFY2(bar->viewport()->rect().contains(at) && tab->width() >= tab->sizeHint().width(),
                         qPrintable(tab->navTab().title()));
                QVERIFY(at.right() < bar->overflowButton()->mapTo(bar->viewport(), QPoint(0, 0)).x());
            }
            QVERIFY(!hidden.isEmpty());
            QVERIFY(bar->overflowButton()->isVisible());
            QCOMPARE(bar->overflowTabs(), hidden);
            QCOMPARE(bar->overflowButton()->accessibleName(), L10n::t("More tabs"));
        };
        check(NavTab::day);
        if (QTest::currentTestFailed())
            return;
        // The menu names the tabs left out and opens the one chosen; it then stands in the row.
        QMenu *menu = bar->overflowButton()->menu();
        emit menu->aboutToShow();
        QCOMPARE(menu->actions().size(), hidden.size());
        QCOMPARE(menu->actions().last()->text(), hidden.last().title());
        menu->actions().last()->trigger();
        QTRY_VERIFY(bar->tab(hidden.last())->isActive());
        check(hidden.last());
        if (QTest::currentTestFailed())
            return;
        // With room for every tab there is no button.
        window()->resize(1920, 1200);
        QTRY_VERIFY(bar->overflowButton()->isHidden());
        for (TopTab *tab : bar->tabs())
            QVERIFY(tab->isVisible());
        QVERIFY(bar->overflowTabs().isEmpty());
    }

    // A screen the shell replaced lives on until it is deleted a moment later. Whatever reaches
    // the screens meanwhile (a change of look, the store's and the models' announcements) builds
    // nothing in it, in any area: it is taken off what it followed the moment it was replaced.
    void replacedScreensBuildNothing_data()
    {
        QTest::addColumn<QString>("item"); // a navigation item, or an area outside the tours
        QTest::addColumn<int>("leaveBy");  // the tab whose key leaves it
        for (const QString &item : everyArea())
            QTest::newRow(qPrintable(rowName(item))) << item << leaveBy(item);
    }

    void replacedScreensBuildNothing()
    {
        QFETCH(QString, item);
        QFETCH(int, leaveBy);
        startDemoWithEveryArea();
        if (QTest::currentTestFailed())
            return;
        AppStore &store = m_app->store();
        open(item);
        if (QTest::currentTestFailed())
            return;
        settle();
        QList<QPointer<QWidget>> replaced;
        for (QWidget *column : {root()->listColumn(), root()->dayStrip(), root()->detailColumn()}) {
            if (column)
                replaced.append(column);
        }
        QVERIFY(!replaced.isEmpty());

        // Left by the key of another tab, as the user leaves it.
        press(window()->sectionCommands()->tabAction(NavTab::Value(leaveBy))->shortcut()[0]);
        for (const QPointer<QWidget> &column : replaced)
            QVERIFY2(column && column->isHidden(), "replaced, not deleted yet");

        test::ObjectsMade made;
        // Dark: every screen's colours change.
        AppAppearance::apply(u"dark"_s);
        // What the store and the models announce after an answer.
        QList<QObject *> announcers{&store,
                                    &CrewModel::shared(),
                                    &TravelModel::shared(),
                                    &CommsModel::shared(),
                                    &CommsMessagesModel::shared(),
                                    &GuestsModel::shared(),
                                    &AdvanceModel::shared(),
                                    &MerchModel::shared(),
                                    &MoneyModel::shared(),
                                    &FilesModel::shared(),
                                    &PlanModel::shared(),
                                    &PlanBusModel::shared(),
                                    &PlanGearModel::shared(),
                                    &CompanyModel::shared(),
                                    &AccountModel::shared()};
        for (QObject *announcer : announcers) {
            const QMetaObject *meta = announcer->metaObject();
            for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
                const QMetaMethod signal = meta->method(i);
                const QByteArray name = signal.name();
                if (signal.methodType() == QMetaMethod::Signal && signal.parameterCount() == 0
                    && (name == "changed" || name.endsWith("Changed")) && !quiet().contains(name))
                    signal.invoke(announcer, Qt::DirectConnection);
            }
        }
        made.stop();
        for (const QPointer<QWidget> &column : replaced) {
            QVERIFY(column);
            QVERIFY2(made.widgetsIn(column) == 0,
                     qPrintable(u"%1 widgets built in the replaced %2 (all made: %3)"_s.arg(made.widgetsIn(column))
                                    .arg(QString::fromLatin1(column->metaObject()->className()), made.describe())));
        }
        for (const QPointer<QWidget> &column : replaced)
            QTRY_VERIFY(!column);
    }

    // Every area left: at the next quiet point the models that no screen follows any more let go
    // of what their copies on disk give back (the crew, the files, the travel bookings, money's
    // figures, the plan and its bunks and gear, the advance list and the open show's sheet, the
    // guests' shows and the open show's list, merch's figures and items), and none whose area is
    // on show does. Opened again with the service out of reach, an area that let go shows what
    // it showed before, read back from the copies on disk.
    void areasLeftLetGoOfTheirAnswers_data()
    {
        QTest::addColumn<QString>("item");    // a navigation item, or an area outside the tours
        QTest::addColumn<int>("leaveBy");     // the tab whose key leaves it
        QTest::addColumn<QString>("letsGo");  // the model that lets go once it is left, if any
        const QHash<QString, QString> letting{
            {u"people"_s, u"crew"_s},      {u"groups"_s, u"crew"_s},       {u"files"_s, u"files"_s},
            {u"flights"_s, u"travel"_s},   {u"trains"_s, u"travel"_s},     {u"drives"_s, u"travel"_s},
            {u"transfers"_s, u"travel"_s}, {u"hotels"_s, u"travel"_s},     {u"settlements"_s, u"money"_s},
            {u"budget"_s, u"money"_s},     {u"invoices"_s, u"money"_s},    {u"moneyAccess"_s, u"money"_s},
            {u"plan"_s, u"plan"_s},        {u"bunks"_s, u"bunks"_s},       {u"gear"_s, u"gear"_s},
            {u"advancing"_s, u"advance"_s}, {u"guests"_s, u"guests"_s},    {u"merchOverview"_s, u"merch"_s},
            {u"merchItems"_s, u"merch"_s},
            // (merch's access pane shows a list read only while it shows, never kept on disk)
            {u"messages"_s, u"messages"_s},  {u"area:inbox"_s, u"inbox"_s},
            // (the demo's user has no company)
        };
        for (const QString &item : everyArea())
            QTest::newRow(qPrintable(rowName(item))) << item << leaveBy(item) << letting.value(item);
    }

    void areasLeftLetGoOfTheirAnswers()
    {
        QFETCH(QString, item);
        QFETCH(int, leaveBy);
        QFETCH(QString, letsGo);
        startDemoWithEveryArea();
        if (QTest::currentTestFailed())
            return;
        AppStore &store = m_app->store();
        HeapTrim *quietPoint = store.findChild<HeapTrim *>();
        QVERIFY(quietPoint);
        const std::function<bool()> holds = holding(letsGo);

        open(item);
        if (QTest::currentTestFailed())
            return;
        settle();
        // On show, nothing of the area goes.
        quietPoint->quietNow();
        if (holds)
            QVERIFY2(holds(), "an area on show keeps its answers");
        const QStringList before = shownTexts();

        leaveForAQuietPoint(NavTab::Value(leaveBy));
        if (QTest::currentTestFailed())
            return;
        // Nor does any list keep the rows it worked out from them, which hold copies of them.
        QCOMPARE(RBKeptRowsBase::holding(), 0);
        if (!holds)
            return;
        QVERIFY2(!holds(), "an area left lets go of its answers");

        // Back with the service out of reach: read back from the copies on disk.
        m_server->stop();
        open(item);
        for (const QString &text : before)
            QTRY_VERIFY2(shownTexts().contains(text), qPrintable(u"not shown again: "_s + text));
        QVERIFY(holds());
    }

    // Out of reach of the service, each screen opens on its kept copies, and the offline line
    // gives their date with the screen's first paint: never the date of the screen before it
    // until the screen's read has failed. Every area, once while its model still holds what it
    // showed and once after a quiet point let it go (read back from the copies).
    void theOfflineLineDatesTheCopiesOnShowAtOnce()
    {
        startDemoWithEveryArea();
        if (QTest::currentTestFailed())
            return;
        AppStore &store = m_app->store();
        QStringList items = everyArea();
        // Money's access list is a page of the detail column, read when it opens: it opens on
        // its loading figure, and its copy comes with its date once the read falls back.
        items.removeAll(u"moneyAccess"_s);
        // The company outside the tours reads the account's flags before its record: the line
        // is dated once that read has fallen back, after the first paint.
        items.removeAll(u"area:company"_s);
        for (const QString &item : std::as_const(items)) {
            open(item);
            settle();
        }
        m_server->stop();
        press(Qt::CTRL | Qt::Key_R);
        QTRY_VERIFY_WITH_TIMEOUT(store.offlineSince().has_value(), 15000);
        settle();
        Cache::settle();
        StatusBar *bar = root()->statusBar();

        // The text of the offline line as each paint of the window draws it.
        QStringList painted;
        LinePaints paints(window(), bar, painted);
        int shift = 0;
        QStringList wrong;
        for (const QString &pass : {u"held"_s, u"let go"_s}) {
            if (pass == u"let go"_s) {
                leaveForAQuietPoint(NavTab::day);
                if (QTest::currentTestFailed())
                    return;
            }
            // Left for the day: after the quiet point the day comes last, as the others' screen.
            QStringList order = items;
            if (pass == u"let go"_s)
                std::reverse(order.begin(), order.end());
            for (const QString &item : std::as_const(order)) {
                // Every copy on disk dated anew, a day further back than the screen before's.
                const QDateTime kept = QDateTime::currentDateTime().addDays(-2 - ++shift);
                for (const QFileInfo &file : QDir(Cache::dir()).entryInfoList(QDir::Files)) {
                    QFile copy(file.filePath());
                    QVERIFY(copy.open(QIODevice::ReadWrite) && copy.setFileTime(kept, QFileDevice::FileModificationTime));
                }
                painted.clear();
                open(item);
                // Its reads have failed by then, and dated the line by what they fell back to
                // (a section that reads nothing anew leaves it as it was).
                QTest::qWait(400);
                const QString settled = bar->text();
                if (painted.count(settled) != painted.size())
                    wrong.append(pass + u": "_s + item + u" painted "_s + painted.join(u" / "_s));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"\n"_s)));
    }

    // A label shown through a text document lays it out again at a new size; laid out in its
    // paint, it asked for another paint of the whole window right after. In every area, a
    // narrower and a wider window paint each such label once.
    void resizedLabelsPaintOnceInEveryArea()
    {
        startDemoWithEveryArea();
        if (QTest::currentTestFailed())
            return;
        const QStringList items = everyArea();
        QStringList wrong;
        QSet<QString> seen;
        const QSize size = window()->size();
        for (const QString &item : std::as_const(items)) {
            open(item);
            settle();
            for (const int narrower : {60, 0}) {
                DocumentLabelPaints paints(window());
                window()->resize(size.width() - narrower, size.height());
                QTest::qWait(200);
                for (auto it = paints.counts.cbegin(); it != paints.counts.cend(); ++it) {
                    if (it->resizes == 0)
                        continue;
                    seen.insert(item);
                    if (it->paints > 1)
                        wrong.append(u"%1: \"%2\" painted %3 times"_s.arg(item, it->text).arg(it->paints));
                }
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"\n"_s)));
        // Areas where such labels were on show and resized (the walk can see the fault).
        QVERIFY2(!seen.isEmpty(), qPrintable(QStringList(seen.cbegin(), seen.cend()).join(u", "_s)));
        qInfo("labels shown through a document, resized in: %s", qPrintable(QStringList(seen.cbegin(), seen.cend()).join(u", "_s)));
    }

    // Opening a section draws again only the tabs of the top bar that change (the one that
    // becomes the active tab and the one that stops being it), from every area to the next: not
    // each tab setting its look anew, nor the whole bar when the row of sub-tabs below it comes
    // or goes.
    void onlyTheTabsThatChangePaintInEveryArea()
    {
        startDemoWithEveryArea();
        if (QTest::currentTestFailed())
            return;
        auto *bar = window()->findChild<TopTabBar *>();
        QVERIFY(bar);
        const auto states = [bar] {
            QMap<QString, bool> active;
            for (TopTab *tab : bar->findChildren<TopTab *>()) {
                if (tab->isVisible())
                    active.insert(tab->objectName(), tab->isActive());
            }
            return active;
        };
        QStringList wrong;
        int walked = 0;
        QString from = u"the day sheet"_s;
        for (const QString &item : everyArea()) {
            const QMap<QString, bool> before = states();
            const bool shown = bar->isVisible();
            test::PaintsSeen paints(bar);
            open(item);
            settle();
            const QMap<QString, bool> after = states();
            // A bar shown again, or with other tabs, is drawn whole, rightly.
            if (shown && bar->isVisible() && before.keys() == after.keys()) {
                ++walked;
                QStringList painted, changed;
                for (QWidget *widget : paints.widgets()) {
                    if (auto *tab = qobject_cast<TopTab *>(widget))
                        painted << tab->objectName();
                }
                for (auto it = after.cbegin(); it != after.cend(); ++it) {
                    if (before.value(it.key()) != it.value())
                        changed << it.key();
                }
                painted.sort();
                if (painted != changed)
                    wrong << u"%1 to %2: painted %3, changed %4"_s.arg(from, item, painted.join(u", "_s), changed.join(u", "_s));
            }
            from = item;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"\n"_s)));
        QVERIFY2(walked >= 10, qPrintable(QString::number(walked)));
    }

    // On a slow disk (every write held a second), a refresh of an area with the service
    // answering, and the quiet point once the area was left, never hold the window for the
    // disk: the answers go to it behind the window. (The bound is a quarter of the held write,
    // not a frame: the test's own build on a busy machine may miss a frame for other reasons;
    // the benchmark measures the frames.) An answer whose copy has not landed yet
    // stays at that quiet point and goes at the next one.
    void aSlowDiskNeverHoldsTheWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("path"); // the read the refresh sends, %1 the tour
        QTest::addColumn<QString>("key");  // where its answer is kept, %1 the tour
        QTest::addColumn<int>("leaveBy");  // the tab whose key leaves it
        QTest::newRow("crew") << u"people"_s << u"crew"_s << u"/api/v1/tours/%1/crew"_s << u"crew-%1"_s << int(NavTab::day);
        QTest::newRow("files") << u"files"_s << u"files"_s << u"/api/v1/tours/%1/files"_s << u"files-%1"_s << int(NavTab::day);
        QTest::newRow("plan") << u"plan"_s << u"plan"_s << u"/api/v1/tours/%1/plan"_s << u"plan-%1"_s << int(NavTab::day);
        // The inbox's poll renews it through the same read.
        QTest::newRow("inbox") << u"area:inbox"_s << u"inbox"_s << u"/api/v1/notifications"_s << u"comms-inbox"_s << int(NavTab::day);
    }

    void aSlowDiskNeverHoldsTheWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, model);
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(int, leaveBy);
        const std::function<bool()> holds = holding(model);
        if (!openWithItsAnswers(item, holds))
            return;
        AppStore &store = m_app->store();
        const QString tour = *store.selectedTourID();
        const QString kept = Cache::path(key.arg(tour));
        const QString read = path.arg(tour);
        Cache::settle();

        // The longest stretch the main thread went without turning its event loop.
        QElapsedTimer sinceTick;
        qint64 longest = 0;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(1);
        connect(&ticks, &QTimer::timeout, &ticks, [&] {
            longest = std::max(longest, sinceTick.restart());
        });
        const auto held = [&](const char *during) {
            longest = std::max(longest, sinceTick.elapsed());
            ticks.stop();
            QVERIFY2(longest < 250, qPrintable(u"the window was held %1 ms during %2"_s.arg(longest).arg(QLatin1String(during))));
        };
        const auto count = [this](const QString &wanted) {
            return std::ranges::count_if(m_server->requests(), [&](const standin::Request &request) {
                return request.method == u"GET"_s && request.path == wanted;
            });
        };

        Cache::setWriteDelayForTests(1000);
        const qsizetype before = count(read);
        sinceTick.start();
        ticks.start();
        press(Qt::CTRL | Qt::Key_R);
        QTRY_VERIFY_WITH_TIMEOUT(count(read) > before, 5000);
        QTRY_VERIFY2_WITH_TIMEOUT(Cache::writing(kept), "the refreshed answer waits for the slow disk", 5000);
        QTest::qWait(200); // what the answer brings on screen
        held("the refresh");
        if (QTest::currentTestFailed())
            return;

        // Left for another tab while the copy is still being written.
        QList<QPointer<QWidget>> replaced{root()->listColumn(), root()->dayStrip(), root()->detailColumn()};
        press(window()->sectionCommands()->tabAction(NavTab::Value(leaveBy))->shortcut()[0]);
        for (const QPointer<QWidget> &column : replaced)
            QTRY_VERIFY(!column);
        QVERIFY2(Cache::writing(kept), "the copy is still being written at the quiet point");
        HeapTrim *quietPoint = store.findChild<HeapTrim *>();
        QVERIFY(quietPoint);
        sinceTick.start();
        longest = 0;
        ticks.start();
        QTimer::singleShot(0, quietPoint, &HeapTrim::quietNow);
        QTest::qWait(50);
        held("the quiet point");
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(holds(), "an answer whose copy has not landed is kept");

        Cache::setWriteDelayForTests(0);
        Cache::settle();
        quietPoint->quietNow();
        QVERIFY2(!holds(), "once its copy landed, the answer goes");
    }

    // An area read back from its kept copies while the service is out of reach is renewed by the
    // next refresh once the service answers again: the service's new answer replaces the copy
    // on screen.
    void anAreaReadBackIsRenewedByARefresh_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("model"); // the model that lets go once the area is left
        QTest::addColumn<QString>("path");  // the read that renews it, %1 the tour
        QTest::addColumn<QString>("key");   // where its answer is kept, %1 the tour
        QTest::newRow("plan") << u"plan"_s << u"plan"_s << u"/api/v1/tours/%1/plan"_s << u"plan-%1"_s;
        QTest::newRow("bunks") << u"bunks"_s << u"bunks"_s << u"/api/v1/tours/%1/bunks"_s << u"bunks-%1"_s;
        QTest::newRow("gear") << u"gear"_s << u"gear"_s << u"/api/v1/tours/%1/gear"_s << u"gear-%1"_s;
        QTest::newRow("advancing") << u"advancing"_s << u"advance"_s << u"/api/v1/tours/%1/advance"_s << u"advance-%1"_s;
        QTest::newRow("guests") << u"guests"_s << u"guests"_s << u"/api/v1/tours/%1/guests"_s << u"guests-%1"_s;
        QTest::newRow("merch") << u"merchOverview"_s << u"merch"_s << u"/api/v1/tours/%1/merch"_s << u"merch-%1-all"_s;
    }

    void anAreaReadBackIsRenewedByARefresh()
    {
        QFETCH(QString, item);
        QFETCH(QString, model);
        QFETCH(QString, path);
        QFETCH(QString, key);
        const std::function<bool()> holds = holding(model);
        if (!openWithItsAnswers(item, holds))
            return;
        AppStore &store = m_app->store();
        QVERIFY(store.selectedTourID());
        const QString tour = *store.selectedTourID();

        // The names of the kept answer that show (in a label, a button or a list's row), which
        // the service's next answer renames; some of them may show from other answers too.
        Cache::settle();
        QFile kept(Cache::file(key.arg(tour)));
        QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(kept.fileName()));
        QByteArray answer = kept.readAll();
        const auto onShow = [this] {
            QStringList texts = shownTexts();
            for (QWidget *column : {root()->listColumn(), root()->dayStrip(), root()->detailColumn()}) {
                const QList<QAbstractItemView *> views =
                    column ? column->findChildren<QAbstractItemView *>() : QList<QAbstractItemView *>();
                for (QAbstractItemView *view : views) {
                    QAbstractItemModel *rows = view->isVisible() ? view->model() : nullptr;
                    for (int row = 0; rows && row < rows->rowCount(); ++row) {
                        for (const QVariant &value : rows->itemData(rows->index(row, 0)))
                            texts.append(value.toString());
                    }
                }
            }
            return texts.join(u'\n');
        };
        QStringList names;
        const std::function<void(const QJsonValue &)> collect = [&](const QJsonValue &value) {
            if (value.isObject()) {
                for (const QJsonValue &member : value.toObject())
                    collect(member);
            } else if (value.isArray()) {
                for (const QJsonValue &element : value.toArray())
                    collect(element);
            } else if (const QString name = value.toString(); name.contains(u' ') && !names.contains(name)) {
                names.append(name);
            }
        };
        collect(QJsonDocument::fromJson(answer).object());
        QStringList shown;
        const QString before = onShow();
        for (const QString &name : names) {
            if (before.contains(name) && answer.contains('"' + name.toUtf8() + '"'))
                shown.append(name);
        }
        QVERIFY2(!shown.isEmpty(), "a name of the kept answer shows");

        leaveForAQuietPoint(NavItem::fromRawValue(item)->tab() == NavTab::day ? NavTab::crew : NavTab::day);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!holds(), "an area left lets go of its answers");

        const int port = m_server->port();
        m_server->stop();
        open(item);
        for (const QString &text : shown)
            QTRY_VERIFY2(onShow().contains(text), qPrintable(u"not read back: "_s + text));
        QVERIFY(holds());

        QVERIFY(m_server->start(port));
        for (const QString &text : shown)
            answer.replace('"' + text.toUtf8() + '"', '"' + text.toUtf8() + " renamed\"");
        m_server->setReply(u"GET"_s, path.arg(tour), standin::Reply{200, answer});
        const auto renewed = [&] {
            const QString now = onShow();
            return std::ranges::any_of(shown, [&](const QString &text) { return now.contains(text + u" renamed"_s); });
        };
        press(Qt::CTRL | Qt::Key_R);
        QTRY_VERIFY2_WITH_TIMEOUT(renewed(), qPrintable(u"not renewed: "_s + shown.join(u", "_s)), 10000);
    }

    // A draft typed into a show's advance sheet and left unsaved, its area left: the quiet point
    // keeps the list under it, and back in the area (the service out of reach) the show opens
    // with what was typed.
    void anUnsavedDraftKeepsItsAnswersOffScreen()
    {
        startDemoWithEveryArea();
        if (QTest::currentTestFailed())
            return;
        open(u"advancing"_s);
        settle();
        QVERIFY(AdvanceModel::shared().overview());
        AdvanceSheetPane *pane = test::shown<AdvanceSheetPane>(root()->detailColumn());
        QVERIFY(pane);
        // Into the first of the show's fields that takes text, reached from the top of its sheet.
        QLineEdit *field = test::firstSheetField(pane);
        QVERIFY2(field, "a field of the show takes text");
        QTest::keyClicks(field, u" Quiet"_s);
        QVERIFY(AdvanceModel::shared().dirty());
        const QString typed = field->text();

        leaveForAQuietPoint(NavTab::crew);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(AdvanceModel::shared().overview(), "the list under an unsaved draft stays");
        QVERIFY(AdvanceModel::shared().dirty());

        m_server->stop();
        open(u"advancing"_s);
        pane = test::shown<AdvanceSheetPane>(root()->detailColumn());
        QVERIFY(pane);
        QLineEdit *again = test::firstSheetField(pane);
        QVERIFY(again);
        QCOMPARE(again->text(), typed);
    }

    // What the user typed or chose outlives the answers let go of: the unsent message and the
    // inbox's selection come back with their screens, the service out of reach.
    void whatTheUserMadeOutlivesWhatIsLetGo()
    {
        startDemoWithEveryArea();
        if (QTest::currentTestFailed())
            return;
        HeapTrim *quietPoint = m_app->store().findChild<HeapTrim *>();
        QVERIFY(quietPoint);

        open(u"messages"_s);
        CommsComposeView *compose = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((compose = root()->findChild<CommsComposeView *>()) && compose->isVisible(), 10000);
        QTest::keyClicks(compose->titleField(), u"Soundcheck moved"_s);
        QCOMPARE(CommsMessagesModel::shared().draftTitle(), u"Soundcheck moved"_s);

        open(u"area:inbox"_s);
        QTRY_VERIFY_WITH_TIMEOUT(CommsModel::shared().items().size() >= 2, 10000);
        const CommsItem chosen = CommsModel::shared().items().last();
        CommsModel::shared().setSelection(chosen.id);

        QList<QPointer<QWidget>> replaced{root()->listColumn(), root()->detailColumn()};
        press(window()->sectionCommands()->tabAction(NavTab::day)->shortcut()[0]);
        settle();
        for (const QPointer<QWidget> &column : replaced)
            QTRY_VERIFY(!column);
        quietPoint->quietNow();
        QVERIFY2(!CommsMessagesModel::shared().data(), "the messages left let go of their page");
        QVERIFY2(CommsModel::shared().items().isEmpty(), "the inbox left lets go of its items");
        QCOMPARE(CommsMessagesModel::shared().draftTitle(), u"Soundcheck moved"_s);
        QCOMPARE(CommsModel::shared().selection(), std::optional(chosen.id));

        m_server->stop();
        open(u"messages"_s);
        QTRY_VERIFY_WITH_TIMEOUT((compose = root()->findChild<CommsComposeView *>()) && compose->isVisible(), 10000);
        QCOMPARE(compose->titleField()->text(), u"Soundcheck moved"_s);
        QVERIFY(CommsMessagesModel::shared().data());
        open(u"area:inbox"_s);
        QTRY_VERIFY_WITH_TIMEOUT(CommsModel::shared().item(chosen.id), 10000);
        QCOMPARE(CommsModel::shared().selection(), std::optional(chosen.id));
    }

    // A sheet open over an area keeps the area's answers through a quiet point, and what was
    // typed into it stays.
    void aSheetOverAnAreaKeepsItsAnswers()
    {
        startDemoWithEveryArea();
        if (QTest::currentTestFailed())
            return;
        HeapTrim *quietPoint = m_app->store().findChild<HeapTrim *>();
        QVERIFY(quietPoint);
        open(u"people"_s);
        settle();
        QVERIFY(CrewModel::shared().data());
        press(Qt::CTRL | Qt::Key_N); // "Add person"
        QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(field->window() != window());
        QTest::keyClicks(field, u"Robin Quiet"_s);

        quietPoint->quietNow();
        QVERIFY2(CrewModel::shared().data(), "the answers under an open sheet stay");
        QVERIFY(field->isVisible());
        QCOMPARE(field->text(), u"Robin Quiet"_s);
    }

    void operatorsSeeThePlatformCommand()
    {
        m_server->setReply(u"GET"_s, u"/api/v1/me/flags"_s, standin::Reply{200, R"({"superadmin":true,"email_verified":true,"has_password":true,"can_create_tours":true,"org_admin":false,"orgs":[]})"});
        startApp();
        signInByTyping();
        QVERIFY(platformCommand());
        QTRY_VERIFY(platformCommand()->isVisible());
        press(Qt::ALT | Qt::CTRL | Qt::Key_A);
        QTRY_VERIFY(m_app->platformWindow() && m_app->platformWindow()->isVisible());

        // Closed, the console gives back its window, the picture of it and its screen (what
        // it read goes at the next quiet point); the next open makes the screen anew.
        AppWindow *console = m_app->platformWindow();
        QVERIFY(QTest::qWaitForWindowExposed(console));
        QPointer<QWidget> content = console->content();
        QVERIFY(content);
        QVERIFY(console->backingStore());
        QVERIFY(console->close());
        QVERIFY(!console->isVisible());
        QTRY_VERIFY(!console->windowHandle());
        QVERIFY(!console->backingStore());
        QTRY_VERIFY(!content);
        QVERIFY(!console->content());

        const auto reopen = [&] {
            window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window()));
            press(Qt::ALT | Qt::CTRL | Qt::Key_A);
            QTRY_VERIFY(console->isVisible());
            QVERIFY(QTest::qWaitForWindowExposed(console));
            QCOMPARE(m_app->platformWindow(), console);
            QVERIFY(console->backingStore());
        };
        reopen();
        content = console->content();
        QVERIFY(content);

        // Text typed into the screen keeps it through the close.
        auto *field = new QLineEdit(content);
        field->show();
        field->setFocus();
        QTest::keyClicks(field, u"Not yet"_s);
        QVERIFY(console->close());
        QTRY_VERIFY(!console->windowHandle());
        QCOMPARE(console->content(), content.data());
        reopen();
        QCOMPARE(console->content(), content.data());
        QCOMPARE(field->text(), u"Not yet"_s);
    }
};

QTEST_MAIN(ShellEndToEndTest)
#include "tst_shell.moc"
