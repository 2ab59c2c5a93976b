// The tour navigation: which tabs and items a user sees for the rights in the open tour,
// what choosing an item writes, the position read back from that state, and the numbering
// of the "Go" menu's tab commands.
#include "ShellTest.h"

#include "app/NavItem.h"
#include "app/NavPosition.h"
#include "app/SectionCommands.h"
#include "app/StoreNavigation.h"
#include "app/ToursCommands.h"
#include "app/views/TopTabBar.h"
#include "company/CompanySection.h"
#include "core/Desktop.h"
#include "design/RBSymbol.h"
#include "crew/CrewModel.h"
#include "guests/GuestsChoices.h"
#include "merch/MerchModel.h"
#include "money/MoneyModel.h"
#include "plan/PlanModel.h"
#include "plan/PlanPage.h"
#include "travel/TravelKind.h"
#include "travel/TravelModel.h"

#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QMenu>

using namespace Qt::StringLiterals;
using namespace ShellTest;

namespace {

// Raw values make a failed QCOMPARE print readable words instead of enum numbers.
QStringList names(const QList<NavTab> &tabs)
{
    QStringList out;
    for (const NavTab tab : tabs)
        out.append(tab.rawValue());
    return out;
}

// The same for items; the order is kept, so a comparison also checks the order in which they are
// shown.
QStringList names(const QList<NavItem> &items)
{
    QStringList out;
    for (const NavItem item : items)
        out.append(item.rawValue());
    return out;
}

// Each case's raw value read back through fromRawValue, in allCases order; an empty entry
// where one does not read back as itself.
template <typename Set>
QStringList words()
{
    // A case that fails to read back still takes up its place, so the lists stay aligned and the
    // failure points at the right case.
    QStringList out;
    for (const Set value : Set::allCases()) {
        const std::optional<Set> back = Set::fromRawValue(value.rawValue());
        out.append(back && *back == value ? value.rawValue() : QString());
    }
    return out;
}

// Walks allCases() in the same order as words(), so both lists match index by index. It needs a
// title() on the set; rows for sets compared by raw value alone pass words() twice instead.
template <typename Set>
QStringList titles()
{
    QStringList out;
    for (const Set value : Set::allCases())
        out.append(value.title());
    return out;
}

} // namespace

// Runs against one signed-in AppStore with the tour "t-spring" open. Choosing a NavItem or NavTab
// writes the section to the store and a selection to one of the shared models;
// NavPosition::current() works the other way and derives tab and item from that state. The store
// and the models live for the whole run, so init() brings them back to a known state before each
// test and each data row.
class NavigationTest : public QObject {
    Q_OBJECT

private:
    standin::Server m_server{u"core"_s};
    // A pointer, because the store may only be built once the server is running and the settings
    // have been reset.
    std::unique_ptr<AppStore> m_store;
    QList<QUrl> m_opened;

    // Valid only after initTestCase() has made the store.
    AppStore &store() { return *m_store; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        Desktop::setHookForTesting([this](const QUrl &url, bool) { m_opened.append(url); });
        // The order matters: the settings are reset before the store is built, the store signs in
        // next, and only then can a tour be opened. If one of these checks fails, Qt Test runs
        // none of the test functions.
        resetEverything(m_server);
        m_store = std::make_unique<AppStore>();
        QVERIFY(signIn(store(), m_server));
        QVERIFY(openTour(store(), u"t-spring"_s));
    }

    void init()
    {
        m_opened.clear();
        // The models are reached through shared() and outlive each test, so a selection left
        // behind would show up in the next position read back.
        CrewModel::shared().reset();
        TravelModel::shared().reset();
        PlanModel::shared().reset();
        MerchModel::shared().reset();
        MoneyModel::shared().reset();
        // Some tests select another tour or none. Reopening only in that case spares the other
        // tests a reload.
        if (store().selectedTourID() != u"t-spring"_s)
            QVERIFY(openTour(store(), u"t-spring"_s));
        // An open area hides the position in the tour, so it is left before the starting section
        // is set. The rights are not set here; what an earlier test passed to setAccess() can
        // still be in place.
        store().setAppArea(std::nullopt);
        store().setSection(TourSection::days);
    }

    // --- Rights ----------------------------------------------------------------------------

    void visibility_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<QStringList>("tabs");
        // Only the tabs that matter to a row are listed; the items of the other tabs go unchecked
        // there.
        QTest::addColumn<QString>("items"); // "tab:item,item;tab:…" for the tabs listed

        // The tabs are the same as with nothing granted: the optional ones stay away until the
        // rights are known.
        QTest::newRow("access not loaded") << false << QStringList()
            << QStringList{u"day"_s, u"routing"_s, u"travel"_s, u"guests"_s, u"crew"_s, u"files"_s}
            << u"routing:plan;crew:people,messages,visas;files:files;travel:flights,trains,drives,transfers,hotels,bunks,gear"_s;
        QTest::newRow("nothing granted") << true << QStringList()
            << QStringList{u"day"_s, u"routing"_s, u"travel"_s, u"guests"_s, u"crew"_s, u"files"_s}
            << u"routing:plan;crew:people,messages,visas"_s;
        // Editing opens merch, money and the tour settings, but not the items that need an admin:
        // groups, required, merchAccess and moneyAccess.
        QTest::newRow("edit without admin") << true << QStringList{u"edit"_s}
            << QStringList{u"day"_s, u"routing"_s, u"travel"_s, u"guests"_s, u"crew"_s, u"files"_s, u"merch"_s, u"money"_s, u"tour"_s}
            << u"routing:plan,advancing;crew:people,messages,visas;files:files,contracts;merch:merchOverview,merchItems;money:settlements,budget,invoices;tour:tourSettings"_s;
        // With both rights each tab appears, along with the four admin items that "edit" alone
        // does not give.
        QTest::newRow("admin and edit: everything") << true << QStringList{u"admin"_s, u"edit"_s}
            << QStringList{u"day"_s, u"routing"_s, u"travel"_s, u"guests"_s, u"crew"_s, u"files"_s, u"merch"_s, u"money"_s, u"tour"_s}
            << u"crew:people,messages,visas,groups,required;merch:merchOverview,merchItems,merchAccess;money:settlements,budget,invoices,moneyAccess;files:files,contracts"_s;
        // Being an admin does not include money, so that tab is missing. Contracts is still listed
        // under files, where it opens the web page, as webItems() checks.
        QTest::newRow("admin without money") << true << QStringList{u"admin"_s, u"merch"_s}
            << QStringList{u"day"_s, u"routing"_s, u"travel"_s, u"guests"_s, u"crew"_s, u"files"_s, u"merch"_s, u"tour"_s}
            << u"files:files,contracts;merch:merchOverview,merchItems,merchAccess;tour:tourSettings"_s;
        // The money right brings its own tab and contracts, but neither the tour tab nor
        // moneyAccess.
        QTest::newRow("money right alone") << true << QStringList{u"money"_s}
            << QStringList{u"day"_s, u"routing"_s, u"travel"_s, u"guests"_s, u"crew"_s, u"files"_s, u"money"_s}
            << u"files:files,contracts;money:settlements,budget,invoices"_s;
        // Advancing appears as an item of the routing tab, while the tour settings get a tab of
        // their own.
        QTest::newRow("schedule and advancing") << true << QStringList{u"schedule"_s, u"advancing"_s}
            << QStringList{u"day"_s, u"routing"_s, u"travel"_s, u"guests"_s, u"crew"_s, u"files"_s, u"tour"_s}
            << u"routing:plan,advancing;tour:tourSettings"_s;
        // The text "merch=false" is no real area; visibility() turns it into an entry for merch
        // whose value is false.
        QTest::newRow("a right set to false is not granted") << true << QStringList{u"merch=false"_s}
            << QStringList{u"day"_s, u"routing"_s, u"travel"_s, u"guests"_s, u"crew"_s, u"files"_s}
            << u"files:files"_s;
    }

    void visibility()
    {
        QFETCH(bool, loaded);
        QFETCH(QStringList, granted);
        QFETCH(QStringList, tabs);
        QFETCH(QString, items);
        if (loaded) {
            TourAccess a = access(granted);
            // access() has taken the marker over as an area name. It is swapped for a merch entry
            // set to false, which must count the same as no entry at all.
            if (a.areas.remove(u"merch=false"_s))
                a.areas.insert(u"merch"_s, false);
            store().setAccess(a);
        } else {
            // No access at all is a different state from an access with nothing granted, and it
            // has a row of its own.
            store().setAccess(std::nullopt);
        }
        QCOMPARE(names(StoreNavigation::visibleTabs(store())), tabs);
        for (const QString &entry : items.split(u';')) {
            // For "crew:people,messages,visas" the part before the colon is the tab "crew", and
            // the rest splits into three item names.
            const QString tab = entry.section(u':', 0, 0);
            // The tab name is used without a check, so a row may only name existing tabs. A tab
            // without items cannot be written as "merch:", because splitting an empty text gives
            // one empty entry and not an empty list.
            QCOMPARE(names(NavTab::fromRawValue(tab)->visibleItems(store())), entry.section(u':', 1).split(u','));
        }
    }

    // --- The words of the sets the shell keeps and sends -------------------------------------

    // Each set's raw values are stored in the settings and sent to the service, and its titles
    // are what the tab bars and menus show: every case has its own, and each reads back as itself.
    void wordsReadBack_data()
    {
        // The actual lists are worked out while the rows are built; the test function only
        // compares them.
        QTest::addColumn<QStringList>("raw");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("expectedRaw");
        QTest::addColumn<QStringList>("expectedTitles");
        // The order in these lists counts too: it is the order of allCases().
        QTest::newRow("tabs") << words<NavTab>() << titles<NavTab>()
                              << u"day routing travel guests crew files merch money tour"_s.split(u' ')
                              << QStringList{u"Day"_s, u"Routing"_s, u"Travel"_s, u"Guests"_s, u"Crew"_s,
                                             u"Files"_s, u"Merch"_s, u"Money"_s, u"Tour settings"_s};
        QTest::newRow("sections") << words<TourSection>() << titles<TourSection>()
                                  << u"days crew travel messages guests advance merch money files plan"_s.split(u' ')
                                  << QStringList{u"Days"_s, u"Crew"_s, u"Travel & Hotels"_s, u"Messages"_s,
                                                 u"Guest list"_s, u"Advancing"_s, u"Merch"_s, u"Money"_s,
                                                 u"Files"_s, u"Routing & tour"_s};
        // Areas are compared by raw value only, so the same list stands in for the titles.
        QTest::newRow("areas") << words<AppArea>() << words<AppArea>() << u"inbox company"_s.split(u' ')
                               << u"inbox company"_s.split(u' ');
        // The item titles are compared with themselves, so this row checks only that they differ
        // and that none is empty. Some of the exact texts are checked in itemTitlesAndSymbols().
        QStringList itemTitles = titles<NavItem>();
        // The text is joined from three literals before it is split, so the space at the end of a
        // piece is needed. Without it "guests" and "people" would become one word.
        QTest::newRow("items") << words<NavItem>() << itemTitles
                               << u"day plan advancing flights trains drives transfers hotels bunks gear guests "
                                  u"people messages visas groups required files contracts merchOverview merchItems "
                                  u"merchAccess settlements budget invoices moneyAccess tourSettings"_s.split(u' ')
                               << itemTitles;
        QTest::newRow("plan pages") << words<PlanPage>() << titles<PlanPage>()
                                    << u"routing tour tourbook bunks gear imports ai designer"_s.split(u' ')
                                    << QStringList{u"Routing"_s, u"Tour & settings"_s, u"Tourbook & PDFs"_s,
                                                   u"Bunk plan"_s, u"Gear & carnet"_s, u"Import"_s, u"AI import"_s,
                                                   u"Day Sheet Designer"_s};
        QTest::newRow("company") << words<CompanySection>() << titles<CompanySection>()
                                 << u"settings team artists dayTypes invoices"_s.split(u' ')
                                 << QStringList{u"Settings"_s, u"Team"_s, u"Artists"_s, u"Day types"_s, u"Invoices"_s};
        QTest::newRow("travel kinds") << words<TravelKind>() << words<TravelKind>()
                                      << u"all flights trains drives transfers hotels"_s.split(u' ')
                                      << u"all flights trains drives transfers hotels"_s.split(u' ');
        QTest::newRow("guest filters") << words<GuestsFilter>() << words<GuestsFilter>()
                                       << u"all pending approved arrived declined"_s.split(u' ')
                                       << u"all pending approved arrived declined"_s.split(u' ');
    }

    void wordsReadBack()
    {
        QFETCH(QStringList, raw);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, expectedRaw);
        QFETCH(QStringList, expectedTitles);
        // A value that did not read back is an empty entry in the raw list and fails here.
        QCOMPARE(raw, expectedRaw);
        QCOMPARE(titles, expectedTitles);
        // A set drops duplicates, so its size falls below the list's as soon as two cases share a
        // word.
        QCOMPARE(QSet<QString>(raw.begin(), raw.end()).size(), raw.size());
        // Titles must differ as well, or two entries of a menu could not be told apart.
        QCOMPARE(QSet<QString>(titles.begin(), titles.end()).size(), titles.size());
        QVERIFY(!titles.contains(QString()));
    }

    void itemTitlesAndSymbols()
    {
        // The wrapping turns the plain enum value into a NavItem, which has the methods.
        QCOMPARE(NavItem(NavItem::day).title(), u"Day"_s);
        QCOMPARE(NavItem(NavItem::gear).title(), u"Gear & carnet"_s);
        QCOMPARE(NavItem(NavItem::tourSettings).title(), u"Tour settings"_s);
        QCOMPARE(NavItem(NavItem::day).icon(), u"calendar"_s);
        QCOMPARE(NavItem(NavItem::tourSettings).icon(), u"slider.horizontal.3"_s);
        // Every symbol the tab bars, the items and the company's sections draw is one there is.
        for (const NavItem item : NavItem::allCases())
            QVERIFY2(RBSymbol::resolves(item.icon()), qPrintable(item.rawValue()));
        // The raw value is passed as the message, so a failure names the case whose symbol is
        // missing.
        for (const NavTab tab : NavTab::allCases())
            QVERIFY2(RBSymbol::resolves(TopTabBar::symbol(tab)), qPrintable(tab.rawValue()));
        for (const CompanySection section : CompanySection::allCases())
            QVERIFY2(RBSymbol::resolves(section.symbol()), qPrintable(section.rawValue()));
        QCOMPARE(TopTabBar::symbol(NavTab::day), u"calendar"_s);
        QCOMPARE(TopTabBar::symbol(NavTab::files), u"folder"_s);
        QCOMPARE(TopTabBar::symbol(NavTab::tour), u"slider.horizontal.3"_s);
        // Reading is case-sensitive: "day" is a raw value, "Day" is only a title.
        QVERIFY(!NavItem::fromRawValue(u"Day"_s));
        // An empty text, such as a setting never written, gives no section instead of a first or
        // default one.
        QVERIFY(!TourSection::fromRawValue(QString()));
    }

    // --- Choosing items and reading the position back -------------------------------------

    void roundTrip_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("section");
        // The rows come from allCases(), so a new item gets its row without an edit here. The
        // section expected for it comes from the switch below and may need a line of its own.
        for (const NavItem item : NavItem::allCases()) {
            // Such an item opens a page in the browser and leaves the section alone, so there is
            // nothing to read back. webItems() covers that side.
            if (item.opensWeb())
                continue;
            QString section;
            switch (item.tab()) {
            case NavTab::day: section = u"days"_s; break;
            // A tab does not stand for one section: routing uses "advance" for advancing and
            // "plan" for its other item.
            case NavTab::routing: section = item == NavItem::advancing ? u"advance"_s : u"plan"_s; break;
            // Bunks and gear are shown under travel, but they are pages of the plan section.
            case NavTab::travel: section = (item == NavItem::bunks || item == NavItem::gear) ? u"plan"_s : u"travel"_s; break;
            case NavTab::guests: section = u"guests"_s; break;
            case NavTab::crew: section = item == NavItem::messages ? u"messages"_s : u"crew"_s; break;
            // Contracts sits under files, but with the money right it is shown by the money
            // section.
            case NavTab::files: section = item == NavItem::contracts ? u"money"_s : u"files"_s; break;
            case NavTab::merch: section = u"merch"_s; break;
            case NavTab::money: section = u"money"_s; break;
            case NavTab::tour: section = u"plan"_s; break;
            }
            QTest::newRow(qPrintable(item.rawValue())) << item.rawValue() << section;
        }
    }

    void roundTrip()
    {
        QFETCH(QString, item);
        QFETCH(QString, section);
        // These two rights make all items visible, so no row depends on a missing right.
        store().setAccess(access({u"admin"_s, u"edit"_s}));
        // Starting inside the inbox shows that choosing an item also leaves the area.
        store().setAppArea(AppArea::inbox);
        const NavItem navItem = *NavItem::fromRawValue(item);
        navItem.go(store());
        QCOMPARE(store().section().rawValue(), section);
        QVERIFY(!store().appArea());
        // The section alone would not be enough to go back from: "plan" serves the routing, travel
        // and tour tabs, and the page chosen in PlanModel decides between them.
        const std::optional<NavPosition> position = NavPosition::current(store());
        QVERIFY(position);
        QCOMPARE(position->tab.rawValue(), navItem.tab().rawValue());
        QVERIFY(position->item);
        QCOMPARE(position->item->rawValue(), item);
        // None of these items may open the browser on the way.
        QVERIFY(m_opened.isEmpty());
        // From inside the tour, going there again is one announcement: the section's, not
        // also one for leaving an area that does not show.
        QSignalSpy announced(&store(), &AppStore::changed);
        // Both spies are made after the first go(), so they count only what the second one
        // announces.
        QSignalSpy areas(&store(), &AppStore::appAreaChanged);
        navItem.go(store());
        QCOMPARE(store().section().rawValue(), section);
        QCOMPARE(areas.count(), 0);
        QCOMPARE(announced.count(), 1);
    }

    // Only the path is given here, because the server's port differs from its fixed host. The
    // tour's identifier is part of each path.
    void webItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<QString>("path");
        QTest::newRow("visas") << u"visas"_s << QStringList{u"admin"_s} << u"/t/t-spring/visas"_s;
        QTest::newRow("required fields") << u"required"_s << QStringList{u"admin"_s} << u"/t/t-spring/people/requirements"_s;
        // Without the money right contracts leads to the web page; with it, the same item opens
        // the money section, as in roundTrip().
        QTest::newRow("contracts without the money right") << u"contracts"_s << QStringList{u"admin"_s} << u"/t/t-spring/papers"_s;
    }

    void webItems()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, granted);
        QFETCH(QString, path);
        store().setAccess(access(granted));
        // Section and selection are set to values that none of these items would write, so any
        // change to them would be noticed.
        store().setSection(TourSection::guests);
        MoneyModel::shared().setSelection(u"budget"_s);
        QSignalSpy announced(&store(), &AppStore::changed);
        NavItem::fromRawValue(item)->go(store());
        // Exactly one address has to be opened, already by the time go() returns.
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first().path(), path);
        QCOMPARE(m_opened.first().host(), u"127.0.0.1"_s);
        QCOMPARE(store().section(), TourSection::guests); // section and selections stay
        QCOMPARE(MoneyModel::shared().selection(), std::optional<QString>(u"budget"_s));
        QVERIFY(announced.count() >= 1); // the tab bars redraw all the same
    }

    void webPathEncodesTheTour()
    {
        // A tour identifier with "/", " " and "?" stays one path segment of the web address.
        QVERIFY(openTour(store(), u"fall/leg 2?"_s));
        store().setAccess(access({u"admin"_s}));
        NavItem(NavItem::visas).go(store());
        QCOMPARE(m_opened.size(), 1);
        // path() decodes by default and would hide the difference, so the encoded form is
        // compared: "/" becomes %2F, the space %20 and "?" %3F.
        QCOMPARE(m_opened.first().path(QUrl::FullyEncoded), u"/t/fall%2Fleg%202%3F/visas"_s);
        // A bare "?" would end the path and turn "/visas" into the query.
        QVERIFY(m_opened.first().query().isEmpty());
    }

    void nothingWithoutATour()
    {
        store().setSelectedTourID(std::nullopt);
        store().setSection(TourSection::guests);
        // Full rights are given so that the missing tour is the only reason for nothing to happen.
        store().setAccess(access({u"admin"_s, u"edit"_s}));
        // This includes the web items, whose address could not be built without a tour's
        // identifier.
        for (const NavItem item : NavItem::allCases())
            item.go(store());
        QCOMPARE(store().section(), TourSection::guests);
        QVERIFY(m_opened.isEmpty());
        QVERIFY(!PlanModel::shared().page());
        QVERIFY(!MoneyModel::shared().selection());
        QVERIFY(!NavPosition::current(store()));

        // The travel tab needs no tour.
        TravelModel::shared().setKind(TravelKind::hotels);
        // An area and a narrower kind are set first, so the checks below can see both being
        // changed.
        store().setAppArea(AppArea::company);
        NavTab(NavTab::travel).go(store());
        QCOMPARE(TravelModel::shared().kind(), TravelKind::all);
        QVERIFY(!store().appArea());
        QCOMPARE(store().section(), TourSection::travel);
    }

    void tabOpensItsFirstVisibleItem()
    {
        store().setAccess(access({u"money"_s}));
        // The first visible item of this tab is "files", although the money right also shows
        // contracts.
        NavTab(NavTab::files).go(store());
        QCOMPARE(store().section(), TourSection::files);
        NavTab(NavTab::money).go(store());
        // The first item is settlements, which the money model knows as "overview".
        QCOMPARE(MoneyModel::shared().selection(), std::optional<QString>(u"overview"_s));
        // A tab without visible items does nothing.
        store().setSection(TourSection::guests);
        // The money right does not show merch, so the tab has no item to open and the section
        // stays as it was.
        NavTab(NavTab::merch).go(store());
        QCOMPARE(store().section(), TourSection::guests);
        // The travel tab shows all travel and drops the selected entry with the kind.
        TravelModel::shared().setKind(TravelKind::flights);
        TravelModel::shared().setSelection(u"f:1"_s);
        NavTab(NavTab::travel).go(store());
        QCOMPARE(TravelModel::shared().kind(), TravelKind::all);
        QVERIFY(!TravelModel::shared().selection());
        // All travel belongs to no single item such as flights or hotels, so the position has a
        // tab but no item.
        QCOMPARE(NavPosition::current(store()), (NavPosition{NavTab::travel, std::nullopt}));
    }

    void peopleKeepsAMembersPage()
    {
        store().setAccess(access({u"admin"_s}));
        // A member's page counts as part of people, so choosing people again must not close it.
        CrewModel::shared().setSelection(CrewSelection::forMember(u"m-1"_s));
        NavItem(NavItem::people).go(store());
        QCOMPARE(CrewModel::shared().selection(), std::optional(CrewSelection::forMember(u"m-1"_s)));

        NavItem(NavItem::groups).go(store());
        QCOMPARE(CrewModel::shared().selection(), std::optional(CrewSelection(CrewSelection::groups)));
        // The selection is written to both fields, so the tests check them together.
        QCOMPARE(CrewModel::shared().pendingSelection(), std::optional(CrewSelection(CrewSelection::groups)));
        NavItem(NavItem::people).go(store());
        // Groups is an item of its own and not a page within people, so it is dropped. People
        // without a member is stored as no selection.
        QVERIFY(!CrewModel::shared().selection());
        QVERIFY(!CrewModel::shared().pendingSelection());
    }

    void merchItemsOpensTheFirstItemOrTheStock()
    {
        store().setAccess(access({u"merch"_s}));
        NavItem(NavItem::merchItems).go(store());
        // init() has reset the model, so no items are loaded yet and the stock page is opened.
        QCOMPARE(MerchModel::shared().selection(), std::optional(MerchSelection(MerchSelection::stock)));
        // An answer that holds no items is treated like one that has not arrived.
        MerchModel::shared().setItems(MerchItemsResponse{});
        NavItem(NavItem::merchItems).go(store());
        QCOMPARE(MerchModel::shared().selection(), std::optional(MerchSelection(MerchSelection::stock)));
        MerchModel::shared().setItems(MerchItemsResponse{{MerchItem{u"shirt"_s}, MerchItem{u"cap"_s}}});
        NavItem(NavItem::merchItems).go(store());
        // With a shirt and a cap loaded, in that order, the shirt is the one opened.
        QCOMPARE(MerchModel::shared().selection(), std::optional(MerchSelection::forItem(u"shirt"_s)));
        QCOMPARE(MerchModel::shared().pendingSelection(), std::optional(MerchSelection::forItem(u"shirt"_s)));
    }

    void tourSettingsKeepsItsPages_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // An empty text gives no page, as if the plan section had not been visited yet.
        QTest::newRow("none") << QString() << u"tour"_s;
        QTest::newRow("routing") << u"routing"_s << u"tour"_s;
        // Bunks and routing belong to other tabs, so staying on them would show the wrong tab. The
        // tour book and the designer have no item of their own and are kept under the tour
        // settings.
        QTest::newRow("bunks") << u"bunks"_s << u"tour"_s;
        QTest::newRow("tour book stays") << u"tourbook"_s << u"tourbook"_s;
        QTest::newRow("designer stays") << u"designer"_s << u"designer"_s;
    }

    void tourSettingsKeepsItsPages()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        store().setAccess(access({u"schedule"_s}));
        // The page is set before go(), because go() decides by the page it finds.
        PlanModel::shared().setPage(PlanPage::fromRawValue(before));
        NavItem(NavItem::tourSettings).go(store());
        // In each row a page must be set afterwards, so the optional is read without a check.
        QCOMPARE(PlanModel::shared().page()->rawValue(), after);
        QCOMPARE(store().section(), TourSection::plan);
    }

    void positionOfMoneyAndMerch_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("item");
        QTest::newRow("money none") << u"money"_s << u"<none>"_s << u"money"_s << u"settlements"_s;
        // Contracts is the case in which the money section is shown under another tab.
        QTest::newRow("papers") << u"money"_s << u"papers"_s << u"files"_s << u"contracts"_s;
        QTest::newRow("money access") << u"money"_s << u"access"_s << u"money"_s << u"moneyAccess"_s;
        QTest::newRow("crew fees") << u"money"_s << u"crew"_s << u"money"_s << u"budget"_s;
        QTest::newRow("receipts") << u"money"_s << u"receipts"_s << u"money"_s << u"budget"_s;
        // What comes before the colon decides, not the number: any "inv:" entry belongs to
        // invoices if it is read like this one.
        QTest::newRow("an invoice") << u"money"_s << u"inv:42"_s << u"money"_s << u"invoices"_s;
        QTest::newRow("a show") << u"money"_s << u"show:2025-03-02|a1"_s << u"money"_s << u"settlements"_s;
        // The comparison is case-sensitive. "Budget" is not "budget", so it falls back to
        // settlements, the same as no selection.
        QTest::newRow("not an exact text") << u"money"_s << u"Budget"_s << u"money"_s << u"settlements"_s;
        QTest::newRow("merch none") << u"merch"_s << u"<none>"_s << u"merch"_s << u"merchOverview"_s;
        // An order has no item of its own and is shown under the overview.
        QTest::newRow("merch order") << u"merch"_s << u"order"_s << u"merch"_s << u"merchOverview"_s;
        QTest::newRow("merch item") << u"merch"_s << u"item"_s << u"merch"_s << u"merchItems"_s;
        QTest::newRow("merch access") << u"merch"_s << u"access"_s << u"merch"_s << u"merchAccess"_s;
        QTest::newRow("plan none") << u"plan"_s << u"<none>"_s << u"routing"_s << u"plan"_s;
        QTest::newRow("plan bunks") << u"plan"_s << u"bunks"_s << u"travel"_s << u"bunks"_s;
        // Imports has no item either, so it is found under the tour settings, while bunks above
        // leads to the travel tab.
        QTest::newRow("plan imports") << u"plan"_s << u"imports"_s << u"tour"_s << u"tourSettings"_s;
    }

    void positionOfMoneyAndMerch()
    {
        QFETCH(QString, section);
        QFETCH(QString, selection);
        QFETCH(QString, tab);
        QFETCH(QString, item);
        const bool none = selection == u"<none>"_s;
        if (section == u"money"_s) {
            MoneyModel::shared().setSelection(none ? std::nullopt : std::optional(selection));
        } else if (section == u"merch"_s) {
            std::optional<MerchSelection> s;
            if (selection == u"order"_s)
                s = MerchSelection::forOrder(u"o1"_s);
            else if (selection == u"item"_s)
                s = MerchSelection::forItem(u"i1"_s);
            else if (selection == u"access"_s)
                s = MerchSelection(MerchSelection::access);
            MerchModel::shared().setSelection(s);
        } else {
            PlanModel::shared().setPage(none ? std::nullopt : PlanPage::fromRawValue(selection));
        }
        // The section decides which model is asked for the selection, so both have to be in place
        // before the position is read.
        store().setSection(*TourSection::fromRawValue(section));
        const auto position = NavPosition::current(store());
        QVERIFY(position);
        QCOMPARE(position->tab.rawValue(), tab);
        // Each row expects an item, so it is read without a check; a position on all travel, which
        // has none, does not belong in this table.
        QCOMPARE(position->item->rawValue(), item);
    }

    void noPositionInsideAnArea()
    {
        store().setSection(TourSection::crew);
        // The section is still crew underneath; the open area alone takes the position away.
        store().setAppArea(AppArea::company);
        QVERIFY(!NavPosition::current(store()));
        store().setAppArea(AppArea::inbox);
        QVERIFY(!NavPosition::current(store()));
    }

    // --- The "Go" and "Tours" menus --------------------------------------------------------

    void goMenuNumbering_data()
    {
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<QStringList>("titles");
        // Titles and shortcuts match by index: the first title goes with the first shortcut.
        QTest::addColumn<QStringList>("shortcuts");
        QTest::newRow("all nine tabs") << QStringList{u"admin"_s, u"edit"_s}
            << QStringList{u"Day"_s, u"Routing"_s, u"Travel"_s, u"Guests"_s, u"Crew"_s, u"Files"_s, u"Merch"_s, u"Money"_s, u"Tour settings"_s}
            << QStringList{u"Ctrl+1"_s, u"Ctrl+2"_s, u"Ctrl+3"_s, u"Ctrl+4"_s, u"Ctrl+5"_s, u"Ctrl+6"_s, u"Ctrl+7"_s, u"Ctrl+8"_s, u"Ctrl+9"_s};
        // The numbers count the visible tabs, not the fixed places. Money is the eighth tab when
        // all nine show, but the seventh here, so it gets Ctrl+7 and the tour settings Ctrl+8.
        QTest::newRow("merch hidden: money moves up") << QStringList{u"admin"_s, u"money"_s}
            << QStringList{u"Day"_s, u"Routing"_s, u"Travel"_s, u"Guests"_s, u"Crew"_s, u"Files"_s, u"Money"_s, u"Tour settings"_s}
            << QStringList{u"Ctrl+1"_s, u"Ctrl+2"_s, u"Ctrl+3"_s, u"Ctrl+4"_s, u"Ctrl+5"_s, u"Ctrl+6"_s, u"Ctrl+7"_s, u"Ctrl+8"_s};
        QTest::newRow("no rights") << QStringList()
            << QStringList{u"Day"_s, u"Routing"_s, u"Travel"_s, u"Guests"_s, u"Crew"_s, u"Files"_s}
            << QStringList{u"Ctrl+1"_s, u"Ctrl+2"_s, u"Ctrl+3"_s, u"Ctrl+4"_s, u"Ctrl+5"_s, u"Ctrl+6"_s};
    }

    void goMenuNumbering()
    {
        QFETCH(QStringList, granted);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, shortcuts);
        QMenu menu;
        // The commands are built before the rights change, so the test also shows that an existing
        // menu renumbers itself.
        SectionCommands commands(store(), &menu);
        store().setAccess(access(granted));
        QStringList shownTitles;
        QStringList shownShortcuts;
        for (QAction *action : commands.visibleTabActions()) {
            shownTitles.append(action->text());
            // The portable form reads "Ctrl+1" on each platform; the native form on macOS would
            // show the Command sign instead.
            shownShortcuts.append(action->shortcut().toString(QKeySequence::PortableText));
            QVERIFY(action->isEnabled());
        }
        QCOMPARE(shownTitles, titles);
        QCOMPARE(shownShortcuts, shortcuts);
        // Ctrl+0 belongs to the inbox, never to a tab.
        QCOMPARE(commands.inboxAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    }

    void goMenuCommandsFollowTheStore()
    {
        QMenu menu;
        SectionCommands commands(store(), &menu);
        store().setAccess(access({u"admin"_s}));
        // Actions are triggered directly, so no menu has to be opened on the screen.
        commands.tabAction(NavTab::crew)->trigger();
        QCOMPARE(store().section(), TourSection::crew);

        // The inbox and company commands leave the tour as it is; a tab afterwards returns to it.
        commands.inboxAction()->trigger();
        QCOMPARE(store().appArea(), std::optional<AppArea>(AppArea::inbox));
        QCOMPARE(store().selectedTourID(), std::optional<QString>(u"t-spring"_s));
        // One area replaces the other without returning to the tour in between.
        commands.companyAction()->trigger();
        QCOMPARE(store().appArea(), std::optional<AppArea>(AppArea::company));
        commands.tabAction(NavTab::guests)->trigger();
        QVERIFY(!store().appArea());
        QCOMPARE(store().section(), TourSection::guests);

        commands.switchTourAction()->trigger();
        QVERIFY(store().showTourSwitcher());
        // The store is shared and init() does not touch this flag, so the test puts it back
        // itself.
        store().setShowTourSwitcher(false);

        // Signed in without a tour: the tab commands are listed but disabled.
        store().setSelectedTourID(std::nullopt);
        // Checked first, because the loop below would pass on an empty list without looking at
        // anything.
        QVERIFY(!commands.visibleTabActions().isEmpty());
        for (QAction *action : commands.visibleTabActions())
            QVERIFY(!action->isEnabled());
        // Switching tours and the inbox need only a signed-in user, so they stay available and
        // offer a way on.
        QVERIFY(commands.switchTourAction()->isEnabled());
        QVERIFY(commands.inboxAction()->isEnabled());
    }

    void menusWhileSignedOut()
    {
        resetEverything(m_server);
        // The shared store was signed in by initTestCase(), so a second one is made here that has
        // no user.
        AppStore signedOut;
        QMenu go;
        QMenu tours;
        SectionCommands commands(signedOut, &go);
        ToursCommands toursCommands(signedOut, &tours);
        // Goes through the whole menu, so a command added later is checked too. Separators are
        // skipped because they are not commands.
        for (QAction *action : go.actions()) {
            if (!action->isSeparator())
                QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
        }
        QVERIFY(!toursCommands.goToTodayAction()->isEnabled());
        QVERIFY(!toursCommands.refreshAction()->isEnabled());
        QVERIFY(!toursCommands.openInBrowserAction()->isEnabled());
        QVERIFY(!toursCommands.newTourAction()->isEnabled());
        QVERIFY(!toursCommands.daySheetAction()->isEnabled());
        // Triggering a disabled command's action does nothing either.
        commands.switchTourAction()->trigger();
        commands.inboxAction()->trigger();
        QVERIFY(!signedOut.appArea());
    }

    void toursMenuFollowsTheStore()
    {
        QMenu tours;
        ToursCommands commands(store(), &tours);
        QVERIFY(commands.goToTodayAction()->isEnabled());
        QVERIFY(commands.newTourAction()->isEnabled());
        // The day sheet is printed for one day, so its command depends on a selected date and not
        // just on an open tour.
        store().setSelectedDate(std::nullopt);
        QVERIFY(!commands.daySheetAction()->isEnabled());
        store().setSelectedDate(u"2025-03-02"_s);
        QVERIFY(commands.daySheetAction()->isEnabled());

        // No tour runs today in the core data: the selection stays, the status bar says so.
        const auto before = store().selectedTourID();
        // The command stays enabled even when it finds nothing, which is why the result has to be
        // told in the banner.
        commands.goToTodayAction()->trigger();
        QCOMPARE(store().selectedTourID(), before);
        QCOMPARE(store().banner(), std::optional<QString>(u"No tour today"_s));

        commands.newTourAction()->trigger();
        QVERIFY(store().showNewTour());
        // Put back for the same reason as the tour switcher's flag: the store goes on to the next
        // test.
        store().setShowNewTour(false);
        // Qt maps CTRL to the Command key on macOS, so the same comparison holds there.
        QCOMPARE(commands.goToTodayAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
        QCOMPARE(commands.daySheetAction()->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P));
    }
};

// This file makes a test program of its own, with its own main() and its own shared models.
QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
