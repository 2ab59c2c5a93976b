/*
 * Maps each navigation item to its raw word, title, icon, tab, visibility and destination. The
 * three text tables are read by the enumerator's position, while the switches work by name.
 * Choosing an item runs through go(), which either opens a page of the tour's web site or prepares
 * the section's model and then switches the store to that section. Tab and section are separate
 * groupings: bunks sits under the travel tab but opens the plan section, so a new item needs an
 * entry in both.
 */
#include "app/NavItem.h"

#include "app/ShellNavigation.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/Names.h"

const QList<NavItem> &NavItem::allCases()
{
    static const QList<NavItem> cases{day,      plan,      advancing,     flights,    trains,      drives,   transfers,
                                      hotels,   bunks,     gear,          guests,     people,      messages, visas,
                                      groups,   required,  files,         contracts,  merchOverview, merchItems,
                                      merchAccess, settlements, budget,   invoices,   moneyAccess, tourSettings};
    return cases;
}

QString NavItem::rawValue() const
{
    // Same order as Value, one word per enumerator: an entry inserted in one place only would
    // shift the words of the items after it. The words also feed id() and qHash().
    static constexpr const char *words[]{
        "day",      "plan",          "advancing",  "flights",     "trains",      "drives",   "transfers",
        "hotels",   "bunks",         "gear",       "guests",      "people",      "messages", "visas",
        "groups",   "required",      "files",      "contracts",   "merchOverview", "merchItems",
        "merchAccess", "settlements", "budget",    "invoices",    "moneyAccess", "tourSettings"};
    return Names::word(words, m_value);
}

QString NavItem::title() const
{
    static constexpr const char *titles[]{
        "Day",          "Plan",          "Advancing",          "Flights",        "Trains",
        "Drives",       "Transfers",     "Hotels",             "Bunks",          "Gear & carnet",
        "Guests",       "People on tour", "Messages",          "Visas & permits", "Groups & rights",
        "Required fields", "All files",  "Contracts & riders", "Overview",       "Items",
        "Merch access", "Settlements",   "Budget",             "Invoices",       "Money access",
        "Tour settings"};
    return L10n::t(Names::of(titles, m_value));
}

QString NavItem::icon() const
{
    static constexpr const char *symbols[]{
        "calendar",  "map",        "checklist",    "airplane",    "train",          "car",
        "bus",       "building.2", "bed.double",   "shippingbox", "list.clipboard", "person.2",
        "bubble.left", "globe",    "gearshape",    "person",      "doc.text",       "doc.text",
        "tshirt",    "tshirt",     "lock",         "banknote",    "square.grid.3x2", "doc.plaintext",
        "lock",      "slider.horizontal.3"};
    return Names::word(symbols, m_value);
}

NavTab NavItem::tab() const
{
    // Without a default label, a compiler that checks enum switches can report an item that has no
    // tab; the return after the switch covers values outside the enumeration.
    switch (m_value) {
    case day:
        return NavTab::day;
    case plan:
    case advancing:
        return NavTab::routing;
    case flights:
    case trains:
    case drives:
    case transfers:
    case hotels:
    case bunks:
    case gear:
        return NavTab::travel;
    case guests:
        return NavTab::guests;
    case people:
    case messages:
    case visas:
    case groups:
    case required:
        return NavTab::crew;
    case files:
    case contracts:
        return NavTab::files;
    case merchOverview:
    case merchItems:
    case merchAccess:
        return NavTab::merch;
    case settlements:
    case budget:
    case invoices:
    case moneyAccess:
        return NavTab::money;
    case tourSettings:
        return NavTab::tour;
    }
    return NavTab::day;
}

bool NavItem::opensWeb() const
{
    // Contracts is not listed, because it has a screen too: go() picks screen or web page by the
    // money right.
    return m_value == visas || m_value == required;
}

bool NavItem::isVisible(const AppStore &store) const
{
    // While the store holds no access, admin is false, so groups and required stay hidden and the
    // other items depend on can() alone.
    const bool admin = store.access() && store.access()->admin;
    switch (m_value) {
    case advancing:
        return store.can(QStringLiteral("advancing"));
    case groups:
    case required:
        return admin;
    case contracts:
        // Wider than the test in go(): an admin for whom can("money") is false still sees the item
        // and lands on the web page.
        return admin || store.can(QStringLiteral("money"));
    case merchOverview:
    case merchItems:
        return store.can(QStringLiteral("merch"));
    case merchAccess:
        return admin && store.can(QStringLiteral("merch"));
    case settlements:
    case budget:
    case invoices:
        return store.can(QStringLiteral("money"));
    case moneyAccess:
        return admin && store.can(QStringLiteral("money"));
    case tourSettings:
        return admin || store.can(QStringLiteral("schedule"));
    default:
        return true;
    }
}

QString NavItem::webPath(const QString &tourID) const
{
    QString suffix;
    switch (m_value) {
    case visas:
        suffix = QStringLiteral("/visas");
        break;
    case required:
        suffix = QStringLiteral("/people/requirements");
        break;
    case contracts:
        suffix = QStringLiteral("/papers");
        break;
    default:
        // Items without a web page end here, before a path is built. Contracts does have one,
        // although opensWeb() is false for it. For visas and a tour whose segment is "42" the
        // result is "/t/42/visas".
        return QString();
    }
    return QStringLiteral("/t/") + API::segment(tourID) + suffix;
}

void NavItem::go(AppStore &store) const
{
    const std::optional<QString> tourID = store.selectedTourID();
    if (!tourID)
        return;

    // Captures by reference, which holds because it is called only inside go(), while tourID and
    // store are alive.
    const auto openWebPage = [&] {
        store.openWeb(webPath(*tourID));
        // Nothing changed, but the tab bars redraw (a web item is never shown as chosen).
        emit store.changed();
    };
    // Returns before the section or area is touched, so the screen on show stays as it was behind
    // the browser.
    if (opensWeb()) {
        openWebPage();
        return;
    }

    TourSection section = TourSection::days;
    switch (m_value) {
    case day:
        section = TourSection::days;
        break;
    case plan:
    case bunks:
    case gear:
    // These four come from three different tabs yet share one section, so the section alone can't
    // tell them apart; the item passed to ShellNavigation::open() below carries the difference.
    case tourSettings:
        section = TourSection::plan;
        break;
    case advancing:
        section = TourSection::advance;
        break;
    case flights:
    case trains:
    case drives:
    case transfers:
    case hotels:
        section = TourSection::travel;
        break;
    case guests:
        section = TourSection::guests;
        break;
    case people:
    case groups:
        section = TourSection::crew;
        break;
    case messages:
        section = TourSection::messages;
        break;
    case files:
        section = TourSection::files;
        break;
    case contracts:
        // Without the money right the papers are only on the web site.
        if (!store.can(QStringLiteral("money"))) {
            openWebPage();
            return;
        }
        section = TourSection::money;
        break;
    case merchOverview:
    case merchItems:
    case merchAccess:
        section = TourSection::merch;
        break;
    case settlements:
    case budget:
    case invoices:
    case moneyAccess:
        section = TourSection::money;
        break;
    case visas:
    case required:
        return; // handled above
    }
    // The section's model first: the detail column it brings up shows the item's page at once.
    ShellNavigation::open(section, store, *this);
    // Leaving an area outside the tour only when one shows: announcing the same again would
    // have every follower of the store (the tab bars, the status bar) look again for nothing.
    if (store.appArea())
        store.setAppArea(std::nullopt);
    store.setSection(section);
}

size_t qHash(NavItem item, size_t seed) noexcept
{
    // Hashing the raw word keeps equal items at equal hashes, since the word depends on the value
    // alone.
    return qHash(item.rawValue(), seed);
}
