// The signed-in layout: what stands where for the store's state, the screens that areas plug
// in, the section guard, the start task, the pane widths, the toolbar's inbox count, and the
// two tab bars with their menus and pills.
#include "ShellTest.h"

#include "app/NavItem.h"
#include "app/NavPosition.h"
#include "app/views/BrandMark.h"
#include "app/views/LoginView.h"
#include "support/Await.h"
#include "core/Keychain.h"
#include "app/ShellScreens.h"
#include "app/Updater.h"
#include "app/views/MainToolbar.h"
#include "app/views/RootView.h"
#include "app/views/SubTabBar.h"
#include "app/views/TabMenuList.h"
#include "app/views/TopTab.h"
#include "app/views/TopTabBar.h"
#include "comms/CommsNotifier.h"
#include "core/API.h"
#include "core/Desktop.h"
#include "core/Settings.h"
#include "core/ShellListeners.h"
#include "design/AppLook.h"
#include "design/RBAssets.h"
#include "design/RBProgressSpinner.h"
#include "plan/PlanModel.h"
#include "travel/TravelModel.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QHBoxLayout>

using namespace Qt::StringLiterals;
using namespace ShellTest;

class RootViewTest : public QObject {
    Q_OBJECT

private:
    standin::Server m_server{u"core"_s};
    QList<QUrl> m_opened;

    // Signs in to a window of its own with the spring tour open and every right.
    struct Fixture {
        AppStore store;
        RootView root{store};
    };

    std::unique_ptr<Fixture> openSpring(const QStringList &granted = {u"admin"_s, u"edit"_s})
    {
        auto f = std::make_unique<Fixture>();
        f->root.resize(1200, 800);
        f->root.show();
        if (!signIn(f->store, m_server) || !openTour(f->store, u"t-spring"_s))
            return nullptr;
        f->store.setAccess(access(granted));
        return f;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        Desktop::setHookForTesting([this](const QUrl &url, bool) { m_opened.append(url); });
        Updater::setPresenterForTesting([](const Updater::Alert &) { return 0; });
    }

    void init()
    {
        resetEverything(m_server);
        m_server.reset();
        m_server.clearReplies();
        m_server.clearRequests();
        m_server.setReply(u"GET"_s, u"/api/v1/me/flags"_s, standin::Reply{200, R"({"superadmin":false,"email_verified":true,"has_password":true,"can_create_tours":true,"org_admin":false,"orgs":[]})"});
        // The inbox poller runs with the user; these cases start from an empty inbox.
        m_server.setReply(u"GET"_s, u"/api/v1/notifications/count"_s, standin::Reply{200, R"({"n":0})"});
        m_opened.clear();
        ShellScreens::clearForTesting();
        CommsNotifier::shared().setUnread(0);
        AppLook::shared().reapply();
    }

    // --- Layout ------------------------------------------------------------------------------

    // The window shows before the keyring is read; a keyring that never answers leads to the
    // sign-in screen, which says why, with the focus in the e-mail field.
    void silentKeyringLeadsToSignIn()
    {
        test::await(Keychain::save(m_server.tokenFor(u"tm@example.com"_s), u"session"_s));
        Settings::setValue(u"user"_s, R"({"id":"u1","email":"tm@example.com"})"_ba);
        Keychain::setSilentForTesting(true);
        AppStore::setKeychainTimeoutForTesting(std::chrono::milliseconds(300));
        AppStore store;
        RootView root(store);
        root.show();
        QVERIFY(!root.loginView());
        QCOMPARE(root.currentWidget()->objectName(), u"restoringSession"_s);
        QTRY_VERIFY(root.loginView() && root.loginView()->isVisible());
        Keychain::setSilentForTesting(false);
        AppStore::setKeychainTimeoutForTesting(Keychain::readTimeout);
        QCOMPARE(root.loginView()->error(), std::optional<QString>(u"The keyring did not answer. Please sign in again."_s));
        QCOMPARE(root.window()->focusWidget(), root.loginView()->emailField());
    }

    void contentFollowsTheStore()
    {
        auto f = openSpring();
        QVERIFY(f);
        AppStore &store = f->store;
        RootView &root = f->root;
        QCOMPARE(root.content(), RootView::Content::Days);
        QVERIFY(root.listPane()->isHidden());
        QVERIFY(root.showsTabBars());
        QCOMPARE(root.detailColumn()->objectName(), u"standIn"_s);
        QCOMPARE(root.detailColumn()->findChild<QLabel *>()->text().isEmpty(), false);

        store.setSection(TourSection::crew);
        QCOMPARE(root.content(), RootView::Content::Split);
        QVERIFY(!root.listPane()->isHidden());

        // An area outside tours takes precedence over the section.
        store.setAppArea(AppArea::inbox);
        QCOMPARE(root.content(), RootView::Content::Split);
        QVERIFY(root.showsTabBars()); // the tour is still open

        // No tour but an area: the area, no tab bars, no home.
        store.setSelectedTourID(std::nullopt);
        QCOMPARE(root.content(), RootView::Content::Split);
        QVERIFY(!root.showsTabBars());
        store.setAppArea(std::nullopt);
        QCOMPARE(root.content(), RootView::Content::Home);

        // A stored selection not (yet) in the tour list: content without tab bars.
        store.setSection(TourSection::days);
        store.setSelectedTourID(u"not-listed"_s);
        QCOMPARE(root.content(), RootView::Content::Days);
        QVERIFY(!root.showsTabBars());
        QList<Tour> tours = store.tours();
        tours.append(Tour{u"not-listed"_s, u"Late"_s, std::nullopt, day(-1), day(1)});
        store.setTours(tours);
        QVERIFY(root.showsTabBars());
    }

    // The contracts page is money's but stands under Files: no money list beside it, and the
    // money list is back for the money tab's own pages.
    void contractsStandWithoutMoneysList()
    {
        ShellScreens::provide(
            TourSection::money, [](AppStore &) { auto *w = new QLabel(u"money list"_s); w->setObjectName(u"moneyList"_s); return static_cast<QWidget *>(w); },
            [](AppStore &) { auto *w = new QLabel(u"money detail"_s); w->setObjectName(u"moneyDetail"_s); return static_cast<QWidget *>(w); });
        auto f = openSpring();
        QVERIFY(f);
        NavItem(NavItem::settlements).go(f->store);
        QCOMPARE(f->root.listColumn()->objectName(), u"moneyList"_s);
        QVERIFY(f->root.listPane()->isVisible());
        NavItem(NavItem::contracts).go(f->store);
        QCOMPARE(f->store.section(), TourSection::money);
        QVERIFY(NavPosition::current(f->store)->tab == NavTab::files);
        QVERIFY(!f->root.listPane()->isVisible());
        QCOMPARE(f->root.detailColumn()->objectName(), u"moneyDetail"_s);
        QVERIFY(f->root.detailColumn()->isVisible());
        NavItem(NavItem::budget).go(f->store);
        QVERIFY(f->root.listPane()->isVisible());
        QVERIFY(f->root.listColumn()->isVisible());
        // Straight from another section onto the contracts page.
        NavItem(NavItem::people).go(f->store);
        NavItem(NavItem::contracts).go(f->store);
        QVERIFY(!f->root.listPane()->isVisible());
    }

    void providedScreensStandInTheColumns()
    {
        ShellScreens::provide(
            TourSection::crew, [](AppStore &) { auto *w = new QLabel(u"crew list"_s); w->setObjectName(u"crewList"_s); return static_cast<QWidget *>(w); },
            [](AppStore &) { auto *w = new QLabel(u"crew detail"_s); w->setObjectName(u"crewDetail"_s); return static_cast<QWidget *>(w); });
        ShellScreens::provideDayStrip([](AppStore &) { auto *w = new QLabel(u"strip"_s); w->setObjectName(u"strip"_s); return static_cast<QWidget *>(w); });
        auto f = openSpring();
        QVERIFY(f);
        QCOMPARE(f->root.dayStrip()->objectName(), u"strip"_s);
        f->store.setSection(TourSection::crew);
        QCOMPARE(f->root.listColumn()->objectName(), u"crewList"_s);
        QCOMPARE(f->root.detailColumn()->objectName(), u"crewDetail"_s);
        QVERIFY(!f->root.dayStrip());
        // A section nobody provided shows the title of the navigation item on show.
        f->store.setSection(TourSection::files);
        QCOMPARE(f->root.detailColumn()->objectName(), u"standIn"_s);
        QCOMPARE(f->root.detailColumn()->findChildren<QLabel *>().last()->text(), u"All files"_s);
        // Tour settings belong to the plan section but name themselves.
        f->store.setAccess(ShellTest::access({u"admin"_s, u"schedule"_s}));
        NavItem(NavItem::tourSettings).go(f->store);
        QCOMPARE(f->store.section(), TourSection::plan);
        QCOMPARE(f->root.detailColumn()->findChildren<QLabel *>().last()->text(), u"Tour settings"_s);
        NavItem(NavItem::plan).go(f->store);
        QCOMPARE(f->root.detailColumn()->findChildren<QLabel *>().last()->text(), NavItem(NavItem::plan).title());
    }

    // A screen put into the shown window is on show at its place as soon as the store changes,
    // laid out at one size only (its own), and before anything paints; one that hid itself
    // stays hidden.
    void screensShowAtTheirPlaceAtOnce()
    {
        struct Screen : QLabel {
            explicit Screen(const QString &name, bool hides = false) : QLabel(name)
            {
                setObjectName(name);
                if (hides)
                    hide();
            }
            QList<QSize> sizes;
            int paints = 0;
            void resizeEvent(QResizeEvent *event) override
            {
                sizes.append(event->size());
                QLabel::resizeEvent(event);
            }
            void paintEvent(QPaintEvent *event) override
            {
                ++paints;
                QLabel::paintEvent(event);
            }
        };
        ShellScreens::provide(
            TourSection::crew, [](AppStore &) { return static_cast<QWidget *>(new Screen(u"crewList"_s)); },
            [](AppStore &) { return static_cast<QWidget *>(new Screen(u"crewDetail"_s)); });
        ShellScreens::provide(
            TourSection::files, [](AppStore &) { return static_cast<QWidget *>(new Screen(u"filesList"_s)); },
            [](AppStore &) { return static_cast<QWidget *>(new Screen(u"filesDetail"_s, true)); });
        ShellScreens::provideDayStrip([](AppStore &) { return static_cast<QWidget *>(new Screen(u"strip"_s)); });
        auto f = openSpring();
        QVERIFY(f);
        QVERIFY(QTest::qWaitForWindowExposed(&f->root));
        for (const TourSection section : {TourSection::crew, TourSection::days, TourSection::crew}) {
            f->store.setSection(section);
            const QList<QWidget *> shown = section == TourSection::days
                ? QList<QWidget *>{f->root.dayStrip(), f->root.detailColumn()}
                : QList<QWidget *>{f->root.listColumn(), f->root.detailColumn()};
            QList<Screen *> screens;
            for (QWidget *widget : shown) {
                if (auto *screen = dynamic_cast<Screen *>(widget))
                    screens.append(screen); // the day sheet nobody provided aside
            }
            QVERIFY(!screens.isEmpty());
            for (Screen *screen : std::as_const(screens)) {
                QVERIFY2(screen->isVisible(), qPrintable(screen->objectName()));
                QCOMPARE(screen->paints, 0);
                QCOMPARE(screen->sizes, QList<QSize>{screen->size()});
            }
            // Where the window's layout puts them once everything has settled.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            for (Screen *screen : std::as_const(screens))
                QCOMPARE(screen->sizes, QList<QSize>{screen->size()});
        }
        f->store.setSection(TourSection::files);
        QTRY_VERIFY(f->root.listColumn()->isVisible());
        QVERIFY(f->root.detailColumn()->isHidden());
        QTest::qWait(20);
        QVERIFY(f->root.detailColumn()->isHidden());
    }

    // A screen taken down hears nothing more from the store or the models, whatever inside it
    // listens (the screen, a label deep inside, a layout's neighbour), and goes once the
    // event loop turns.
    void aReplacedScreenHearsNothingMore()
    {
        struct Heard {
            int store = 0;
            int model = 0;
        };
        static Heard heard;
        heard = {};
        ShellScreens::provide(
            TourSection::crew, [](AppStore &) { return static_cast<QWidget *>(new QLabel(u"crew list"_s)); },
            [](AppStore &store) {
                auto *screen = new QWidget;
                screen->setObjectName(u"listening"_s);
                auto *column = new QVBoxLayout(screen);
                auto *inner = new QWidget;
                auto *row = new QHBoxLayout(inner);
                auto *label = new QLabel(u"deep inside"_s);
                row->addWidget(label);
                column->addWidget(inner);
                QObject::connect(&store, &AppStore::changed, screen, [] { ++heard.store; });
                QObject::connect(&store, &AppStore::changed, label, [] { ++heard.store; });
                QObject::connect(&TravelModel::shared(), &TravelModel::changed, label, [] { ++heard.model; });
                return screen;
            });
        auto f = openSpring();
        QVERIFY(f);
        f->store.setSection(TourSection::crew);
        QPointer<QWidget> screen = f->root.detailColumn();
        QCOMPARE(screen->objectName(), u"listening"_s);
        heard = {};
        emit f->store.changed();
        emit TravelModel::shared().changed();
        QCOMPARE(heard.store, 2);
        QCOMPARE(heard.model, 1);

        f->store.setSection(TourSection::files);
        QVERIFY(screen); // not gone yet: whatever led here may still be running in it
        heard = {};
        emit f->store.changed();
        emit TravelModel::shared().changed();
        QCOMPARE(heard.store, 0);
        QCOMPARE(heard.model, 0);
        QTRY_VERIFY(!screen);
    }

    // The frame (tab bars, toolbar) hears the area models for its badges and outlasts the
    // screens; a screen taken down is cut off from a model whether the frame hears it or not,
    // and whatever the frame's listeners that have gone or were cut off once heard.
    void aReplacedScreenHearsNoModelTheFrameHears()
    {
        static int heard = 0;
        heard = 0;
        ShellScreens::provide(
            TourSection::crew, [](AppStore &) { return static_cast<QWidget *>(new QLabel(u"crew list"_s)); },
            [](AppStore &) {
                auto *screen = new QWidget;
                auto *column = new QVBoxLayout(screen);
                auto *label = new QLabel(u"badge-like"_s);
                column->addWidget(label);
                QObject::connect(&PlanModel::shared(), &PlanModel::changed, label, [] { ++heard; });
                QObject::connect(&CommsNotifier::shared(), &CommsNotifier::changed, screen, [] { ++heard; });
                return screen;
            });
        auto f = openSpring();
        QVERIFY(f);
        // Listeners of the frame's kind that are no longer there: one gone, one cut off.
        int frameHeard = 0;
        {
            QObject gone;
            ShellListeners::connect(&PlanModel::shared(), &PlanModel::changed, &gone, [&] { ++frameHeard; });
        }
        QObject cutOff;
        const QMetaObject::Connection cut = ShellListeners::connect(&CommsNotifier::shared(), &CommsNotifier::changed,
                                                                    &cutOff, [&] { ++frameHeard; });
        QObject::disconnect(cut);
        f->store.setSection(TourSection::crew);
        QPointer<QWidget> screen = f->root.detailColumn();
        emit PlanModel::shared().changed();
        emit CommsNotifier::shared().changed();
        QCOMPARE(heard, 2);

        f->store.setSection(TourSection::files);
        QVERIFY(screen);
        heard = 0;
        emit PlanModel::shared().changed();
        emit CommsNotifier::shared().changed();
        QCOMPARE(heard, 0);
        QCOMPARE(frameHeard, 0);
        QTRY_VERIFY(!screen);
    }

    void sectionGuard_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("after");
        QTest::newRow("money without the right falls back") << u"money"_s << u"days"_s;
        QTest::newRow("merch without the right falls back") << u"merch"_s << u"days"_s;
        QTest::newRow("advance without the right falls back") << u"advance"_s << u"days"_s;
        QTest::newRow("crew is always offered") << u"crew"_s << u"crew"_s;
    }

    void sectionGuard()
    {
        QFETCH(QString, section);
        QFETCH(QString, after);
        auto f = openSpring();
        QVERIFY(f);
        f->store.setSection(*TourSection::fromRawValue(section));
        // The autumn run's rights hold neither money, merch nor advancing.
        f->store.setSelectedTourID(u"fall/leg 2?"_s);
        QTRY_VERIFY(f->store.daysLoaded());
        QCOMPARE(f->store.section().rawValue(), after);
    }

    void paneWidths_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("unset") << 0.0 << QList<int>{276, 334, 506, 483};
        QTest::newRow("1.0") << 1.0 << QList<int>{240, 290, 440, 420};
        QTest::newRow("1.3") << 1.3 << QList<int>{312, 377, 572, 546};
    }

    void paneWidths()
    {
        QFETCH(double, scale);
        QFETCH(QList<int>, widths);
        if (scale > 0)
            Settings::setValue(u"textScale"_s, scale);
        const RootView::PaneWidths w = RootView::paneWidths();
        QCOMPARE((QList<int>{w.listMin, w.listIdeal, w.listMax, w.detailMin}), widths);
        auto f = openSpring();
        QVERIFY(f);
        f->store.setSection(TourSection::crew);
        QCOMPARE(f->root.listPane()->minimumWidth(), widths[0]);
        QCOMPARE(f->root.listPane()->maximumWidth(), widths[2]);
    }

    void startTaskRunsPerUser()
    {
        m_server.setReply(u"GET"_s, u"/download/linux/latest.json"_s, standin::Reply{200, R"({"version":"0.0.1"})"});
        AppStore store;
        RootView root(store);
        QCOMPARE(root.startCount(), 0); // signed out: no start task
        QVERIFY(signIn(store, m_server));
        QCOMPARE(root.startCount(), 1);
        QCOMPARE(CommsNotifier::shared().store(), &store);
        QTRY_COMPARE(m_server.requests(u"GET"_s, u"/download/linux/latest.json"_s).size(), 1);
        // The same user written again does not start it again.
        store.setUser(store.user());
        QCOMPARE(root.startCount(), 1);
        // Another user does.
        User other = *store.user();
        other.id = u"u-other"_s;
        store.setUser(other);
        QCOMPARE(root.startCount(), 2);
        // The daily check has run: it waits a day.
        QTest::qWait(200);
        QCOMPARE(m_server.requests(u"GET"_s, u"/download/linux/latest.json"_s).size(), 1);
    }

    void inboxBadge()
    {
        auto f = openSpring();
        QVERIFY(f);
        QCOMPARE(f->root.toolbar()->inboxBadge(), 0);
        CommsNotifier::shared().setUnread(3);
        QCOMPARE(f->root.toolbar()->inboxBadge(), 3);
        CommsNotifier::shared().setUnread(0);
        QCOMPARE(f->root.toolbar()->inboxBadge(), 0);
        // Sign-out never leaves the old count on screen.
        CommsNotifier::shared().setUnread(5);
        QPointer<MainToolbar> taken = f->root.toolbar();
        f->store.logout();
        QCOMPARE(CommsNotifier::shared().unread(), 0);
        // The toolbar taken down with the signed-in window hears no count after it.
        QVERIFY(taken);
        const int shown = taken->inboxBadge();
        CommsNotifier::shared().setUnread(7);
        QCOMPARE(taken->inboxBadge(), shown);
        CommsNotifier::shared().setUnread(0);
    }

    // The indicator comes and goes with every load in a place of its own: the buttons beside
    // it stay where they are, and neither change lays the window out again.
    void loadingIndicator()
    {
        auto f = openSpring();
        QVERIFY(f);
        QTRY_VERIFY(!f->store.loading());
        MainToolbar *toolbar = f->root.toolbar();
        auto *refresh = toolbar->findChild<QToolButton *>(u"refresh"_s);
        auto *spinner = toolbar->findChild<RBProgressSpinner *>();
        QVERIFY(refresh && spinner);
        QCoreApplication::sendPostedEvents();
        const QRect buttonAt = refresh->geometry();
        struct LayoutPasses : QObject {
            int asked = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                asked += event->type() == QEvent::LayoutRequest;
                return false;
            }
        } passes;
        toolbar->installEventFilter(&passes);
        f->root.window()->installEventFilter(&passes);
        std::optional<QRect> spinnerAt;
        for (const bool loading : {true, false, true, false}) {
            f->store.setLoading(loading);
            QCOMPARE(toolbar->showsProgress(), loading);
            QCOMPARE(spinner->isVisible(), loading);
            QCoreApplication::sendPostedEvents();
            QCOMPARE(refresh->geometry(), buttonAt);
            if (loading) {
                // Drawn whole, in the middle of its place.
                QCOMPARE(spinner->size(), spinner->sizeHint());
                QVERIFY(std::abs(spinner->y() * 2 + spinner->height() - spinner->parentWidget()->height()) <= 1);
                QCOMPARE(spinner->x() * 2 + spinner->width(), spinner->parentWidget()->width());
                QCOMPARE(spinner->geometry(), spinnerAt.value_or(spinner->geometry()));
                spinnerAt = spinner->geometry();
            }
        }
        QCOMPARE(passes.asked, 0);
    }

    // --- Top tab bar ---------------------------------------------------------------------------

    void chevrons_data()
    {
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<QStringList>("withMenu");
        QTest::newRow("every right") << QStringList{u"admin"_s, u"edit"_s}
                                     << QStringList{u"routing"_s, u"travel"_s, u"crew"_s, u"files"_s, u"merch"_s, u"money"_s};
        QTest::newRow("no advancing, no money") << QStringList{u"schedule"_s}
                                                << QStringList{u"travel"_s, u"crew"_s};
    }

    void chevrons()
    {
        QFETCH(QStringList, granted);
        QFETCH(QStringList, withMenu);
        auto f = openSpring(granted);
        QVERIFY(f);
        QStringList shown;
        for (TopTab *tab : f->root.topTabBar()->tabs()) {
            if (tab->hasMenuButton() && tab->menuButton()->isVisibleTo(tab))
                shown.append(tab->navTab().rawValue());
        }
        QCOMPARE(shown, withMenu);
    }

    void barHeight_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("menuWidth");
        QTest::newRow("unset") << 0.0 << 46 << 241;
        QTest::newRow("1.0") << 1.0 << 40 << 210;
    }

    void barHeight()
    {
        QFETCH(double, scale);
        QFETCH(int, height);
        QFETCH(int, menuWidth);
        if (scale > 0)
            AppLook::shared().setTextScale(scale);
        auto f = openSpring();
        QVERIFY(f);
        QCOMPARE(f->root.topTabBar()->height(), height);
        TopTab *crew = f->root.topTabBar()->tab(NavTab::crew);
        crew->openMenu();
        QVERIFY(crew->menu());
        QCOMPARE(crew->menu()->minimumWidth(), menuWidth);
    }

    void activeTabAndMenus()
    {
        auto f = openSpring();
        QVERIFY(f);
        AppStore &store = f->store;
        TopTabBar *bar = f->root.topTabBar();
        QVERIFY(bar->tab(NavTab::day)->isActive());

        // Choosing "Visas & permits" closes the menu, opens the page and leaves the tab.
        TopTab *crew = bar->tab(NavTab::crew);
        crew->openMenu();
        QStringList rows;
        for (TabMenuRow *row : crew->menu()->rows())
            rows.append(row->item().rawValue());
        QCOMPARE(rows, (QStringList{u"people"_s, u"messages"_s, u"visas"_s, u"groups"_s, u"required"_s}));
        QTest::mouseClick(crew->menu()->rows().at(2), Qt::LeftButton);
        QTRY_VERIFY(!crew->menu());
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(m_opened.first().path().endsWith(u"/visas"_s));
        QVERIFY(bar->tab(NavTab::day)->isActive());

        // The travel tab shows all travel: no row is chosen; Flights is, once chosen.
        QTest::mouseClick(bar->tab(NavTab::travel)->tabButton(), Qt::LeftButton);
        QCOMPARE(TravelModel::shared().kind(), TravelKind::all);
        QVERIFY(bar->tab(NavTab::travel)->isActive());
        TopTab *travel = bar->tab(NavTab::travel);
        travel->openMenu();
        for (TabMenuRow *row : travel->menu()->rows())
            QVERIFY(!row->isSelected());
        QTest::mouseClick(travel->menu()->rows().at(0), Qt::LeftButton);
        QCOMPARE(TravelModel::shared().kind(), TravelKind::flights);
        QTRY_VERIFY(!travel->menu());
        travel->openMenu();
        QVERIFY(travel->menu()->rows().at(0)->isSelected());

        // Inside an area no tab is active.
        store.setAppArea(AppArea::company);
        for (TopTab *tab : bar->tabs())
            QVERIFY(!tab->isActive());
    }

    // --- Sub-tab bar -------------------------------------------------------------------------

    void pills_data()
    {
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<QString>("item"); // the item to open ("" for the travel tab itself)
        QTest::addColumn<QStringList>("pills");
        QTest::addColumn<QString>("selected");
        QTest::newRow("day: none") << QStringList{u"admin"_s, u"edit"_s} << u"day"_s << QStringList() << QString();
        QTest::newRow("guests: none") << QStringList{u"admin"_s, u"edit"_s} << u"guests"_s << QStringList() << QString();
        QTest::newRow("files with one item: none") << QStringList() << u"files"_s << QStringList() << QString();
        QTest::newRow("tour settings: none") << QStringList{u"admin"_s} << u"tourSettings"_s << QStringList() << QString();
        QTest::newRow("routing without advancing: none") << QStringList() << u"plan"_s << QStringList() << QString();
        QTest::newRow("routing with advancing") << QStringList{u"advancing"_s} << u"plan"_s
                                                << QStringList{u"Plan"_s, u"Advancing"_s} << u"Plan"_s;
        QTest::newRow("travel, all") << QStringList() << QString()
                                     << QStringList{u"All"_s, u"Flights"_s, u"Trains"_s, u"Drives"_s, u"Transfers"_s, u"Hotels"_s, u"Bunks"_s, u"Gear & carnet"_s}
                                     << u"All"_s;
        QTest::newRow("bus page belongs to travel") << QStringList() << u"bunks"_s
                                                    << QStringList{u"All"_s, u"Flights"_s, u"Trains"_s, u"Drives"_s, u"Transfers"_s, u"Hotels"_s, u"Bunks"_s, u"Gear & carnet"_s}
                                                    << u"Bunks"_s;
        QTest::newRow("money") << QStringList{u"money"_s} << u"budget"_s
                               << QStringList{u"Settlements"_s, u"Budget"_s, u"Invoices"_s} << u"Budget"_s;
    }

    void pills()
    {
        QFETCH(QStringList, granted);
        QFETCH(QString, item);
        QFETCH(QStringList, pills);
        QFETCH(QString, selected);
        auto f = openSpring(granted);
        QVERIFY(f);
        if (item.isEmpty())
            NavTab(NavTab::travel).go(f->store);
        else
            NavItem::fromRawValue(item)->go(f->store);
        SubTabBar *bar = f->root.subTabBar();
        QStringList shown;
        QStringList chosen;
        for (SubTabPill *pill : bar->pills()) {
            shown.append(pill->title());
            if (pill->isSelected())
                chosen.append(pill->title());
        }
        QCOMPARE(shown, pills);
        QCOMPARE(bar->isHidden(), pills.isEmpty());
        QCOMPARE(chosen, selected.isEmpty() ? QStringList() : QStringList{selected});
    }

    void webPill()
    {
        auto f = openSpring({u"admin"_s});
        QVERIFY(f);
        NavItem(NavItem::messages).go(f->store);
        SubTabPill *visas = f->root.subTabBar()->pill(u"Visas & permits"_s);
        QVERIFY(visas->isWeb());
        QCOMPARE(visas->toolTip(), u"Opens in the browser"_s);
        QTest::mouseClick(visas, Qt::LeftButton);
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(f->root.subTabBar()->pill(u"Messages"_s)->isSelected());
        QVERIFY(!f->root.subTabBar()->pill(u"Visas & permits"_s)->isSelected());
        QCOMPARE(f->store.section(), TourSection::messages);
    }

    // Going back to a tab shows its pills again as they were, chosen pill and all, and they
    // still go where they say, in the keyboard's order; pills of one place never show for
    // another, and a change of look makes them anew.
    void pillsComeBackWithTheirTab()
    {
        auto f = openSpring({u"admin"_s});
        QVERIFY(f);
        SubTabBar *bar = f->root.subTabBar();
        const auto titles = [bar] {
            QStringList out;
            for (SubTabPill *pill : bar->pills())
                out.append(pill->title() + (pill->isSelected() ? u"*"_s : QString()));
            return out;
        };
        NavItem(NavItem::messages).go(f->store);
        const QStringList crewPills = titles();
        const QList<SubTabPill *> first = bar->pills();
        QVERIFY(crewPills.contains(u"Messages*"_s));
        NavItem(NavItem::flights).go(f->store);
        const QStringList travelPills = titles();
        QVERIFY(travelPills.contains(u"Flights*"_s));
        NavItem(NavItem::day).go(f->store);
        QVERIFY(bar->isHidden());
        NavItem(NavItem::messages).go(f->store);
        QVERIFY(!bar->isHidden());
        QCOMPARE(titles(), crewPills);
        QCOMPARE(bar->pills(), first); // the same pills, not made again
        for (SubTabPill *pill : bar->pills())
            QVERIFY(pill->isVisible());
        // Another item of the same tab is another place: its own chosen pill.
        NavItem(NavItem::people).go(f->store);
        QVERIFY(titles().contains(bar->pill(NavItem(NavItem::people).title())->title() + u"*"_s));
        QVERIFY(!titles().contains(u"Messages*"_s));
        // A pill shown again still goes where it says.
        NavItem(NavItem::messages).go(f->store);
        QTest::mouseClick(bar->pill(NavItem(NavItem::people).title()), Qt::LeftButton);
        QCOMPARE(f->store.section(), TourSection::crew);
        NavItem(NavItem::flights).go(f->store);
        QCOMPARE(titles(), travelPills);
        // Tab goes from pill to pill in the order they show.
        QList<QWidget *> chain;
        for (QWidget *w = bar->pills().first(); chain.size() < bar->pills().size(); w = w->nextInFocusChain()) {
            if (auto *pill = qobject_cast<SubTabPill *>(w))
                chain.append(pill);
        }
        QCOMPARE(chain, QList<QWidget *>(bar->pills().cbegin(), bar->pills().cend()));
        // A new look: pills made anew.
        const QList<SubTabPill *> before = bar->pills();
        AppLook::shared().reapply();
        NavItem(NavItem::messages).go(f->store);
        NavItem(NavItem::flights).go(f->store);
        QCOMPARE(titles(), travelPills);
        for (SubTabPill *pill : bar->pills())
            QVERIFY(!before.contains(pill));
    }

    // The tool bar's mark is the brand drawing (kept rasterised between paints and starts),
    // drawn as the drawing itself would be.
    void brandMarkShowsTheDrawing()
    {
        BrandMark mark(28);
        mark.resize(28, 28);
        QImage shown(28, 28, QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::white);
        mark.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren); // no window background
        QImage expected(28, 28, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        QIcon(RBAssets::path(u"brand.brindle"_s)).paint(&painter, QRect(0, 0, 28, 28));
        painter.end();
        int differing = 0;
        for (int y = 0; y < 28; ++y) {
            for (int x = 0; x < 28; ++x) {
                const QColor a = shown.pixelColor(x, y), b = expected.pixelColor(x, y);
                if (std::abs(a.red() - b.red()) > 3 || std::abs(a.green() - b.green()) > 3 || std::abs(a.blue() - b.blue()) > 3)
                    ++differing;
            }
        }
        QCOMPARE(differing, 0);
        QVERIFY(shown != QImage(28, 28, QImage::Format_ARGB32_Premultiplied)); // not blank
    }
};

QTEST_MAIN(RootViewTest)
#include "tst_rootview.moc"
