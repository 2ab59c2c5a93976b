/*
 * Groups the navigation items under the top tabs and opens a tab. Membership is not stored here:
 * items() asks each NavItem for its tab, so moving an item means changing NavItem::tab().
 */
#include "app/NavTab.h"

#include "app/NavItem.h"
#include "app/ShellNavigation.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/Names.h"

const QList<NavTab> &NavTab::allCases()
{
    static const QList<NavTab> cases{day, routing, travel, guests, crew, files, merch, money, tour};
    return cases;
}

QString NavTab::rawValue() const
{
    static constexpr const char *words[]{"day", "routing", "travel", "guests", "crew", "files", "merch", "money", "tour"};
    return Names::word(words, m_value);
}

QString NavTab::title() const
{
    static constexpr const char *titles[]{"Day",   "Routing", "Travel", "Guests",       "Crew",
                                          "Files", "Merch",   "Money",  "Tour settings"};
    return L10n::t(Names::of(titles, m_value));
}

QList<NavItem> NavTab::items() const
{
    QList<NavItem> out;
    // Walking allCases() gives the order, which matters because go() opens the first visible item.
    for (const NavItem item : NavItem::allCases()) {
        if (item.tab() == *this)
            out.append(item);
    }
    return out;
}

QList<NavItem> NavTab::visibleItems(const AppStore &store) const
{
    QList<NavItem> out;
    for (const NavItem item : items()) {
        if (item.isVisible(store))
            out.append(item);
    }
    return out;
}

void NavTab::go(AppStore &store) const
{
    // Travel's tab is a page of its own: every kind of travel at once.
    if (m_value == travel) {
        // No item is named, so travel opens as a whole; the general path below would land on
        // flights, its first item.
        ShellNavigation::open(TourSection::travel, store, std::nullopt);
        if (store.appArea())
            store.setAppArea(std::nullopt);
        store.setSection(TourSection::travel);
        return;
    }
    const QList<NavItem> visible = visibleItems(store);
    // For crew this is people, which is visible to everyone; for merch without the merch right the
    // list is empty and nothing changes.
    if (!visible.isEmpty())
        visible.first().go(store);
}
