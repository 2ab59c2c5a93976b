// The tour lists of the shell: the grouping of the tours home and the switcher, the home's
// cards and empty state, the switcher's height, keyboard and mouse behaviour, the crumb, and
// the store operations that open and leave tours.
#include "ShellTest.h"

#include "app/StoreNavigation.h"
#include "app/TourGroups.h"
#include "design/SidebarLabel.h"
#include "app/views/TourCard.h"
#include "app/views/TourCrumb.h"
#include "app/views/TourRow.h"
#include "app/views/TourSwitcherList.h"
#include "app/views/ToursHomeView.h"
#include "core/API.h"
#include "core/Settings.h"
#include "design/RB.h"
#include "design/RBSymbolView.h"

#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;
using namespace ShellTest;

namespace {

// Reduces tours to their ids in the order given, so that a comparison checks both membership and
// sorting.
QStringList ids(const QList<Tour> &tours)
{
    QStringList out;
    for (const Tour &t : tours)
        out.append(t.id);
    return out;
}

// Start and end are day offsets from today, with 0 as today and -1 as yesterday, so the expected
// groups hold on whatever date the tests run. The tour has no act, which makes its name the
// headline.
Tour tour(const QString &id, int start, int end)
{
    return Tour{id, u"Tour "_s + id, std::nullopt, day(start), day(end)};
}

} // namespace

class TourListsTest : public QObject {
    Q_OBJECT

private:
    standin::Server m_server{u"core"_s};

    // Serves a tour list of the caller's making, with rights and days for each tour.
    void serveTours(const QJsonArray &tours)
    {
        // The list reply comes first, then for each tour its access, its days and today's page,
        // which are the reads that follow once a tour is selected.
        m_server.setReply(u"GET"_s, u"/api/v1/tours"_s, standin::Reply{200, toursBody(tours)});
        for (const QJsonValue &t : tours) {
            const QString base = u"/api/v1/tours/"_s + API::segment(t[u"id"_s].toString());
            m_server.setReply(u"GET"_s, base + u"/access"_s, standin::Reply{200, R"({"perm":"x","admin":false,"pdf":false,"edit":false,"can":{}})"});
            m_server.setReply(u"GET"_s, base + u"/days"_s, standin::Reply{200, R"({"days":[]})"});
            // Of the single days, just today's gets a reply here, and the list of days is empty.
            m_server.setReply(u"GET"_s, base + u"/days/"_s + day(0), standin::Reply{200, QJsonDocument(QJsonObject{{u"date"_s, day(0)}}).toJson()});
        }
    }

    // Deliberately unsorted, with two past and three current or coming tours. "running" stands
    // before "ends-today" although it starts three days later; openTourAndGoHome() needs that to
    // tell list order from start order.
    QJsonArray mixedTours()
    {
        return QJsonArray{tourJson(u"past-old"_s, -40, -30, u"Old"_s),          tourJson(u"running"_s, -2, 3, u"Running"_s, u"The Act"_s),
                          tourJson(u"ahead"_s, 10, 20, u"Ahead"_s),            tourJson(u"past-new"_s, -10, -1, u"Yesterday"_s),
                          tourJson(u"ends-today"_s, -5, 0, u"Ends today"_s)};
    }

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }

    void init()
    {
        resetEverything(m_server);
        m_server.reset();
        // Replies set by serveTours() stay with the shared server until they are removed, so
        // without this a test would see the tours of the one before.
        m_server.clearReplies();
        m_server.clearRequests();
    }

    void grouping_data()
    {
        QTest::addColumn<QList<Tour>>("tours");
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<QStringList>("past");
        QTest::newRow("empty") << QList<Tour>() << QStringList() << QStringList();
        // The last day still counts as current: an end at offset 0 stays in the first group, an
        // end at -1 moves to the past.
        QTest::newRow("ends today is current, ended yesterday is past")
            << QList<Tour>{tour(u"a"_s, -3, 0), tour(u"b"_s, -3, -1)} << QStringList{u"a"_s} << QStringList{u"b"_s};
        QTest::newRow("current by start ascending")
            << QList<Tour>{tour(u"later"_s, 5, 9), tour(u"now"_s, -1, 1), tour(u"soon"_s, 1, 2)}
            << QStringList{u"now"_s, u"soon"_s, u"later"_s} << QStringList();
        QTest::newRow("past by start descending")
            << QList<Tour>{tour(u"old"_s, -90, -80), tour(u"recent"_s, -9, -8), tour(u"middle"_s, -50, -40)}
            << QStringList() << QStringList{u"recent"_s, u"middle"_s, u"old"_s};
        // The sort must be stable and look at the start alone. "x" ends a day after "y" but stays
        // first, so the end date doesn't break the tie.
        QTest::newRow("equal starts keep the list order")
            << QList<Tour>{tour(u"x"_s, 2, 4), tour(u"y"_s, 2, 3), tour(u"p"_s, -9, -5), tour(u"q"_s, -9, -6)}
            << QStringList{u"x"_s, u"y"_s} << QStringList{u"p"_s, u"q"_s};
        QTest::newRow("one past tour only") << QList<Tour>{tour(u"gone"_s, -9, -5)} << QStringList() << QStringList{u"gone"_s};
    }

    void grouping()
    {
        QFETCH(QList<Tour>, tours);
        QFETCH(QStringList, current);
        QFETCH(QStringList, past);
        const QString today = day(0);
        QCOMPARE(ids(TourGroups::current(tours, today)), current);
        QCOMPARE(ids(TourGroups::past(tours, today)), past);

        // The home and the switcher list them the same way.
        AppStore store;
        // The tours are in the store before the views exist, so this checks what the views build
        // at construction; later changes are covered by the tests that set the store afterwards.
        store.setTours(tours);
        ToursHomeView home(store);
        TourSwitcherList switcher(store, std::nullopt);
        QStringList titles;
        QStringList headers;
        // A group without tours has no title in either view, so the expected lists grow only for
        // groups that have some. The home shows its titles in capitals, the switcher doesn't.
        if (!current.isEmpty()) {
            titles << u"CURRENT & UPCOMING"_s;
            headers << u"Current & upcoming"_s;
        }
        if (!past.isEmpty()) {
            titles << u"PAST"_s;
            headers << u"Past"_s;
        }
        QCOMPARE(home.groupTitles(), titles);
        QCOMPARE(switcher.shownHeaders(), headers);
        // Joining the first two groups works for every row: when one group is missing, the index
        // without a group has to give an empty list.
        QCOMPARE(home.groupTourIDs(0) + home.groupTourIDs(1), current + past);
        QCOMPARE(switcher.shownTourIDs(), current + past);
        // The empty state and the tours exclude each other: a title for it exists exactly when the
        // list is empty.
        QCOMPARE(home.emptyTitle().isEmpty(), !tours.isEmpty());
    }

    void homeEmptyState()
    {
        AppStore store;
        ToursHomeView home(store);
        // Loading is switched after the view is built, so the texts must follow the store. While
        // loading there is no hint, since it isn't yet known that there are no tours.
        store.setLoading(true);
        QCOMPARE(home.emptyTitle(), u"Loading…"_s);
        QCOMPARE(home.emptyHint(), QString());
        store.setLoading(false);
        QCOMPARE(home.emptyTitle(), u"No tours yet"_s);
        QCOMPARE(home.emptyHint(), u"Create your first tour on roadbrindle.app."_s);
        QTest::mouseClick(home.newTourButton(), Qt::LeftButton);
        QVERIFY(store.showNewTour());
    }

    void cards()
    {
        AppStore store;
        // One tour with an act and two without. With an act, the act is the headline and the
        // tour's name the subtitle; without one, the name moves up and the subtitle is empty.
        store.setTours({Tour{u"r"_s, u"Winter Run"_s, u"Juniper Vale"_s, day(-1), day(1)},
                        Tour{u"f"_s, u"Festivals"_s, std::nullopt, day(1), day(4)},
                        Tour{u"s"_s, u"Starts today"_s, std::nullopt, day(0), day(2)}});
        ToursHomeView home(store);
        // The cards come in group order, which is not the subject here, so they are looked up by
        // tour id.
        QHash<QString, TourCard *> byID;
        for (TourCard *card : home.cards())
            byID.insert(card->tour().id, card);
        QCOMPARE(byID[u"r"_s]->headline(), u"Juniper Vale"_s);
        QCOMPARE(byID[u"r"_s]->subtitle(), u"Winter Run"_s);
        QVERIFY(byID[u"r"_s]->showsRunning());
        QCOMPARE(byID[u"f"_s]->headline(), u"Festivals"_s);
        QCOMPARE(byID[u"f"_s]->subtitle(), QString());
        QVERIFY(!byID[u"f"_s]->showsRunning()); // starts tomorrow
        // The first day counts as running: the start is offset 0.
        QVERIFY(byID[u"s"_s]->showsRunning());
        QCOMPARE(byID[u"f"_s]->toolTip(), u"Festivals"_s);
    }

    void listHeight_data()
    {
        QTest::addColumn<int>("tours");
        QTest::addColumn<int>("groups");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("height");
        // The minimum grows with the scale: 90 at 1.0, and 90 × 1.15 = 103.5, which becomes 103,
        // at the scale that applies when none is set.
        QTest::newRow("no tours, no scale: the minimum") << 0 << 0 << 1.15 << 103;
        QTest::newRow("one tour") << 1 << 1 << 1.15 << 117;
        // Long lists stop growing at a limit, here 529 at 1.15, instead of taking the height of
        // all ten rows.
        QTest::newRow("ten tours in one group: capped") << 10 << 1 << 1.15 << 529;
        QTest::newRow("two groups of three") << 6 << 2 << 1.0 << 424;
        QTest::newRow("at 1.0 the minimum is 90") << 0 << 0 << 1.0 << 90;
        QTest::newRow("at 1.45") << 2 << 2 << 1.45 << 271;
    }

    void listHeight()
    {
        QFETCH(int, tours);
        QFETCH(int, groups);
        QFETCH(double, scale);
        QFETCH(int, height);
        QCOMPARE(TourSwitcherList::listHeight(tours, groups, scale), height);
    }

    void switcherBehaviour()
    {
        serveTours(mixedTours());
        AppStore store;
        QVERIFY(signIn(store, m_server));
        // The starting point for the keys below: "ahead" is the last of the current tours,
        // directly before the "Past" header.
        store.setSelectedTourID(u"ahead"_s);
        store.setSection(TourSection::crew);
        store.setShowTourSwitcher(true);
        TourSwitcherList switcher(store, store.selectedTourID());
        switcher.show();
        // Current tours by ascending start (-5, -2, 10), then past ones by descending start (-10,
        // -40), unlike the order in which the server listed them.
        QCOMPARE(switcher.shownTourIDs(), (QStringList{u"ends-today"_s, u"running"_s, u"ahead"_s, u"past-new"_s, u"past-old"_s}));
        // Five tours in two groups; 1.15 is the scale in effect, as this test sets none.
        QCOMPARE(switcher.list()->maximumHeight(), TourSwitcherList::listHeight(5, 2, 1.15));
        QCOMPARE(switcher.width(), 345);

        // Arrow keys open each tour and keep the panel open, in the section that shows.
        switcher.list()->setFocus();
        // Down from the last current tour lands on the first past one, so the header between them
        // is passed over. Up takes the same way back.
        QTest::keyClick(switcher.list(), Qt::Key_Down);
        QCOMPARE(store.selectedTourID(), std::optional<QString>(u"past-new"_s));
        QVERIFY(store.showTourSwitcher());
        QCOMPARE(store.section(), TourSection::crew);
        QTest::keyClick(switcher.list(), Qt::Key_Up);
        QCOMPARE(store.selectedTourID(), std::optional<QString>(u"ahead"_s));
        QVERIFY(store.showTourSwitcher());

        // A click on the open tour changes nothing; a click on another opens it and closes.
        store.setAppArea(AppArea::inbox);
        const auto rectOf = [&](int index) {
            // visualItemRect() gives viewport coordinates, which is why the clicks go to the
            // list's viewport and not to the list.
            return switcher.list()->visualItemRect(switcher.list()->item(index));
        };
        int aheadRow = -1;
        int runningRow = -1;
        // The list holds more than tours, so positions can't be taken from the order of the ids.
        // The cast gives null for an item whose widget isn't a TourRow, and such items are
        // skipped.
        for (int i = 0; i < switcher.list()->count(); ++i) {
            auto *row = qobject_cast<TourRow *>(switcher.list()->itemWidget(switcher.list()->item(i)));
            if (row && row->tour().id == u"ahead"_s)
                aheadRow = i;
            if (row && row->tour().id == u"running"_s)
                runningRow = i;
        }
        QTest::mouseClick(switcher.list()->viewport(), Qt::LeftButton, {}, rectOf(aheadRow).center());
        QVERIFY(store.showTourSwitcher());
        QCOMPARE(store.appArea(), std::optional<AppArea>(AppArea::inbox));
        QTest::mouseClick(switcher.list()->viewport(), Qt::LeftButton, {}, rectOf(runningRow).center());
        QCOMPARE(store.selectedTourID(), std::optional<QString>(u"running"_s));
        QVERIFY(!store.showTourSwitcher());
        QVERIFY(!store.appArea()); // switching always leaves the area
        QCOMPARE(store.section(), TourSection::crew);

        // The running tour's row has the dot.
        auto *running = qobject_cast<TourRow *>(switcher.list()->itemWidget(switcher.list()->item(runningRow)));
        QVERIFY(running->showsDot());
        QCOMPARE(running->headline(), u"The Act"_s);

        // Return closes; "New tour…" closes before the sheet opens.
        store.setShowTourSwitcher(true);
        // The tour under the cursor is already open, as arrow keys and clicks switch right away,
        // so Return has just the panel to close.
        QTest::keyClick(switcher.list(), Qt::Key_Return);
        QVERIFY(!store.showTourSwitcher());
        store.setShowTourSwitcher(true);
        QList<std::pair<bool, bool>> order;
        // Records both flags at the moment the signal is sent. Looking at them after the click
        // would show the same end state whichever came first.
        connect(&store, &AppStore::showNewTourChanged, this, [&] { order.append({store.showTourSwitcher(), store.showNewTour()}); });
        QTest::mouseClick(switcher.newTourButton(), Qt::LeftButton);
        // The first entry must be switcher closed, sheet open. value(0) gives a pair of false
        // values if no signal came, so the comparison fails instead of reading past the end of the
        // list.
        QCOMPARE(order.value(0), std::make_pair(false, true));
    }

    void switcherWithoutTours()
    {
        AppStore store;
        TourSwitcherList switcher(store, std::nullopt);
        store.setLoading(true);
        QCOMPARE(switcher.placeholderText(), u"Loading…"_s);
        store.setLoading(false);
        QCOMPARE(switcher.placeholderText(), u"No tours yet"_s);
        // The minimum height for an empty list at the default scale, as in the first row of
        // listHeight_data().
        QCOMPARE(switcher.list()->maximumHeight(), 103);
        QVERIFY(switcher.shownTourIDs().isEmpty());
    }

    void crumb()
    {
        AppStore store;
        TourCrumb crumb(store);
        // The face distinguishes three states without a tour: no tours at all, tours but no
        // selection, and, at the end of this test, a selection that the list doesn't contain.
        QCOMPARE(crumb.faceText(), u"No tours yet"_s);
        store.setTours({Tour{u"r"_s, u"Winter Run"_s, u"Juniper Vale"_s, day(-1), day(1)},
                        Tour{u"p"_s, u"Gone"_s, std::nullopt, day(-9), day(-1)}});
        QCOMPARE(crumb.faceText(), u"Choose a tour"_s);
        store.setSelectedTourID(u"r"_s);
        // The face joins act and name with a space, while the description for screen readers puts
        // a comma between them. A tour without an act gives its name alone.
        QCOMPARE(crumb.faceText(), u"Juniper Vale Winter Run"_s);
        QVERIFY(crumb.showsDot());
        QCOMPARE(crumb.accessibleDescription(), u"Juniper Vale, Winter Run"_s);
        store.setSelectedTourID(u"p"_s);
        QVERIFY(!crumb.showsDot()); // ended yesterday
        QCOMPARE(crumb.accessibleDescription(), u"Gone"_s);
        QCOMPARE(crumb.toolTip(), u"Switch tour (Ctrl+Shift+T)"_s);
        QCOMPARE(crumb.maximumWidth(), 345);
        // The crumb toggles: the first click opens the switcher, the second closes it.
        crumb.click();
        QVERIFY(store.showTourSwitcher());
        crumb.click();
        QVERIFY(!store.showTourSwitcher());
        // A selection that is not in the list shows no tour.
        store.setSelectedTourID(u"elsewhere"_s);
        QCOMPARE(crumb.faceText(), u"Choose a tour"_s);
    }

    void openTourAndGoHome()
    {
        serveTours(mixedTours());
        AppStore store;
        QVERIFY(signIn(store, m_server));
        // The days arrive after signIn() has returned, so the test waits for them before it looks
        // at what the start-up selected.
        QTRY_VERIFY(store.daysLoaded());
        // The start-up chose the first running tour in list order, and today.
        QCOMPARE(store.selectedTourID(), std::optional<QString>(u"running"_s));

        // A future tour: only switched to, no date.
        store.setSection(TourSection::money);
        store.setAppArea(AppArea::company);
        StoreNavigation::openTour(store, u"ahead"_s);
        QCOMPARE(store.selectedTourID(), std::optional<QString>(u"ahead"_s));
        QCOMPARE(store.section(), TourSection::days);
        QVERIFY(!store.appArea());
        // Today lies outside a tour that starts in ten days, so the date from the running tour
        // must be cleared and not carried over.
        QVERIFY(!store.selectedDate());

        // A running tour: today's page.
        StoreNavigation::openTour(store, u"running"_s);
        QCOMPARE(store.selectedTourID(), std::optional<QString>(u"running"_s));
        QCOMPARE(store.selectedDate(), std::optional<QString>(day(0)));

        // A tour that is not listed is still selected.
        StoreNavigation::openTour(store, u"unknown"_s);
        // No dates are known for this id, yet selection and section change as they do for a listed
        // tour.
        QCOMPARE(store.selectedTourID(), std::optional<QString>(u"unknown"_s));
        QCOMPARE(store.section(), TourSection::days);

        // Home: back to the running tour's today; without a tour only the area and switcher close.
        store.setSelectedTourID(u"running"_s);
        store.setSection(TourSection::crew);
        store.setShowTourSwitcher(true);
        StoreNavigation::goHome(store);
        QVERIFY(!store.showTourSwitcher());
        QCOMPARE(store.section(), TourSection::days);
        QCOMPARE(store.selectedDate(), std::optional<QString>(day(0)));

        store.setSelectedTourID(std::nullopt);
        store.setSection(TourSection::crew);
        store.setAppArea(AppArea::inbox);
        store.setShowTourSwitcher(true);
        StoreNavigation::goHome(store);
        QVERIFY(!store.appArea());
        QVERIFY(!store.showTourSwitcher());
        // Without a tour there is no page of days to go to, so the section stays at crew, unlike
        // in the case above.
        QCOMPARE(store.section(), TourSection::crew);
    }

    void sidebarLabel_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("column");
        // The column is 20 times the scale: 20 × 1.15 = 23 for the unset row and 20 × 1.3 = 26.
        QTest::newRow("unset") << 0.0 << 23;
        QTest::newRow("1.0") << 1.0 << 20;
        QTest::newRow("1.3") << 1.3 << 26;
    }

    void sidebarLabel()
    {
        QFETCH(double, scale);
        QFETCH(int, column);
        // Written before the labels are built, so they are measured with this scale. Zero leaves
        // the setting unset.
        if (scale > 0)
            Settings::setValue(u"textScale"_s, scale);
        // Every row's symbol column has the same width, whatever the symbol.
        SidebarLabel narrow(u"Team"_s, u"person.2"_s, false);
        SidebarLabel wide(u"Invoices of a company with a long name"_s, u"doc.plaintext"_s, true);
        QCOMPARE(SidebarLabel::iconColumnWidth(), column);
        QCOMPARE(narrow.symbolView()->sizeHint().width(), column);
        QCOMPARE(wide.symbolView()->sizeHint().width(), column);
        QCOMPARE(narrow.symbolView()->color(), QColor(RB::accent()));
        QCOMPARE(wide.title(), u"Invoices of a company with a long name"_s);
    }

    void switchTourKeepsTheSection()
    {
        AppStore store;
        store.setSelectedTourID(u"a"_s);
        store.setSection(TourSection::files);
        store.setAppArea(AppArea::company);
        StoreNavigation::switchTour(store, u"a"_s);
        QVERIFY(!store.appArea()); // even for the open tour
        // The spy is attached after the first switch, so it counts just the repeated one:
        // selecting the tour that is already open sends no change.
        QSignalSpy changed(&store, &AppStore::selectedTourIDChanged);
        StoreNavigation::switchTour(store, u"a"_s);
        QCOMPARE(changed.count(), 0);
        StoreNavigation::switchTour(store, u"b"_s);
        QCOMPARE(store.selectedTourID(), std::optional<QString>(u"b"_s));
        QCOMPARE(store.section(), TourSection::files);
        // Switching also stores the tour's id in the settings under "lastTour", even though this
        // store has no tour list.
        QCOMPARE(Settings::value(u"lastTour"_s).toString(), u"b"_s);
    }
};

QTEST_MAIN(TourListsTest)
#include "tst_tourlists.moc"
