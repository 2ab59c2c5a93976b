// The plan section's columns and the routing page against the stand-in: the list column's
// lists and links, the detail column's pages, the rows' writes with their reloads, the day-bar
// card, the place sheet, the new-tour sheet, answers for a tour no longer selected, and
// screenshots of the routing page.

#include "app/NavItem.h"
#include "app/ShellScreens.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/DayFormat.h"
#include "core/Desktop.h"
#include "core/Keychain.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "core/PlaceSearch.h"
#include "design/SheetFrame.h"
#include "design/TypeChip.h"
#include "design/AppLook.h"
#include "design/RB.h"
#include "design/Fs.h"
#include "design/RBEmptyState.h"
#include "design/RBIconLabel.h"
#include "design/RBLazyColumn.h"
#include "design/RBInlineMessage.h"
#include "design/RBPageHeader.h"
#include "design/RBPill.h"
#include "design/RBSymbolView.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanDateField.h"
#include "plan/views/PlanDetailView.h"
#include "plan/views/PlanListParts.h"
#include "plan/views/PlanListView.h"
#include "plan/views/PlanNewTourSheet.h"
#include "plan/views/PlanPageViews.h"
#include "plan/views/PlanPieces.h"
#include "plan/views/PlanPlaceSheet.h"
#include "plan/views/PlanRoutingChipPicker.h"
#include "plan/views/PlanRoutingDayBar.h"
#include "plan/views/PlanRoutingPage.h"
#include "plan/views/PlanBareButton.h"
#include "plan/views/PlanRoutingRow.h"
#include "plan/views/PlanRoutingTable.h"
#include "plan/views/PlanRoutingWhere.h"
#include "plan/views/PlanScreens.h"
#include "plan/views/PlanStandIn.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "support/ObjectsMade.h"
#include "support/PaintsSeen.h"
#include "support/Screenshot.h"

#include "PlanTestSession.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtGui/QAccessible>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGraphicsEffect>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;

namespace {

const QString spring = u"t-spring"_s;
const QString fall = u"fall/leg 2?"_s;
const QString base = u"/api/v1/tours/t-spring"_s;

} // namespace

class PlanRoutingFlowTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"core"_s};
    std::unique_ptr<AppStore> m_store;
    QList<QUrl> m_opened;
    AppStore &store() { return *m_store; }
    PlanModel &model() { return PlanModel::shared(); }

    void openTour(const QString &tour)
    {
        store().setSelectedTourID(tour);
        QVERIFY(QTest::qWaitFor([&] { return store().daysLoaded(); }, 10000));
        test::await(model().load(store()));
        QVERIFY(model().overview());
    }

    // The requests since the last clear, as "METHOD path" lines.
    QStringList sent() const
    {
        QStringList out;
        for (const standin::Request &r : m_server.requests())
            out << r.method + u' ' + r.path;
        return out;
    }

    bool waitForRequest(const QString &method, const QString &path)
    {
        return QTest::qWaitFor([&] { return !m_server.requests(method, path).isEmpty(); }, 10000);
    }


    // The type picker, "Add place" and "Open in Maps" of a row, by what the tool tip says in
    // the language shown; the stand-in of the first row that has one, and the control it
    // stands for, made by asking for it.
    struct RowControl {
        PlanRoutingRow *row = nullptr;
        PlanStandIn *standIn = nullptr;
        std::function<QWidget *()> control;
    };

    RowControl rowControl(PlanRoutingPage &page, const QString &which)
    {
        const QString tip = which == u"chip"_s ? L10n::t("Change day type")
                          : which == u"add"_s  ? L10n::t("Add place and day type")
                                               : L10n::t("Open in Maps");
        for (PlanRoutingRow *row : page.table()->rows()) {
            if (row->day().status == u"cancelled"_s) // drawn faded
                continue;
            for (PlanStandIn *standIn : row->findChildren<PlanStandIn *>()) {
                if (standIn->toolTip() != tip || standIn->isMade())
                    continue;
                std::function<QWidget *()> control = [row, which]() -> QWidget * {
                    if (which == u"chip"_s)
                        return row->typePicker()->button();
                    if (which == u"add"_s)
                        return row->where()->addButton();
                    return row->where()->mapsButton();
                };
                return {row, standIn, control};
            }
        }
        return {};
    }

    static QString accessibleText(QWidget *widget, QAccessible::Text text)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        return iface ? iface->text(text) : QString();
    }

    void showForKeys(PlanRoutingPage &page)
    {
        page.resize(1100, 800);
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
    }

    // A year of days, as the bench's large tour has: shows at a venue, off days (every other
    // one hidden from the day bar) and travel days, each in a city.
    PlanOverview yearLong() const
    {
        static const QStringList cities{u"London"_s, u"Glasgow"_s, u"Dublin"_s, u"Paris"_s, u"Lyon"_s, u"Berlin"_s};
        static const QStringList venues{u"Roundhouse"_s, u"Barrowland"_s, u"Olympia"_s, u"La Cigale"_s, u"Docks"_s, u"Vega"_s};
        PlanOverview overview = *PlanModel::shared().overview();
        const QDate first(2025, 1, 1);
        overview.days.clear();
        for (int i = 0; i < 365; ++i) {
            PlanDay day;
            day.date = first.addDays(i).toString(Qt::ISODate);
            day.type = i % 7 == 3 ? u"off"_s : i % 7 == 6 ? u"travel"_s : u"show"_s;
            day.city = cities.at(i % cities.size());
            if (*day.type == u"show"_s) {
                day.place = venues.at(i % venues.size());
                day.status = u"confirmed"_s;
            }
            if (*day.type == u"off"_s) {
                day.kind = u"off"_s;
                day.hidden = i % 2 == 0;
            }
            overview.days.append(day);
        }
        overview.tour.startDate = overview.days.first().date;
        overview.tour.endDate = overview.days.last().date;
        overview.counts.reset();
        return overview;
    }

    // Three untyped days without a place, which fold into one run.
    void foldTheFirstDays()
    {
        for (const QString &date : {u"2025-03-01"_s, u"2025-03-02"_s, u"2025-03-03"_s}) {
            QVERIFY(!test::await(store().trySend(base + u"/days/"_s + date + u"/place"_s, u"POST"_s,
                                                 QJsonObject{{u"type"_s, u"TBD"_s}, {u"venue"_s, u""_s}, {u"city"_s, u""_s},
                                                             {u"address"_s, u""_s}})));
        }
        test::await(model().load(store()));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        providePlanScreens();
        AppLook::install(false);
        QVERIFY(m_server.start());
    }

    void init()
    {
        m_opened.clear();
        Desktop::setHookForTesting([this](const QUrl &url, bool) { m_opened << url; });
        m_store = test::planSignIn(m_server, [this] { model().reset(); });
        QVERIFY(m_store);
        openTour(spring);
        m_server.clearRequests();
    }

    void cleanup()
    {
        Desktop::setHookForTesting({});
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w))
                delete w;
        m_store.reset();
        model().reset();
    }

    // --- The list column ------------------------------------------------------------------

    void listFollowsThePage()
    {
        store().setSection(TourSection::plan);
        PlanListView list(store());
        model().setPage(PlanPage::routing);
        QCOMPARE(list.mode(), u"nav:routing"_s);
        auto *nav = qobject_cast<NavSubList *>(list.list());
        QVERIFY(nav);
        QCOMPARE(nav->items(), (QList<NavItem>{NavItem::plan, NavItem::advancing}));
        QVERIFY(nav->currentItem());
        QCOMPARE(nav->currentItem()->data(Qt::UserRole + 1).toString(), u"plan"_s);
        // The tour's header stands above the items.
        auto *header = list.findChild<PlanTourHeader *>();
        QVERIFY(header);
        QCOMPARE(header->titleLabel()->text(), u"The Brindles"_s);
        QCOMPARE(header->nameLabel()->text(), u"Spring Tour 2025"_s);
        QCOMPARE(header->countsLabel()->text(), u"7 days · 3 shows"_s);

        model().setPage(std::nullopt); // no page: the routing tab with the plan item chosen
        QCOMPARE(list.mode(), u"nav:routing"_s);
        model().setPage(PlanPage::gear);
        QCOMPARE(list.mode(), u"nav:travel"_s);

        // The settings pages follow the page rule, in order, at most the five of the tour tab.
        model().setPage(PlanPage::tour);
        QCOMPARE(list.mode(), u"settings"_s);
        QList<PlanPage> expected;
        for (const PlanPage page : model().pages(store()))
            if (PlanPage::settingsPages().contains(page))
                expected << page;
        QCOMPARE(list.settingsPages(), expected);
        QVERIFY(expected.contains(PlanPage::tourbook)); // the tour's pdf right
        QCOMPARE(list.linkTitles(), (QStringList{u"Groups & rights"_s, u"Required fields"_s, u"Calendar links"_s,
                                                 u"Guest limits"_s, u"Merch access"_s, u"Money access"_s}));

        // A page row changes the page; a web link opens the browser and changes nothing.
        QListWidget *rows = list.list();
        for (int i = 0; i < rows->count(); ++i) {
            if (rows->item(i)->data(Qt::UserRole + 2).toString() == u"tourbook"_s)
                rows->setCurrentRow(i);
        }
        QCOMPARE(model().page(), std::optional<PlanPage>(PlanPage::tourbook));
        for (PlanSettingsLink *link : list.findChildren<PlanSettingsLink *>()) {
            if (link->title() == u"Required fields"_s)
                link->click();
        }
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(m_opened.first().path().endsWith(u"/people/requirements"_s));
        QCOMPARE(model().page(), std::optional<PlanPage>(PlanPage::tourbook));
        QCOMPARE(store().section(), TourSection::plan);

        // Without a tour only the placeholder shows, whatever the model still holds.
        store().setSelectedTourID(std::nullopt);
        QCOMPARE(list.mode(), u"placeholder"_s);
    }

    // Readers hear the rows of both lists by their titles, and the arrow keys choose the next
    // settings page; a long tour name wraps in the column instead of widening it.
    void listsReadTheirRowsAndFollowTheKeys_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("heard");
        QTest::newRow("routing tab") << u"routing"_s << u"Plan"_s;
        QTest::newRow("settings") << u"tour"_s << u"Tour & settings"_s;
    }

    void listsReadTheirRowsAndFollowTheKeys()
    {
        QFETCH(QString, page);
        QFETCH(QString, heard);
        store().setSection(TourSection::plan);
        PlanOverview overview = *model().overview();
        overview.tour.artist = u"The Brindles featuring the Extraordinarily Long Orchestral Ensemble"_s;
        model().setOverviewForTesting(overview, spring);
        PlanListView list(store());
        list.resize(280, 700);
        list.show();
        model().setPage(PlanPage::fromRawValue(page));
        QListWidget *rows = list.list();
        QVERIFY(rows);
        QCOMPARE(rows->horizontalScrollBar()->maximum(), 0);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(rows);
        QVERIFY(reader);
        QStringList names;
        for (int i = 0; i < reader->childCount(); ++i)
            if (QAccessibleInterface *row = reader->child(i))
                names << row->text(QAccessible::Name);
        QVERIFY2(names.contains(heard), qPrintable(names.join(u" | "_s)));
        QVERIFY2(!names.contains(QString()), qPrintable(names.join(u" | "_s))); // the tour's header too
        if (page != u"tour"_s)
            return;
        rows->setFocus();
        const QList<PlanPage> pages = list.settingsPages();
        QTest::keyClick(rows, Qt::Key_Down);
        QCOMPARE(model().page(), std::optional<PlanPage>(pages.at(1)));
    }

    void listWithoutRightsOrOverview()
    {
        openTour(fall); // a viewer: no admin, no pdf, schedule and notes
        PlanListView list(store());
        model().setPage(PlanPage::tour);
        QCOMPARE(list.linkTitles(), QStringList());
        QCOMPARE(list.settingsPages(), (QList<PlanPage>{PlanPage::tour, PlanPage::designer}));
        // No overview yet while it loads: only the loading line, whatever the page.
        model().reset();
        m_server.setReply(u"GET"_s, u"/api/v1/tours/fall%2Fleg%202%3F/plan"_s,
                          standin::Reply{500, "{}", "application/json", 200, false, 1});
        auto loading = model().load(store());
        QCOMPARE(list.mode(), u"loading"_s);
        test::await(std::move(loading));
        // A failed first load: the lists without the tour header.
        model().reset();
        m_server.setReply(u"GET"_s, u"/api/v1/tours/fall%2Fleg%202%3F/plan"_s, standin::Reply{500, "{}"});
        model().setPage(PlanPage::routing);
        test::await(model().load(store()));
        QVERIFY(!model().overview());
        QCOMPARE(list.mode(), u"nav:routing"_s);
        QVERIFY(!list.findChild<PlanTourHeader *>());
    }

    // --- The detail column ----------------------------------------------------------------

    void detailShowsThePage()
    {
        PlanDetailView detail(store());
        model().setPage(PlanPage::routing);
        QVERIFY(qobject_cast<PlanRoutingPage *>(detail.current()));
        QWidget *routing = detail.current();
        test::await(model().load(store())); // a reload keeps the page
        QCOMPARE(detail.current(), routing);
        // Entering the section without a page (a day's "Missing" item) opens routing, the page
        // the list marks as chosen, not an empty column.
        model().setPage(std::nullopt);
        QVERIFY(qobject_cast<PlanRoutingPage *>(detail.current()));
        QCOMPARE(model().page(), std::optional<PlanPage>(PlanPage::routing));
        // A page nobody provided stands as an empty state with its title.
        QVERIFY(!PlanPageViews::isProvided(PlanPage::bunks));
        model().setPage(PlanPage::bunks);
        auto *bunks = qobject_cast<RBEmptyState *>(detail.current());
        QVERIFY(bunks);
        QCOMPARE(bunks->titleLabel()->text(), u"Bunk plan"_s);
        store().setSelectedTourID(std::nullopt);
        QCOMPARE(qobject_cast<RBEmptyState *>(detail.current())->titleLabel()->text(), u"Select a tour"_s);
    }

    // --- The routing page -----------------------------------------------------------------

    void routingPageShowsTheTour()
    {
        model().reset();
        PlanRoutingPage page(store());
        // Nothing read yet: the empty state comes once the event loop has turned without an
        // overview.
        QVERIFY(QTest::qWaitFor([&] { return page.state() != nullptr; }, 5000));
        auto *empty = qobject_cast<RBEmptyState *>(page.state());
        QVERIFY(empty);
        QCOMPARE(empty->titleLabel()->text(), u"Routing not loaded"_s);
        QVERIFY(!page.table());
        empty->actionButton()->click(); // "Try again"
        QVERIFY(QTest::qWaitFor([&] { return page.table() != nullptr; }, 10000));
        // The header keeps its title under the subtitle that came with the overview.
        QCOMPARE(page.frame()->header()->titleLabel()->text(), u"Routing"_s);
        QCOMPARE(page.frame()->shownSubtitle(), DayFormat::range(u"2025-03-01"_s, u"2025-03-07"_s) + u" · 7 days · 3 shows"_s);
        QCOMPARE(page.table()->rows().size(), 7);
        PlanRoutingRow *cancelled = page.table()->row(u"2025-03-04"_s);
        QCOMPARE(cancelled->statusLabel()->text(), u"Cancelled"_s);
        QVERIFY(cancelled->dateButton()->font().strikeOut());
        QCOMPARE(cancelled->where()->driveLine()->titleLabel()->text(), u"from Berlin · 290 km · 3:10 h"_s);
        PlanRoutingRow *koeln = page.table()->row(u"2025-03-06"_s);
        QCOMPARE(koeln->where()->driveLine()->titleLabel()->text(), u"from Hamburg · 430 km · 13:05 h · over 12 h"_s);
        QCOMPARE(koeln->where()->todoLabel()->text(), u"Contract (Sent) · Rider"_s);
        QCOMPARE(koeln->where()->todoPill()->text(), u"2 open"_s);
        QCOMPARE(page.table()->row(u"2025-03-03"_s)->barButton()->toolTip(),
                 u"Hidden from the day bar (automatic) – click to show"_s);
        QVERIFY(page.todoNote());
        QCOMPARE(page.dayBarCard()->countLine()->text(), u"1 day is hidden from the day bar."_s);
        QVERIFY(page.dayBarCard()->autoSwitch()->isChecked());
        QVERIFY(!page.dayBarCard()->resetButton());
        QVERIFY(page.monthAction()->isVisible());
        page.monthAction()->trigger();
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(m_opened.first().toString().endsWith(u"/t/t-spring/month"_s));
    }

    // A page made before the model's first read, whose kept overview comes in the same turn
    // of the event loop (the list column reads it as it shows), builds the table straight away:
    // no "not loaded" state is made in between, and none comes afterwards.
    void routingPageMadeBeforeTheFirstReadGoesStraightToTheTable()
    {
        const PlanOverview overview = *model().overview();
        model().reset();
        PlanRoutingPage page(store());
        QVERIFY(!page.findChild<RBEmptyState *>());
        QVERIFY(!page.state());
        model().setOverviewForTesting(overview, spring);
        QVERIFY(page.table());
        QCOMPARE(page.table()->rows().size(), 7);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!page.findChild<RBEmptyState *>());
        QVERIFY(page.table());
        QVERIFY(!page.state());
    }

    // The section's list shows, and reads the kept overview, in a posted event after the one
    // that made the page: the page waits for it past its first turn, and then builds the table
    // without a "not loaded" state before it. A state the table replaces is hidden at once, so
    // that it is not painted under the table until it is deleted.
    void routingPageWaitsForTheListsReadAndHidesWhatItReplaces()
    {
        const PlanOverview overview = *model().overview();
        model().reset();
        PlanRoutingPage page(store());
        page.resize(900, 700);
        page.show();
        QCoreApplication::processEvents(); // the page's first turn
        QVERIFY(!page.findChild<RBEmptyState *>());
        QVERIFY(!page.state());
        model().setOverviewForTesting(overview, spring);
        QVERIFY(page.table());
        QVERIFY(!page.findChild<RBEmptyState *>());

        // Nothing comes: "not loaded" after all, then the overview replaces it.
        model().reset();
        PlanRoutingPage empty(store());
        empty.resize(900, 700);
        empty.show();
        QVERIFY(QTest::qWaitFor([&] { return empty.state() != nullptr; }, 5000));
        QPointer<QWidget> state = empty.state();
        QTRY_VERIFY(state->isVisibleTo(&empty));
        model().setOverviewForTesting(overview, spring);
        QVERIFY(empty.table());
        QVERIFY(!state || !state->isVisibleTo(&empty));
    }

    void runsFoldOpenAndShowAll()
    {
        foldTheFirstDays();
        PlanRoutingPage page(store());
        QCOMPARE(page.table()->runRows().size(), 1);
        PlanRunRow *run = page.table()->runRows().first();
        QCOMPARE(run->label(), u"3 open days"_s);
        QCOMPARE(run->rangeLabel()->text(), u"1–3 Mar"_s);
        QCOMPARE(run->toolTip(), u"Show these days"_s);
        QCOMPARE(page.table()->rows().size(), 4);
        page.resize(1000, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(!test::screenshot(&page, u"plan"_s, u"routing-run"_s).isEmpty());
        run->click();
        QVERIFY(page.expanded().contains(u"run-2025-03-01"_s));
        QCOMPARE(page.table()->runRows().first()->toolTip(), u"Collapse these days"_s);
        QCOMPARE(page.table()->rows().size(), 7);
        // Listing every empty day draws no run row; folding again keeps the run opened.
        page.showAllAction()->trigger();
        QVERIFY(Settings::value(u"plan.routing.showAllDays"_s).toBool());
        QCOMPARE(page.table()->runRows().size(), 0);
        QCOMPARE(page.table()->rows().size(), 7);
        page.showAllAction()->trigger();
        QCOMPARE(page.table()->runRows().size(), 1);
        QVERIFY(page.table()->runRows().first()->isExpanded());
    }

    // A run opened puts its days between the run row and the day after it in the keyboard's
    // order too (made then, they came last in the window's): Tab from the run row goes through
    // them and on down the table, and Backtab comes back the same way.
    void aRunOpenedKeepsTheKeyboardsOrder()
    {
        foldTheFirstDays();
        PlanRoutingPage page(store());
        page.resize(1000, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_COMPARE(page.table()->rows().size(), 4);
        page.table()->runRows().first()->click();
        QTRY_COMPARE(page.table()->rows().size(), 7);
        // The days the focus goes through, one entry a row ("run" for the run row).
        const auto walk = [&](Qt::Key key, int presses) {
            QStringList reached;
            for (int i = 0; i < presses; ++i) {
                QTest::keyClick(QApplication::focusWidget(), key);
                QString at = u"elsewhere"_s;
                for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
                    if (auto *row = qobject_cast<PlanRoutingRow *>(w)) {
                        at = row->day().date.right(2);
                        break;
                    }
                    if (qobject_cast<PlanRunRow *>(w)) {
                        at = u"run"_s;
                        break;
                    }
                }
                if (reached.isEmpty() || reached.last() != at)
                    reached << at;
                if (at == u"elsewhere"_s)
                    break;
            }
            return reached;
        };
        page.table()->runRows().first()->setFocus(Qt::TabFocusReason);
        QCOMPARE(walk(Qt::Key_Tab, 60).mid(0, 7), (QStringList{u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s, u"06"_s, u"07"_s}));
        // Back from the first control of the day after the run.
        page.table()->runRows().first()->setFocus(Qt::TabFocusReason);
        PlanRoutingRow *after = page.table()->row(u"2025-03-04"_s);
        for (int i = 0; i < 60 && !after->isAncestorOf(QApplication::focusWidget()); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(after->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(walk(Qt::Key_Backtab, 60).mid(0, 5), (QStringList{u"03"_s, u"02"_s, u"01"_s, u"run"_s, u"elsewhere"_s}));
    }

    // The table's column titles and a run row's range and label are in the secondary colour,
    // the dot between them in the tertiary, and they follow a change of appearance made after
    // the table was built.
    void headerAndRunRowColoursFollowTheAppearance()
    {
        foldTheFirstDays();
        PlanRoutingPage page(store());
        page.resize(1000, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        PlanRunRow *run = page.table()->runRows().value(0);
        QVERIFY(run);
        QList<QLabel *> titles;
        for (QLabel *label : page.table()->barHeader()->parentWidget()->findChildren<QLabel *>())
            titles << label;
        QCOMPARE(titles.size(), 4);
        QLabel *dot = nullptr;
        for (QLabel *label : run->findChildren<QLabel *>())
            if (label->text() == u"·"_s)
                dot = label;
        QVERIFY(dot);
        auto colour = [](const QLabel *label) { return label->palette().color(QPalette::WindowText); };
        auto cleanup = qScopeGuard([] { AppLook::shared().setAppearance(u"light"_s); });
        for (const bool dark : {false, true}) {
            AppLook::shared().setAppearance(dark ? u"dark"_s : u"light"_s);
            const QColor secondary = RB::secondaryLabel().resolve(dark);
            QVERIFY(secondary != RB::secondaryLabel().resolve(!dark));
            for (QLabel *title : std::as_const(titles))
                QCOMPARE(colour(title), secondary);
            QCOMPARE(colour(run->rangeLabel()), secondary);
            QCOMPARE(colour(run->textLabel()), secondary);
            QCOMPARE(colour(dot), RB::tertiaryLabel().resolve(dark));
        }
    }

    // A line stands between every two entries of the table, in the separator's colour over the
    // table's ground, in either appearance: between the rows made with the table, a folded run
    // and the day after it, and between the rows a long table makes as they scroll into view.
    void linesStandBetweenTheEntries_data()
    {
        QTest::addColumn<bool>("year");
        QTest::addColumn<bool>("dark");
        QTest::newRow("tour, light") << false << false;
        QTest::newRow("tour, dark") << false << true;
        QTest::newRow("year scrolled to its end, light") << true << false;
        QTest::newRow("year scrolled to its end, dark") << true << true;
    }

    void linesStandBetweenTheEntries()
    {
        QFETCH(bool, year);
        QFETCH(bool, dark);
        auto cleanup = qScopeGuard([] { AppLook::shared().setAppearance(u"light"_s); });
        AppLook::shared().setAppearance(dark ? u"dark"_s : u"light"_s);
        const PlanOverview overview = year ? yearLong() : PlanOverview();
        if (year)
            model().setOverviewForTesting(overview, spring);
        else
            foldTheFirstDays();
        PlanRoutingPage page(store());
        page.resize(900, year ? 600 : 1000); // the whole tour in view
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        PlanRoutingTable *table = page.table();
        QVERIFY(table);
        if (year) {
            QScrollBar *bar = page.frame()->verticalScrollBar();
            bar->setValue(bar->maximum());
            const QString lastDay = overview.days.last().date;
            QVERIFY(QTest::qWaitFor([&] { return table->findChild<PlanRoutingRow *>(u"routingRow-"_s + lastDay); }, 5000));
        } else {
            QVERIFY(!table->runRows().isEmpty());
        }
        QWidget *viewport = page.frame()->viewport();
        const QRect seen = QRect(table->mapFrom(viewport, QPoint(0, 0)), viewport->size()).intersected(table->rect());
        auto in = [table](const QWidget *part) { return QRect(part->mapTo(table, QPoint(0, 0)), part->size()); };
        QList<QWidget *> entries;
        for (PlanRoutingRow *row : table->rows())
            entries << row;
        for (PlanRunRow *run : table->runRows())
            entries << run;
        entries.removeIf([&](QWidget *entry) { return !entry->isVisible() || !in(entry).intersects(seen); });
        std::sort(entries.begin(), entries.end(), [&](QWidget *a, QWidget *b) { return in(a).top() < in(b).top(); });
        const QImage image = table->grab(seen).toImage();
        auto pixel = [&](int x, int y) { return image.pixelColor(x - seen.left(), y - seen.top()); };
        const QColor line = RB::separator().resolve(dark);
        auto over = [&line](const QColor &ground) {
            const double a = line.alphaF();
            return QColor::fromRgbF(float(a * line.redF() + (1 - a) * ground.redF()), float(a * line.greenF() + (1 - a) * ground.greenF()),
                                    float(a * line.blueF() + (1 - a) * ground.blueF()));
        };
        auto near = [](const QColor &a, const QColor &b) {
            return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
        };
        int lines = 0;
        for (int i = 1; i < entries.size(); ++i) {
            const QRect above = in(entries.at(i - 1)), below = in(entries.at(i));
            // One pixel apart, and that pixel the line.
            QCOMPARE(below.top(), above.bottom() + 2);
            const int y = below.top() - 1;
            if (y < seen.top() || below.top() + 1 > seen.bottom())
                continue;
            for (const int x : {below.left() + 4, below.center().x(), below.right() - 4}) {
                // The ground: the row's empty top margin just below the line.
                const QColor ground = pixel(x, below.top() + 1);
                QVERIFY2(near(pixel(x, y), over(ground)),
                         qPrintable(u"line above %1 at x %2: %3, ground %4"_s.arg(entries.at(i)->objectName()).arg(x)
                                        .arg(pixel(x, y).name(), ground.name())));
                QVERIFY(!near(pixel(x, y), ground));
            }
            ++lines;
        }
        // Every line of the tour, which is all in view; a screen of the year's.
        if (year)
            QVERIFY2(lines >= 5, qPrintable(QString::number(lines)));
        else
            QCOMPARE(lines, int(table->rows().size() + table->runRows().size()) - 1);
    }

    // The page's scroll bar shows while the page is taller than its frame and only then, as the
    // page's content grows and shrinks and as the window is resized; the page stands beside the
    // bar (never under it) or fills the frame without it, and scrolls to its last day.
    void scrollBarShowsWhileThePageIsTallerThanItsFrame()
    {
        const PlanOverview tour = *model().overview();
        const PlanOverview year = yearLong();
        PlanRoutingPage page(store());
        page.resize(900, 1400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        PlanPageFrame *frame = page.frame();
        QScrollBar *bar = frame->verticalScrollBar();
        // What the user sees: whether the bar shows, and the page standing beside it or filling
        // the frame, and the page reaching its end when scrolled there.
        auto check = [&](bool taller) -> QString {
            (void)QTest::qWaitFor([&] { return bar->isVisible() == taller; }, 2000);
            if (bar->isVisible() != taller)
                return u"bar shown: %1"_s.arg(bar->isVisible());
            if (taller != (bar->maximum() > 0))
                return u"scroll range %1"_s.arg(bar->maximum());
            const int room = frame->width() - (taller ? bar->width() : 0);
            if (frame->viewport()->width() != room || frame->widget()->width() != room)
                return u"page %1 wide in a viewport of %2, room %3"_s.arg(frame->widget()->width())
                    .arg(frame->viewport()->width()).arg(room);
            if (frame->widget()->height() < frame->viewport()->height())
                return u"page shorter than its frame"_s;
            bar->setValue(bar->maximum());
            QApplication::processEvents();
            const QRect table(page.table()->mapTo(frame->viewport(), QPoint(0, 0)), page.table()->size());
            if (table.bottom() >= frame->viewport()->height() || table.bottom() < 0)
                return u"the table's end out of view at the end: %1 of %2"_s.arg(table.bottom()).arg(frame->viewport()->height());
            bar->setValue(0);
            return QString();
        };
        QCOMPARE(check(false), QString());
        model().setOverviewForTesting(year, spring);
        QCOMPARE(check(true), QString());
        model().setOverviewForTesting(tour, spring);
        QCOMPARE(check(false), QString());
        page.resize(900, 300);
        QCOMPARE(check(true), QString());
        page.resize(900, 1400);
        QCOMPARE(check(false), QString());
        model().setOverviewForTesting(year, spring);
        page.resize(1000, 700);
        QCOMPARE(check(true), QString());
        // A page opened on a long table has its bar from the start, and one opened on a short
        // table none.
        for (const bool taller : {true, false}) {
            model().setOverviewForTesting(taller ? year : tour, spring);
            PlanRoutingPage opened(store());
            opened.resize(900, taller ? 600 : 1400);
            opened.show();
            QVERIFY(QTest::qWaitForWindowExposed(&opened));
            QScrollBar *openedBar = opened.frame()->verticalScrollBar();
            QCOMPARE(openedBar->isVisible(), taller);
            QCOMPARE(opened.frame()->widget()->width(), opened.frame()->width() - (taller ? openedBar->width() : 0));
        }
    }

    void rowWrites_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("path"); // empty: nothing is sent
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("type") << u"type:2025-03-01:show"_s << base + u"/days/2025-03-01/type"_s
                              << QJsonObject{{u"type"_s, u"show"_s}};
        QTest::newRow("same type sends nothing") << u"type:2025-03-02:show"_s << QString() << QJsonObject{};
        QTest::newRow("TBD is sent as it is") << u"type:2025-03-03:TBD"_s << base + u"/days/2025-03-03/type"_s
                                              << QJsonObject{{u"type"_s, u"TBD"_s}};
        QTest::newRow("show a hidden day") << u"bar:2025-03-03"_s << base + u"/days/2025-03-03/visible"_s
                                           << QJsonObject{{u"visible"_s, true}};
        QTest::newRow("hide a shown day") << u"bar:2025-03-02"_s << base + u"/days/2025-03-02/visible"_s
                                          << QJsonObject{{u"visible"_s, false}};
        QTest::newRow("menu hides") << u"menu:2025-03-06"_s << base + u"/days/2025-03-06/visible"_s
                                    << QJsonObject{{u"visible"_s, false}};
        QTest::newRow("automatic hiding off") << u"switch"_s << base + u"/off-days"_s << QJsonObject{{u"hide"_s, false}};
    }

    void rowWrites()
    {
        QFETCH(QString, action);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        PlanRoutingPage page(store());
        const QStringList parts = action.split(u':');
        PlanRoutingRow *row = parts.size() > 1 ? page.table()->row(parts.at(1)) : nullptr;
        if (parts.first() == u"type"_s) {
            test::await(row->setType(parts.at(2)));
        } else if (parts.first() == u"bar"_s) {
            row->barButton()->click();
        } else if (parts.first() == u"menu"_s) {
            QMenu *menu = row->menu();
            menu->actions().last()->trigger();
            delete menu;
        } else {
            page.dayBarCard()->autoSwitch()->click();
            QVERIFY(page.dayBarCard()->autoSwitch()->isChecked()); // the switch waits for the service
        }
        if (path.isEmpty()) {
            QTest::qWait(50);
            QCOMPARE(sent(), QStringList());
            return;
        }
        QVERIFY(waitForRequest(u"GET"_s, u"/api/v1/tours/t-spring/days"_s));
        const QList<standin::Request> posts = m_server.requests(u"POST"_s, path);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().json(), body);
        // Then the overview, then the day list, in that order.
        const QStringList lines = sent();
        QCOMPARE(lines.first(), u"POST "_s + path);
        QCOMPARE(lines.at(1), u"GET /api/v1/tours/t-spring/plan"_s);
        QVERIFY(lines.indexOf(u"GET /api/v1/tours/t-spring/days"_s) > 1);
    }

    void writesShowTheServicesResult()
    {
        PlanRoutingPage page(store());
        page.table()->row(u"2025-03-02"_s)->barButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return page.table() && page.table()->row(u"2025-03-02"_s)->day().hidden == true; }, 10000));
        QCOMPARE(page.table()->row(u"2025-03-02"_s)->barButton()->toolTip(),
                 u"Hidden from the day bar (set by hand) – click to show"_s);
        QVERIFY(page.table()->row(u"2025-03-02"_s)->barMark()->property("heavy").toBool()); // set by hand
        QVERIFY(!page.table()->row(u"2025-03-03"_s)->barMark()->property("heavy").toBool());
        QCOMPARE(page.dayBarCard()->countLine()->text(), u"2 days are hidden from the day bar."_s);
        QVERIFY(page.dayBarCard()->resetButton());
        QCOMPARE(page.dayBarCard()->resetButton()->text(), u"Reset manual choices (1)"_s);
        m_server.clearRequests();
        page.dayBarCard()->resetButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return page.dayBarCard() && !page.dayBarCard()->resetButton(); }, 10000));
        QCOMPARE(m_server.requests(u"POST"_s, base + u"/off-days"_s).first().json(), (QJsonObject{{u"reset"_s, true}}));
    }

    // A row's buttons come back only when its write and every reload it started have ended,
    // not when the overview arrives while the day list is still on its way.
    void aRowStaysBusyUntilItsReloadsEnd()
    {
        PlanRoutingPage page(store());
        const QByteArray days = test::await(store().send(base + u"/days"_s, u"GET"_s));
        m_server.setReply(u"GET"_s, base + u"/days"_s, standin::Reply{200, days, "application/json", 800, false, 1});
        m_server.clearRequests();
        const QString date = u"2025-03-02"_s;
        page.table()->row(date)->barButton()->click();
        QVERIFY(waitForRequest(u"GET"_s, base + u"/days"_s));
        QTest::qWait(100);
        QVERIFY(page.table()->row(date)->isBusy());
        QVERIFY(!page.table()->row(date)->barButton()->isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return !page.table()->row(date)->isBusy(); }, 5000));
        QVERIFY(page.table()->row(date)->barButton()->isEnabled());
        // Drawn from the overview that arrived meanwhile.
        QCOMPARE(page.table()->row(date)->day().hidden, std::optional<bool>(true));
    }

    // A day edit keeps the page where the user is: the scroll position and the focused control.
    void aDayEditKeepsScrollAndFocus()
    {
        PlanRoutingPage page(store());
        page.resize(900, 420);
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        QScrollBar *bar = page.frame()->verticalScrollBar();
        QVERIFY(QTest::qWaitFor([&] { return bar->maximum() > 0; }, 2000));
        const QList<PlanRoutingRow *> rows = page.table()->rows();
        const int scrolled = bar->maximum() / 2;
        bar->setValue(scrolled);
        QVERIFY(scrolled > 0);
        // A row the user sees there.
        QWidget *viewport = page.frame()->viewport();
        PlanRoutingRow *row = nullptr;
        for (PlanRoutingRow *candidate : rows) {
            const QRect inView(candidate->mapTo(viewport, QPoint(0, 0)), candidate->size());
            if (viewport->rect().contains(inView) && candidate->barButton()) {
                row = candidate;
                break;
            }
        }
        QVERIFY(row);
        const QString date = row->day().date;
        row->barButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(row->barButton(), Qt::Key_Space);
        QVERIFY(waitForRequest(u"GET"_s, base + u"/days"_s));
        QVERIFY(QTest::qWaitFor([&] { return !page.table()->row(date)->isBusy(); }, 5000));
        QTest::qWait(50);
        QVERIFY(page.table()->row(date)->day().hidden.has_value());
        QCOMPARE(bar->value(), scrolled);
        QCOMPARE(QApplication::focusWidget(), page.table()->row(date)->barButton());
        // Rows of days that did not change are the same widgets.
        QCOMPARE(page.table()->row(rows.first()->day().date), rows.first());
    }

    // The page opened again at the same width knows how high its rows are: however short its
    // table, it makes the rows the user sees before it is first painted, and the rest after,
    // each where it would stand in a table made whole, the table as high meanwhile.
    void aTableOpenedAgainMakesTheRowsInViewFirst()
    {
        RBLazyColumn::forgetRememberedHeights();
        PlanOverview overview = yearLong();
        overview.days = overview.days.mid(0, 30); // fewer than a table makes at once otherwise
        model().setOverviewForTesting(overview, spring);
        struct Opened {
            std::unique_ptr<PlanRoutingPage> page;
            std::shared_ptr<int> madeAtFirstPaint = std::make_shared<int>(-1);
        };
        auto open = [&]() -> Opened {
            Opened opened{std::make_unique<PlanRoutingPage>(store())};
            PlanRoutingTable *table = opened.page->table();
            test::onFirstPaint(table, [made = opened.madeAtFirstPaint, table] {
                *made = int(table->findChildren<PlanRoutingRow *>().size());
            });
            opened.page->resize(900, 600);
            opened.page->show();
            opened.page->activateWindow();
            return opened;
        };
        Opened first = open();
        QVERIFY(QTest::qWaitForWindowActive(first.page.get()));
        QTRY_VERIFY(*first.madeAtFirstPaint >= 0);
        QCOMPARE(*first.madeAtFirstPaint, 30);
        const int wholeHeight = first.page->table()->height();
        first.page.reset();

        Opened again = open();
        QVERIFY(QTest::qWaitForWindowActive(again.page.get()));
        QTRY_VERIFY(*again.madeAtFirstPaint >= 0);
        PlanRoutingTable *table = again.page->table();
        QVERIFY2(*again.madeAtFirstPaint < 20, qPrintable(QString::number(*again.madeAtFirstPaint)));
        QCOMPARE(table->height(), wholeHeight);
        // Every row asked for is made where it belongs, and the table keeps its height.
        for (const PlanDay &day : std::as_const(overview.days))
            QVERIFY(table->row(day.date));
        QCOMPARE(table->unmadeCount(), 0);
        QCOMPARE(table->height(), wholeHeight);
        RBLazyColumn::forgetRememberedHeights();
    }

    // A long table makes the rows the user sees and a screen below; the others as the page
    // scrolls to them, the keyboard reaches them or they are asked for.
    void aLongTableMakesItsRowsAsTheyAreNeeded()
    {
        const PlanOverview overview = yearLong();
        model().setOverviewForTesting(overview, spring);
        PlanRoutingPage page(store());
        page.resize(900, 600);
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        PlanRoutingTable *table = page.table();
        QWidget *viewport = page.frame()->viewport();
        QScrollBar *bar = page.frame()->verticalScrollBar();
        auto made = [&](int i) { return table->findChild<PlanRoutingRow *>(u"routingRow-"_s + overview.days.at(i).date); };
        // Every row the user sees is made, with its day, type and place; a row is as high as
        // the place it stood in.
        auto checkView = [&] {
            QTest::qWait(20);
            // Nothing in view waits to be made.
            for (QWidget *pending : table->findChildren<QWidget *>(u"routingPending"_s)) {
                const QRect inView(pending->mapTo(viewport, QPoint(0, 0)), pending->size());
                if (pending->isVisible() && inView.intersects(viewport->rect()))
                    return u"a row in view not made"_s;
            }
            int seen = 0;
            for (PlanRoutingRow *row : table->findChildren<PlanRoutingRow *>()) {
                const QRect inView(row->mapTo(viewport, QPoint(0, 0)), row->size());
                if (!row->isVisible() || !inView.intersects(viewport->rect()))
                    continue;
                ++seen;
                const auto day = std::find_if(overview.days.begin(), overview.days.end(),
                                              [&](const PlanDay &d) { return d.date == row->day().date; });
                if (day == overview.days.end())
                    return u"a row of no day"_s;
                if (row->dateButton()->text() != DayFormat::shortText(day->date) ||
                    row->typePicker()->shownType() != *day->type ||
                    (day->place ? !row->where()->placeLabel() || row->where()->placeLabel()->text() != *day->place
                                : !row->where()->addButton()))
                    return QString(u"wrong row for "_s + day->date);
            }
            return seen >= 5 ? QString() : u"too few rows in view"_s;
        };
        QCOMPARE(checkView(), QString());
        QVERIFY(made(0));
        QVERIFY(!made(200));
        QVERIFY(!made(364));
        QVERIFY(table->unmadeCount() > 250);
        QCOMPARE(table->findChildren<PlanRoutingRow *>().size() + table->unmadeCount(), 365);
        const int made0 = int(table->rows().size());
        QVERIFY(made0 < 80);

        // A page down makes the rows that come into view.
        page.frame()->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(page.frame(), Qt::Key_PageDown);
        QVERIFY(bar->value() > 0);
        QCOMPARE(checkView(), QString());
        QVERIFY(!made(364));
        // The end of the page, by the scroll bar's key.
        QTest::keyClick(bar, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(checkView(), QString());
        QVERIFY(made(364));
        QVERIFY(!made(200));
        // The rows made on the way keep the page's height: the end is where it was.
        QCOMPARE(bar->value(), bar->maximum());

        // Tab from the last control of a made row goes on to the next day, made then; back
        // again to where it came from.
        bar->setValue(0);
        QCOMPARE(checkView(), QString());
        int last = 0;
        while (made(last + 1))
            ++last;
        QVERIFY(last < 200);
        PlanRoutingRow *before = made(last);
        before->barButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        PlanRoutingRow *next = made(last + 1);
        QVERIFY(next);
        QCOMPARE(QApplication::focusWidget(), next->dateButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), before->barButton());
        // Back into a row not made yet from below: its last control.
        bar->setValue(bar->maximum());
        QCOMPARE(checkView(), QString());
        int first = 364;
        while (made(first - 1))
            --first;
        made(first)->dateButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(made(first - 1));
        QCOMPARE(QApplication::focusWidget(), made(first - 1)->barButton());

        // Asked for by code.
        QVERIFY(!made(200));
        PlanRoutingRow *asked = table->row(overview.days.at(200).date);
        QVERIFY(asked);
        QCOMPARE(asked, made(200));
        QCOMPARE(asked->day(), overview.days.at(200));
        QVERIFY(!table->row(u"2024-12-31"_s));

        // The same answer again builds nothing; a change to a day not made yet builds nothing
        // either, and that day's row shows the change once made.
        {
            test::ObjectsMade counted;
            table->setItems(overview, planRoutingItems(overview.days, overview.tour.hideOffDays.value_or(true), 3), false, {}, true);
            counted.stop();
            QCOMPARE(counted.widgets(), 0);
        }
        PlanOverview changed = overview;
        changed.days[300].place = u"Paradiso"_s;
        {
            test::ObjectsMade counted;
            model().setOverviewForTesting(changed, spring);
            counted.stop();
            QCOMPARE(counted.widgets(), 0);
        }
        QVERIFY(!made(300));
        QCOMPARE(table->row(changed.days.at(300).date)->where()->placeLabel()->text(), u"Paradiso"_s);

        // A row made on the way writes as any other.
        m_server.clearRequests();
        const QString date = overview.days.at(364).date;
        QVERIFY(made(364)->barButton());
        made(364)->barButton()->click();
        QVERIFY(waitForRequest(u"POST"_s, base + u"/days/"_s + date + u"/visible"_s));
        QCOMPARE(m_server.requests(u"POST"_s, base + u"/days/"_s + date + u"/visible"_s).first().json(),
                 (QJsonObject{{u"visible"_s, overview.days.at(364).hidden.value_or(false)}}));
    }

    void failedWriteGoesToTheStatusBar()
    {
        PlanRoutingPage page(store());
        m_server.setReply(u"POST"_s, base + u"/days/2025-03-01/type"_s,
                          standin::Reply{422, R"({"message":"Not a day type."})"});
        test::await(page.table()->row(u"2025-03-01"_s)->setType(u"promo"_s));
        QCOMPARE(store().banner().value_or(QString()), u"Not a day type."_s);
        QVERIFY(m_server.requests(u"GET"_s, base + u"/plan"_s).isEmpty());
        QCOMPARE(page.table()->row(u"2025-03-01"_s)->typePicker()->shownType(), u"travel"_s);
        QVERIFY(page.table()->row(u"2025-03-01"_s)->typePicker()->button()->isEnabled());
    }

    void readOnlyRows()
    {
        openTour(fall);
        PlanRoutingPage page(store());
        PlanRoutingRow *row = page.table()->rows().first();
        QVERIFY(!row->barButton());
        QVERIFY(!row->typePicker()->button());
        QVERIFY(!row->barHelp().contains(u"click"_s));
        QMenu *menu = row->menu();
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), u"Open this day"_s);
        delete menu;
        QVERIFY(!page.dayBarCard()->autoSwitch());
        // Opening the day leaves any area and shows the days section on that date.
        store().setAppArea(AppArea::inbox);
        row->dateButton()->click();
        QVERIFY(!store().appArea());
        QCOMPARE(store().section(), TourSection::days);
        QCOMPARE(store().selectedDate(), std::optional<QString>(row->day().date));
    }

    // Every row's parts stand under their column's title, for editors (the day-bar mark inside
    // its button) and readers alike: the date under "Day", the type and the status line under
    // "Day type" and within its width, the day-bar mark in the middle of "Day bar"; a cancelled
    // day's parts are drawn faded, each of them.
    void rowsStandUnderTheirColumnTitles_data()
    {
        QTest::addColumn<QString>("tour");
        QTest::addColumn<bool>("canEdit");
        QTest::newRow("editor") << spring << true;
        QTest::newRow("reader") << fall << false;
    }

    void rowsStandUnderTheirColumnTitles()
    {
        QFETCH(QString, tour);
        QFETCH(bool, canEdit);
        if (tour != spring)
            openTour(tour);
        PlanRoutingPage page(store());
        page.resize(1000, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        PlanRoutingTable *table = page.table();
        QVERIFY(table);
        QHash<QString, QRect> titles;
        for (QLabel *label : table->barHeader()->parentWidget()->findChildren<QLabel *>())
            titles.insert(label->text(), QRect(label->mapTo(table, QPoint(0, 0)), label->size()));
        const QRect day = titles.value(L10n::t("Day")), type = titles.value(L10n::t("Day type")),
                    bar = titles.value(L10n::t("Day bar"));
        QVERIFY(!day.isEmpty() && !type.isEmpty() && !bar.isEmpty());
        auto in = [table](const QWidget *part) { return QRect(part->mapTo(table, QPoint(0, 0)), part->size()); };
        const QList<PlanRoutingRow *> rows = table->rows();
        QVERIFY(!rows.isEmpty());
        bool sawStatus = false, sawCancelled = false;
        for (PlanRoutingRow *row : rows) {
            const QString date = row->day().date;
            QVERIFY2((row->barButton() != nullptr) == canEdit, qPrintable(date));
            QCOMPARE(in(row->dateButton()).left(), day.left());
            QCOMPARE(in(row->typePicker()).left(), type.left());
            QVERIFY2(in(row->typePicker()).right() <= type.right(), qPrintable(date));
            if (QLabel *status = row->statusLabel()) {
                sawStatus = true;
                QVERIFY2(status->isVisible(), qPrintable(date));
                QCOMPARE(in(status).left(), type.left());
                QVERIFY2(in(status).right() <= type.right(), qPrintable(date));
                QVERIFY2(in(status).top() >= in(row->typePicker()).bottom(), qPrintable(date));
            }
            const QRect mark(row->mapTo(table, row->barMarkRect().topLeft()), row->barMarkRect().size());
            QVERIFY2(row->barMark()->isVisible() && !mark.isEmpty(), qPrintable(date));
            QVERIFY2(std::abs(mark.center().x() - bar.center().x()) <= 1,
                     qPrintable(u"%1: mark at %2, title at %3"_s.arg(date).arg(mark.center().x()).arg(bar.center().x())));
            if (QPushButton *button = row->barButton()) {
                QCOMPARE(in(button).center(), mark.center());
                QVERIFY(in(button).contains(mark));
            }
            if (row->day().status == u"cancelled"_s) {
                sawCancelled = true;
                QList<QWidget *> parts{row->dateButton(), row->typePicker(), row->where(),
                                       canEdit ? static_cast<QWidget *>(row->barButton()) : row->barMark()};
                if (row->statusLabel())
                    parts << row->statusLabel();
                for (QWidget *part : parts) {
                    QWidget *faded = part;
                    while (faded && faded != row && !faded->graphicsEffect())
                        faded = faded->parentWidget();
                    auto *effect = faded && faded != row ? qobject_cast<QGraphicsOpacityEffect *>(faded->graphicsEffect()) : nullptr;
                    QVERIFY2(effect && effect->opacity() < 1.0, qPrintable(date + u" "_s + part->metaObject()->className()));
                }
            }
        }
        if (canEdit) {
            QVERIFY(sawStatus);
            QVERIFY(sawCancelled);
        }
    }

    // An editor's day-bar button draws the same mark, pixel for pixel, as a reader's row shows
    // for the day: the tick or the minus, in the colour of a choice made by hand or not, the
    // heavier stroke of one made by hand, dimmed while the row is disabled.
    void dayBarButtonShowsTheReadersMark_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("enabled");
        for (const bool hidden : {false, true}) {
            for (const bool manual : {false, true}) {
                for (const bool enabled : {true, false}) {
                    QTest::newRow(qPrintable(u"%1%2%3"_s.arg(hidden ? u"hidden"_s : u"shown"_s, manual ? u", by hand"_s : u""_s,
                                                               enabled ? u""_s : u", disabled"_s)))
                        << hidden << manual << enabled;
                }
            }
        }
    }

    void dayBarButtonShowsTheReadersMark()
    {
        QFETCH(bool, hidden);
        QFETCH(bool, manual);
        QFETCH(bool, enabled);
        PlanDay day = model().overview()->days.first();
        day.hidden = hidden;
        day.manual = manual ? std::optional<bool>(hidden) : std::nullopt;
        const QStringList types = model().overview()->dayTypes;
        PlanRoutingRow editor(store(), day, types, true, {});
        PlanRoutingRow reader(store(), day, types, false, {});
        for (PlanRoutingRow *row : {&editor, &reader}) {
            row->resize(700, row->sizeHint().height());
            row->setEnabled(enabled);
        }
        QVERIFY(editor.barButton() && !reader.barButton());
        QCOMPARE(editor.barMark(), static_cast<QWidget *>(editor.barButton()));
        QCOMPARE(editor.barMark()->property("heavy").toBool(), manual);
        QCOMPARE(reader.barMark()->property("heavy").toBool(), manual);
        const QRect inButton = editor.barMarkRect().translated(-editor.barButton()->pos());
        QCOMPARE(inButton.size(), reader.barMarkRect().size());
        const QImage drawn = editor.barButton()->grab().toImage().copy(inButton);
        const QImage shown = reader.barMark()->grab().toImage();
        QCOMPARE(drawn.size(), shown.size());
        QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32), shown.convertToFormat(QImage::Format_ARGB32));
        // Something is drawn: not an empty ground.
        bool inked = false;
        for (int y = 0; y < shown.height() && !inked; ++y)
            for (int x = 0; x < shown.width() && !inked; ++x)
                inked = shown.pixelColor(x, y).alpha() > 0;
        QVERIFY(inked);
    }

    // The date and "Add place" buttons of the rows are their text alone, as a link in a table
    // is: drawn from the left edge, no frame or ground, and as tall as one line of text.
    void rowButtonsAreTheirTextAlone_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("date") << u"date"_s;
        QTest::newRow("add place") << u"add"_s;
    }

    void rowButtonsAreTheirTextAlone()
    {
        QFETCH(QString, which);
        PlanRoutingPage page(store());
        page.resize(1100, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QPushButton *button = nullptr;
        for (PlanRoutingRow *row : page.table()->rows()) {
            button = which == u"date"_s ? row->dateButton() : row->where()->addButton();
            if (button)
                break;
        }
        QVERIFY2(button, "a row without a place");
        QCOMPARE(button->sizeHint().height(),
                 std::max(button->fontMetrics().height(), button->icon().isNull() ? 0 : button->iconSize().height()));
        QImage drawn(button->size() * button->devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(button->devicePixelRatio());
        drawn.fill(Qt::transparent);
        button->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        int left = drawn.width();
        for (int x = 0; x < drawn.width() && left == drawn.width(); ++x)
            for (int y = 0; y < drawn.height(); ++y)
                if (qAlpha(drawn.pixel(x, y)) > 0) {
                    left = x;
                    break;
                }
        QVERIFY2(left <= 2 * button->devicePixelRatio(), qPrintable(u"drawn from x = %1"_s.arg(left)));
        for (const QPoint corner : {QPoint(0, 0), QPoint(drawn.width() - 1, 0), QPoint(0, drawn.height() - 1),
                                    QPoint(drawn.width() - 1, drawn.height() - 1)})
            QCOMPARE(qAlpha(drawn.pixel(corner)), 0);
        // Still a button for the keyboard: Space opens what it opens.
        if (which == u"date"_s) {
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
            QCOMPARE(store().section(), TourSection::days);
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(page.sheet());
        }
    }

    // A bare button (a row's date, "Add place") draws its text in the same pixels as the
    // painter draws it in the button's font and text colour: left or centred, enabled or
    // dimmed, a text with a mnemonic mark, each the first time and again (from what was kept).
    void bareButtonsDrawTheirTextAsThePainterDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("date, left") << DayFormat::shortText(u"2025-03-04"_s) << true << true;
        QTest::newRow("date, centred") << DayFormat::shortText(u"2025-03-05"_s) << false << true;
        QTest::newRow("date, disabled") << DayFormat::shortText(u"2025-03-06"_s) << true << false;
        QTest::newRow("add place") << L10n::t("Add place") << true << true;
        QTest::newRow("mnemonic") << u"R&B night"_s << true << true;
    }

    void bareButtonsDrawTheirTextAsThePainterDoes()
    {
        QFETCH(QString, text);
        QFETCH(bool, left);
        QFETCH(bool, enabled);
        const Qt::Alignment alignment = left ? Qt::AlignLeft : Qt::AlignHCenter;
        for (int time = 0; time < 2; ++time) {
            PlanBareButton button(text, alignment);
            button.setFont(Fs::system(Fs::scaled(13), QFont::DemiBold));
            button.setEnabled(enabled);
            button.resize(button.sizeHint() + QSize(24, 6));
            QImage drawn(button.size(), QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            button.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
            QImage expected(button.size(), QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::transparent);
            {
                QPainter painter(&expected);
                painter.setFont(button.font());
                painter.setPen(button.palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
                int flags = Qt::TextShowMnemonic | Qt::AlignVCenter | int(alignment);
                if (!button.style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, &button))
                    flags |= Qt::TextHideMnemonic;
                painter.drawText(button.rect(), flags, text);
            }
            QVERIFY2(drawn == expected, qPrintable(text + u" time "_s + QString::number(time)));
        }
    }

    void chipPickerPicks()
    {
        PlanRoutingPage page(store());
        PlanRoutingRow *row = page.table()->row(u"2025-03-01"_s);
        PlanTypeChipPicker *picker = row->typePicker();
        QVERIFY(!picker->chevronShown());
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(picker->button(), &enter);
        QVERIFY(picker->chevronShown());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(picker->button(), &leave);
        QVERIFY(!picker->chevronShown());
        picker->open();
        QVERIFY(picker->isOpen());
        QVERIFY(picker->chevronShown());
        const QList<QAbstractButton *> options = picker->list()->findChildren<QAbstractButton *>();
        QCOMPARE(options.size(), model().overview()->dayTypes.size());
        options.at(model().overview()->dayTypes.indexOf(u"festival"_s))->click();
        QVERIFY(!picker->isOpen());
        QVERIFY(waitForRequest(u"POST"_s, base + u"/days/2025-03-01/type"_s));
        QCOMPARE(m_server.requests(u"POST"_s, base + u"/days/2025-03-01/type"_s).first().json(),
                 (QJsonObject{{u"type"_s, u"festival"_s}}));
    }

    // A table has many chips and few are pointed at: a chip's chevron is made the first time
    // it shows, in the place kept for it, so that neither the chip nor its button moves. The
    // picker works with the keyboard before and after.
    void chipPickerMakesItsChevronWhenFirstShown_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("pointer") << u"pointer"_s;
        QTest::newRow("keys") << u"keys"_s;
    }

    void chipPickerMakesItsChevronWhenFirstShown()
    {
        QFETCH(QString, how);
        PlanRoutingPage page(store());
        page.resize(1100, 800);
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        for (PlanRoutingRow *row : page.table()->rows())
            QVERIFY(!row->typePicker()->chevron());
        PlanRoutingRow *row = page.table()->row(u"2025-03-01"_s);
        PlanTypeChipPicker *picker = row->typePicker();
        const QSize button = picker->button()->size();
        const QRect chip = picker->chip()->geometry();
        QVERIFY(chip.right() < button.width() - picker->chip()->height() / 2);
        if (how == u"pointer"_s) {
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(picker->button(), &enter);
        } else {
            picker->button()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(picker->button(), Qt::Key_Space);
            QVERIFY(picker->isOpen());
        }
        QVERIFY(picker->chevronShown());
        QVERIFY(picker->chevron());
        QVERIFY(picker->chevron()->isVisible());
        QTest::qWait(20); // laid out again
        QCOMPARE(picker->button()->size(), button);
        QCOMPARE(picker->chip()->geometry(), chip);
        QCOMPARE(picker->chevron()->geometry().right(), button.width() - 1);
        QVERIFY(picker->chevron()->geometry().left() > chip.right());
        // The other rows' chips still have none.
        for (PlanRoutingRow *other : page.table()->rows())
            QCOMPARE(other->typePicker()->chevron() != nullptr, other == row);
        if (how == u"keys"_s) {
            // The list opened from the keyboard sends the type chosen in it.
            const QList<QAbstractButton *> options = picker->list()->findChildren<QAbstractButton *>();
            QVERIFY(!options.isEmpty());
            options.at(model().overview()->dayTypes.indexOf(u"festival"_s))->click();
            QVERIFY(waitForRequest(u"POST"_s, base + u"/days/2025-03-01/type"_s));
        }
    }

    // --- A row's controls drawn by stand-ins until first used ------------------------------

    // A stand-in reads and looks as its control: the same name, tool tip, place and pixels,
    // in English and in German as the app loads it (every text found in the tables).
    void rowStandInsReadAndLookAsTheirControls_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("language");
        for (const QString &language : {u"en"_s, u"de"_s})
            for (const QString &which : {u"chip"_s, u"add"_s, u"maps"_s})
                QTest::newRow(qPrintable(which + u' ' + language)) << which << language;
    }

    void rowStandInsReadAndLookAsTheirControls()
    {
        QFETCH(QString, which);
        QFETCH(QString, language);
        QStringList misses;
        L10n::setMissHookForTesting([&](const QString &text) { misses << text; });
        Settings::setValue(u"language"_s, language);
        Settings::settle();
        auto back = qScopeGuard([] {
            L10n::setMissHookForTesting({});
            Settings::setValue(u"language"_s, u"en"_s);
            Settings::settle();
        });
        PlanRoutingPage page(store());
        showForKeys(page);
        RowControl found = rowControl(page, which);
        QVERIFY2(found.standIn, "a row with that control");
        PlanStandIn *standIn = found.standIn;
        const QString name = accessibleText(standIn, QAccessible::Name);
        const QString description = accessibleText(standIn, QAccessible::Description);
        const QString tip = standIn->toolTip();
        const QRect place(standIn->mapTo(found.row, QPoint(0, 0)), standIn->size());
        const QImage look = standIn->grab().toImage();
        QVERIFY(!name.isEmpty());
        QVERIFY(standIn->isVisible());

        QPointer<PlanStandIn> kept = standIn;
        QWidget *control = found.control();
        QVERIFY(control);
        QVERIFY(!qobject_cast<PlanStandIn *>(control));
        QTRY_VERIFY(!kept); // gone
        QTest::qWait(20); // laid out
        QVERIFY(control->isVisible());
        QCOMPARE(accessibleText(control, QAccessible::Name), name);
        QCOMPARE(accessibleText(control, QAccessible::Description), description);
        QCOMPARE(control->toolTip(), tip);
        QCOMPARE(QRect(control->mapTo(found.row, QPoint(0, 0)), control->size()), place);
        QCOMPARE(control->grab().toImage(), look);
        misses.removeDuplicates();
        QVERIFY2(misses.isEmpty(), qPrintable(misses.join(u" | "_s)));
        // Read out in the language shown.
        // (Each is heard with the day it is for.)
        const bool english = name.startsWith(u"Day type"_s) || name.startsWith(u"Add place "_s) || name.startsWith(u"Open in Maps "_s);
        QCOMPARE(english, language == u"en"_s);
    }

    // A control drawn by its stand-in works the first time as it does after: reached by Tab
    // and pressed with Space, or clicked; the type picker then lists every day type.
    void rowStandInsWorkOnFirstUse_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("how");
        for (const QString &how : {u"space"_s, u"click"_s})
            for (const QString &which : {u"chip"_s, u"add"_s, u"maps"_s})
                QTest::newRow(qPrintable(which + u' ' + how)) << which << how;
    }

    void rowStandInsWorkOnFirstUse()
    {
        QFETCH(QString, which);
        QFETCH(QString, how);
        PlanRoutingPage page(store());
        showForKeys(page);
        RowControl found = rowControl(page, which);
        QVERIFY2(found.standIn, "a row with that control");
        PlanStandIn *standIn = found.standIn;
        if (how == u"space"_s) {
            // Tab from the control before it, as the user goes.
            QWidget *before = standIn->previousInFocusChain();
            while (before != standIn && !(before->isVisible() && before->isEnabled() && (before->focusPolicy() & Qt::TabFocus)))
                before = before->previousInFocusChain();
            before->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            QVERIFY(!qobject_cast<PlanStandIn *>(focus));
            QCOMPARE(focus, found.control());
            QTest::keyClick(focus, Qt::Key_Space);
        } else {
            QTest::mouseClick(standIn, Qt::LeftButton);
        }
        if (which == u"chip"_s) {
            PlanTypeChipPicker *picker = found.row->typePicker();
            QVERIFY(picker->isOpen());
            QStringList shown;
            for (QAbstractButton *option : picker->list()->findChildren<QAbstractButton *>())
                shown << option->text();
            QStringList types;
            for (const QString &type : model().overview()->dayTypes)
                types << L10n::t(type);
            QCOMPARE(shown, types);
        } else if (which == u"add"_s) {
            QVERIFY(page.sheet());
        } else {
            QCOMPARE(m_opened.size(), 1);
        }
    }

    // Tab goes through a row's controls in their order, forward and back, and always lands
    // on the control itself, never on a stand-in.
    void tabGoesThroughARowsControls_data()
    {
        QTest::addColumn<bool>("withPlace");
        QTest::newRow("with a place") << true;
        QTest::newRow("without a place") << false;
    }

    void tabGoesThroughARowsControls()
    {
        QFETCH(bool, withPlace);
        PlanRoutingPage page(store());
        showForKeys(page);
        PlanRoutingRow *row = nullptr;
        for (PlanRoutingRow *candidate : page.table()->rows()) {
            const bool hasPlace = candidate->day().place && !candidate->day().place->isEmpty();
            if (hasPlace == withPlace && candidate->barButton() && candidate->day().status != u"cancelled"_s) {
                row = candidate;
                break;
            }
        }
        QVERIFY(row);
        row->dateButton()->setFocus(Qt::TabFocusReason);
        QList<QWidget *> forward{row->dateButton()};
        for (int i = 0; i < 8 && row->isAncestorOf(QApplication::focusWidget()); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (row->isAncestorOf(QApplication::focusWidget()))
                forward << QApplication::focusWidget();
        }
        QList<QWidget *> expected{row->dateButton(), row->typePicker()->button()};
        if (!withPlace)
            expected << row->where()->addButton();
        if (row->where()->mapsButton())
            expected << row->where()->mapsButton();
        expected << row->barButton();
        QCOMPARE(forward, expected);
        // And back.
        QList<QWidget *> backward{row->barButton()};
        row->barButton()->setFocus(Qt::BacktabFocusReason);
        for (int i = 0; i < 8 && row->isAncestorOf(QApplication::focusWidget()); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            if (row->isAncestorOf(QApplication::focusWidget()))
                backward.prepend(QApplication::focusWidget());
        }
        QCOMPARE(backward, expected);
    }

    // --- The place sheet ------------------------------------------------------------------

    void placeSheetSearchesAndSaves()
    {
        PlanRoutingPage page(store());
        page.table()->row(u"2025-03-02"_s)->where()->editButton()->click();
        PlanPlaceSheet *sheet = page.sheet();
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitFor([&] { return sheet->isLoaded(); }, 10000));
        QCOMPARE(sheet->frame()->titleLabel()->text(), u"Place & day type · Sun, 2 Mar"_s);
        QCOMPARE(sheet->typePicker()->itemData(0).toString(), u"TBD"_s);
        QCOMPARE(sheet->type(), u"show"_s);
        // A short query sends nothing; a longer one goes out once, for the sheet's day.
        sheet->queryField()->setText(u"Ha"_s);
        QTest::qWait(PlaceSearch::debounceMs + 100);
        QVERIFY(m_server.requests(u"GET"_s, u"/places/search"_s).isEmpty());
        sheet->queryField()->setText(u"Ham"_s);
        sheet->queryField()->setText(u"Hamb"_s);
        QVERIFY(waitForRequest(u"GET"_s, u"/places/search"_s));
        QVERIFY(QTest::qWaitFor([&] { return !sheet->search()->searching(); }, 10000));
        const QList<standin::Request> searches = m_server.requests(u"GET"_s, u"/places/search"_s);
        QCOMPARE(searches.size(), 1);
        QCOMPARE(searches.first().query, u"q=Hamb&tour=t-spring&date=2025-03-02"_s);
        if (sheet->resultRows().isEmpty()) {
            QCOMPARE(sheet->statusLine()->text(), u"No places found. Enter the place below."_s);
            PlanPlaceHit hit;
            hit.name = u"Elbphilharmonie"_s;
            hit.city = u"Hamburg"_s;
            hit.cc = u"DE"_s;
            hit.lat = JSONValue::fromNumber(53.54);
            sheet->use(hit);
        } else {
            sheet->resultRows().first()->click();
        }
        QVERIFY(sheet->picked());
        QCOMPARE(sheet->queryField()->text(), QString());
        sheet->cityField()->setText(u"Hamburg-Altona"_s);
        m_server.clearRequests();
        sheet->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !page.sheet(); }, 10000));
        const QJsonObject body = m_server.requests(u"POST"_s, base + u"/days/2025-03-02/place"_s).first().json();
        QCOMPARE(body.value(u"city"_s).toString(), u"Hamburg-Altona"_s);
        QCOMPARE(body.value(u"type"_s).toString(), u"show"_s);
        QVERIFY(body.contains(u"lat"_s));
        QVERIFY(body.value(u"lat"_s).isString());
        QVERIFY(m_server.requests(u"GET"_s, base + u"/plan"_s).size() == 1);
    }

    void placeSheetStatusLine()
    {
        PlanPlaceSheet sheet(store(), u"2025-03-01"_s);
        test::await(sheet.load());
        m_server.setReply(u"GET"_s, u"/places/search"_s,
                          standin::Reply{200, R"({"results":[]})", "application/json", 300, false, 1});
        sheet.queryField()->setText(u"  Os"_s); // two characters: nothing to say, nothing sent
        QCOMPARE(sheet.statusLine()->text(), QString());
        sheet.queryField()->setText(u"Oslo"_s);
        // Before the search goes out, the empty result is already said.
        QCOMPARE(sheet.statusLine()->text(), u"No places found. Enter the place below."_s);
        QVERIFY(QTest::qWaitFor([&] { return sheet.search()->searching(); }, 5000));
        QCOMPARE(sheet.statusLine()->text(), u"Searching…"_s);
        QVERIFY(QTest::qWaitFor([&] { return !sheet.search()->searching(); }, 5000));
        QCOMPARE(sheet.statusLine()->text(), u"No places found. Enter the place below."_s);
    }

    void placeSheetTbdAndFailures()
    {
        PlanPlaceSheet sheet(store(), u"2025-03-01"_s);
        m_server.setReply(u"GET"_s, base + u"/days/2025-03-01/place"_s, standin::Reply{500, R"({"message":"Down."})"});
        test::await(sheet.load());
        // Nothing can be saved over a place that never loaded.
        QVERIFY(!sheet.isLoaded());
        QVERIFY(!sheet.frame()->saveButton()->isEnabled());
        QVERIFY(!sheet.retryButton()->isHidden());
        m_server.clearReplies();
        sheet.retryButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return sheet.isLoaded(); }, 10000));
        QVERIFY(sheet.frame()->saveButton()->isEnabled());
        sheet.typePicker()->setCurrentIndex(0);
        emit sheet.typePicker()->activated(0);
        QCOMPARE(sheet.payload(), (QJsonObject{{u"type"_s, u""_s}, {u"venue"_s, u""_s}, {u"city"_s, u"Berlin"_s}, {u"address"_s, u""_s}}));
        m_server.setReply(u"POST"_s, base + u"/days/2025-03-01/place"_s, standin::Reply{422, R"({"message":"No such place."})"});
        test::await(sheet.save());
        QCOMPARE(sheet.frame()->error().value_or(QString()), u"No such place."_s);
        QVERIFY(m_server.requests(u"GET"_s, base + u"/plan"_s).isEmpty());
    }

    // --- Answers for a tour no longer selected --------------------------------------------

    void staleOverviewIsDropped()
    {
        PlanRoutingPage page(store());
        PlanListView list(store());
        const QByteArray real = test::await(store().send(base + u"/plan"_s, u"GET"_s));
        model().reset();
        m_server.setReply(u"GET"_s, base + u"/plan"_s, standin::Reply{200, real, "application/json", 400, false, 1});
        auto running = model().load(store());
        store().setSelectedTourID(fall);
        QVERIFY(QTest::qWaitFor([&] { return model().overview() && !model().loading(); }, 10000));
        test::await(std::move(running));
        QCOMPARE(model().overview()->tour.name, u"Autumn Run"_s);
        QCOMPARE(page.table()->row(u"2025-03-01"_s), nullptr);
    }

    // --- The new-tour sheet ---------------------------------------------------------------

    void newTourCreatesAndOpens()
    {
        NewTourSheet sheet(store());
        QVERIFY(sheet.frame()->isBusy());
        test::await(sheet.loadOptions());
        QVERIFY(!sheet.frame()->isBusy());
        QVERIFY(!sheet.frame()->saveButton()->isEnabled());
        QCOMPARE(sheet.artistField()->text(), u"The Brindles"_s); // the open tour's artist, a known name
        sheet.nameField()->setText(u" Europe 2027 "_s);
        sheet.setStart(u"2027-05-01"_s);
        sheet.setEnd(u"2027-04-01"_s);
        QVERIFY(!sheet.frame()->saveButton()->isEnabled());
        // Said where the days are, not only a button that does nothing.
        QVERIFY(!sheet.orderWarning()->isHidden());
        QCOMPARE(sheet.orderWarning()->textLabel()->text(), u"The last day can't be before the first day."_s);
        sheet.setStart(u"2027-05-10"_s);
        QCOMPARE(sheet.end(), u"2027-05-10"_s); // the last day follows
        QCOMPARE(sheet.countLine()->text(), u"1 day"_s);
        sheet.setEnd(u"2027-09-07"_s);
        QVERIFY(!sheet.longWarning()->isHidden());
        QCOMPARE(sheet.longWarning()->textLabel()->text(), u"That is 121 days. Is the year of the last day right?"_s);
        sheet.setEnd(u"2027-05-20"_s);
        sheet.tzQueryField()->setText(u"new york"_s);
        QVERIFY(sheet.tzSuggestions()->items().contains(u"America/New_York"_s));
        sheet.tzSuggestions()->pick(u"America/New_York"_s);
        QCOMPARE(sheet.timeZone(), u"America/New_York"_s);
        QCOMPARE(sheet.tzQueryField()->text(), QString());
        QVERIFY(sheet.frame()->saveButton()->isEnabled());
        store().setShowNewTour(true);
        test::await(sheet.create());
        const QJsonObject body = m_server.requests(u"POST"_s, u"/api/v1/tours/new"_s).first().json();
        QCOMPARE(body, (QJsonObject{{u"artist"_s, u"The Brindles"_s}, {u"name"_s, u"Europe 2027"_s},
                                    {u"start_date"_s, u"2027-05-10"_s}, {u"end_date"_s, u"2027-05-20"_s},
                                    {u"tz"_s, u"America/New_York"_s}}));
        QVERIFY(sent().indexOf(u"GET /api/v1/tours"_s) > sent().indexOf(u"POST /api/v1/tours/new"_s));
        QVERIFY(store().selectedTourID()->startsWith(u"t-new-"_s));
        QCOMPARE(store().section(), TourSection::plan);
        QCOMPARE(model().page(), std::optional<PlanPage>(PlanPage::routing));
        QVERIFY(!store().showNewTour());
    }

    // The sheet's groups stand under their headings, and days typed into it are taken whole.
    void newTourHeadingsAndTypedDays()
    {
        NewTourSheet sheet(store());
        sheet.resize(560, 700);
        sheet.show();
        test::await(sheet.loadOptions());
        QStringList headings;
        for (QLabel *label : sheet.findChildren<QLabel *>())
            if (label->isVisibleTo(&sheet) && label->font() == Fs::headline())
                headings << label->text();
        QCOMPARE(headings, (QStringList{u"Artist"_s, u"Tour"_s, u"Time zone"_s}));

        sheet.nameField()->setText(u"Europe"_s);
        auto type = [](PlanDateField *field, const QString &text) {
            field->editor()->setFocus();
            field->editor()->selectAll();
            QTest::keyClicks(field->editor(), text);
            QTest::keyClick(field->editor(), Qt::Key_Tab);
        };
        type(sheet.startField(), u"2027-03-01"_s);
        QCOMPARE(sheet.start(), u"2027-03-01"_s); // the typed year, not the old one
        type(sheet.endField(), u"2027-03-04"_s);
        QCOMPARE(sheet.end(), u"2027-03-04"_s);
        QVERIFY(sheet.frame()->saveButton()->isEnabled());
        type(sheet.endField(), u"2027-02-31"_s);
        QVERIFY(sheet.endField()->isRefused());
        QCOMPARE(sheet.end(), u"2027-03-04"_s);
        QVERIFY(!sheet.frame()->saveButton()->isEnabled());
        type(sheet.endField(), u"2027-02-28"_s);
        QVERIFY(!sheet.endField()->isRefused());
        QVERIFY(!sheet.orderWarning()->isHidden());
        QVERIFY(!sheet.frame()->saveButton()->isEnabled());
    }

    void newTourRefusedAndFailed()
    {
        {
            m_server.setReply(u"GET"_s, u"/api/v1/tours/new"_s, standin::Reply{200, R"({"can_create":false})"});
            NewTourSheet sheet(store());
            test::await(sheet.loadOptions());
            QVERIFY(sheet.refusal());
            QCOMPARE(sheet.refusal()->textLabel()->text(), u"You can't create tours in this company. Ask an admin of your company."_s);
            QVERIFY(sheet.frame()->saveButton()->isHidden());
            QCOMPARE(sheet.frame()->cancelButton()->text(), u"Close"_s);
        }
        m_server.clearReplies();
        NewTourSheet sheet(store());
        test::await(sheet.loadOptions());
        sheet.nameField()->setText(u"Europe"_s);
        m_server.setReply(u"POST"_s, u"/api/v1/tours/new"_s, standin::Reply{422, R"({"message":"Name taken."})"});
        test::await(sheet.create());
        QCOMPARE(sheet.frame()->error().value_or(QString()), u"Name taken."_s);
        QCOMPARE(sheet.nameField()->text(), u"Europe"_s);
        QVERIFY(m_server.requests(u"GET"_s, u"/api/v1/tours"_s).isEmpty());
        // An answer that cannot be read: the tour exists, the sheet closes and does not ask again.
        m_server.setReply(u"POST"_s, u"/api/v1/tours/new"_s, standin::Reply{201, R"({"ok":true})"});
        store().setShowNewTour(true);
        test::await(sheet.create());
        QVERIFY(!store().showNewTour());
        QCOMPARE(m_server.requests(u"GET"_s, u"/api/v1/tours"_s).size(), 1);
    }

    // --- Screenshots ----------------------------------------------------------------------

    void screenshots()
    {
        model().setPage(PlanPage::routing);
        for (const QString &mode : {u"light"_s, u"dark"_s}) {
            AppLook::shared().setAppearance(mode);
            QWidget window;
            auto *row = new QHBoxLayout(&window);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(ShellScreens::list(TourSection::plan, store()));
            row->addWidget(ShellScreens::detail(TourSection::plan, store()), 1);
            window.resize(1280, 820);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTest::qWait(50);
            QVERIFY(!test::screenshot(&window, u"plan"_s, u"routing-"_s + mode).isEmpty());
        }
        AppLook::shared().setAppearance(u"light"_s);

        // The two sheets, as the shell and the page present them.
        store().setShowNewTour(true);
        QDialog host;
        auto *column = new QVBoxLayout(&host);
        auto *sheet = new NewTourSheet(store());
        column->addWidget(sheet);
        host.resize(480, 360);
        host.show();
        QVERIFY(QTest::qWaitFor([&] { return sheet->isLoaded(); }, 10000));
        sheet->setEnd(u"2099-01-01"_s);
        QTest::qWait(50);
        QVERIFY(!test::screenshot(&host, u"plan"_s, u"new-tour"_s).isEmpty());
        PlanPlaceSheet place(store(), u"2025-03-06"_s);
        place.show();
        QVERIFY(QTest::qWaitFor([&] { return place.isLoaded(); }, 10000));
        place.queryField()->setText(u"Hamburg"_s);
        QVERIFY(QTest::qWaitFor([&] { return !place.resultRows().isEmpty(); }, 10000));
        QTest::qWait(50);
        QVERIFY(!test::screenshot(&place, u"plan"_s, u"place-sheet"_s).isEmpty());
    }
};

QTEST_MAIN(PlanRoutingFlowTest)
#include "tst_plan_routing_flow.moc"
