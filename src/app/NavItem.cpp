/*
 * Ties each entry of the tour navigation to its raw text, title, icon, tab, visibility and the
 * action of choosing it. The lookups switch over the same value, so a new entry has to be added to
 * the list and to the switches that have no default. Choosing an entry runs through go(): it
 * either opens a web page or prepares the section's model, leaves an area outside the tour and
 * then sets the store's section. Tabs build their lists from allCases(), tab() and isVisible().
 */
#include "app/NavItem.h"

#include "app/ShellNavigation.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"

// The order matters: NavTab::items() filters this list without sorting, and NavTab::go() opens the
// first visible entry. An entry left out here would be found neither by fromRawValue() nor under
// its tab. The list is built on the first call, and the reference stays valid afterwards.
const QList<NavItem> &NavItem::allCases()
{
    static const QList<NavItem> cases{day,      plan,      advancing,     flights,    trains,      drives,   transfers,
                                      hotels,   bunks,     gear,          guests,     people,      messages, visas,
                                      groups,   required,  files,         contracts,  merchOverview, merchItems,
                                      merchAccess, settlements, budget,   invoices,   moneyAccess, tourSettings};
    return cases;
}

// Compares whole texts, case included: "merchItems" finds its item, while "merchitems" or an empty
// text runs through the loop and gives nothing.
std::optional<NavItem> NavItem::fromRawValue(const QString &rawValue)
{
    for (const NavItem item : allCases()) {
        if (item.rawValue() == rawValue)
            return item;
    }
    return std::nullopt;
}

// The texts have to differ from each other, because fromRawValue() stops at the first match.
QString NavItem::rawValue() const
{
    switch (m_value) {
    case day: return QStringLiteral("day");
    case plan: return QStringLiteral("plan");
    case advancing: return QStringLiteral("advancing");
    case flights: return QStringLiteral("flights");
    case trains: return QStringLiteral("trains");
    case drives: return QStringLiteral("drives");
    case transfers: return QStringLiteral("transfers");
    case hotels: return QStringLiteral("hotels");
    case bunks: return QStringLiteral("bunks");
    case gear: return QStringLiteral("gear");
    case guests: return QStringLiteral("guests");
    case people: return QStringLiteral("people");
    case messages: return QStringLiteral("messages");
    case visas: return QStringLiteral("visas");
    case groups: return QStringLiteral("groups");
    case required: return QStringLiteral("required");
    case files: return QStringLiteral("files");
    case contracts: return QStringLiteral("contracts");
    case merchOverview: return QStringLiteral("merchOverview");
    case merchItems: return QStringLiteral("merchItems");
    case merchAccess: return QStringLiteral("merchAccess");
    case settlements: return QStringLiteral("settlements");
    case budget: return QStringLiteral("budget");
    case invoices: return QStringLiteral("invoices");
    case moneyAccess: return QStringLiteral("moneyAccess");
    case tourSettings: return QStringLiteral("tourSettings");
    }
    // Reached only with a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new case is missing.
    return QString();
}

QString NavItem::title() const
{
    switch (m_value) {
    case day: return L10n::t("Day");
    case plan: return L10n::t("Plan");
    case advancing: return L10n::t("Advancing");
    case flights: return L10n::t("Flights");
    case trains: return L10n::t("Trains");
    case drives: return L10n::t("Drives");
    case transfers: return L10n::t("Transfers");
    case hotels: return L10n::t("Hotels");
    case bunks: return L10n::t("Bunks");
    case gear: return L10n::t("Gear & carnet");
    case guests: return L10n::t("Guests");
    case people: return L10n::t("People on tour");
    case messages: return L10n::t("Messages");
    case visas: return L10n::t("Visas & permits");
    case groups: return L10n::t("Groups & rights");
    case required: return L10n::t("Required fields");
    case files: return L10n::t("All files");
    case contracts: return L10n::t("Contracts & riders");
    case merchOverview: return L10n::t("Overview");
    case merchItems: return L10n::t("Items");
    case merchAccess: return L10n::t("Merch access");
    case settlements: return L10n::t("Settlements");
    case budget: return L10n::t("Budget");
    case invoices: return L10n::t("Invoices");
    case moneyAccess: return L10n::t("Money access");
    case tourSettings: return L10n::t("Tour settings");
    }
    return QString();
}

// An icon does not identify an item: files and contracts share one, as do the two access items,
// and the merch overview and merch items.
QString NavItem::icon() const
{
    switch (m_value) {
    case day: return QStringLiteral("calendar");
    case plan: return QStringLiteral("map");
    case advancing: return QStringLiteral("checklist");
    case flights: return QStringLiteral("airplane");
    case trains: return QStringLiteral("train");
    case drives: return QStringLiteral("car");
    case transfers: return QStringLiteral("bus");
    case hotels: return QStringLiteral("building.2");
    case bunks: return QStringLiteral("bed.double");
    case gear: return QStringLiteral("shippingbox");
    case guests: return QStringLiteral("list.clipboard");
    case people: return QStringLiteral("person.2");
    case messages: return QStringLiteral("bubble.left");
    case visas: return QStringLiteral("globe");
    case groups: return QStringLiteral("gearshape");
    case required: return QStringLiteral("person");
    case files: return QStringLiteral("doc.text");
    case contracts: return QStringLiteral("doc.text");
    case merchOverview: return QStringLiteral("tshirt");
    case merchItems: return QStringLiteral("tshirt");
    case merchAccess: return QStringLiteral("lock");
    case settlements: return QStringLiteral("banknote");
    case budget: return QStringLiteral("square.grid.3x2");
    case invoices: return QStringLiteral("doc.plaintext");
    case moneyAccess: return QStringLiteral("lock");
    case tourSettings: return QStringLiteral("slider.horizontal.3");
    }
    return QString();
}

// NavTab::items() builds a tab's list from these answers. The tab is not the section that go()
// opens: bunks and gear sit under travel but open in the plan section, and messages sits under
// crew but has a section of its own.
NavTab NavItem::tab() const
{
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

// Contracts is not among these, since go() sends it to the web only when the money right is
// absent.
bool NavItem::opensWeb() const
{
    return m_value == visas || m_value == required;
}

bool NavItem::isVisible(const AppStore &store) const
{
    // While the store holds no access data nobody counts as admin, and the checks below rest on
    // the single rights alone.
    const bool admin = store.access() && store.access()->admin;
    switch (m_value) {
    case advancing:
        return store.can(QStringLiteral("advancing"));
    case groups:
    case required:
        return admin;
    // An admin without the money right still sees contracts, while settlements, budget and
    // invoices stay hidden from the same user.
    case contracts:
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
    // Both conditions are needed here, unlike contracts, where either is enough.
    case moneyAccess:
        return admin && store.can(QStringLiteral("money"));
    case tourSettings:
        return admin || store.can(QStringLiteral("schedule"));
    // Everything not named above shows for every user, so an item that needs a right must get its
    // own case. This also leaves at least one visible item in the day, routing, travel, guests,
    // crew and files tabs.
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
    // go() asks for this path only when the money right is absent; with it, contracts opens in the
    // money section.
    case contracts:
        suffix = QStringLiteral("/papers");
        break;
    default:
        return QString();
    }
    return QStringLiteral("/t/") + API::segment(tourID) + suffix;
}

void NavItem::go(AppStore &store) const
{
    // The lambda below reads this local by reference; it runs only within this call, so the
    // reference cannot outlive the value.
    const std::optional<QString> tourID = store.selectedTourID();
    if (!tourID)
        return;

    const auto openWebPage = [&] {
        store.openWeb(webPath(*tourID));
        // Nothing changed, but the tab bars redraw (a web item is never shown as chosen).
        emit store.changed();
    };
    // Has to come before the switch: visas and required have no section to open, and they leave
    // the store's section and area untouched.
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
    // Four items from three tabs share this section: plan from routing, bunks and gear from
    // travel, tourSettings from tour. The section alone cannot tell them apart, so the item itself
    // is also handed to ShellNavigation::open().
    case bunks:
    case gear:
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
    // The money right decides, not the admin role: an admin without it passes isVisible() but
    // takes the web path here, before the section or area has changed.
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
    // Comes last, so that whoever reacts to the new section finds the model already opened on this
    // item and no outside area set. NavPosition::current() gives no position while an area is set.
    store.setSection(section);
}

// Equality compares the enum value, and equal values have equal texts, so equal items hash alike
// for the same seed, as QHash requires.
size_t qHash(NavItem item, size_t seed) noexcept
{
    return qHash(item.rawValue(), seed);
}
