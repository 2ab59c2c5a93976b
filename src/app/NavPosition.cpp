/*
 * Works out the current tab and item from the store and from what the section's area reports, with
 * a fixed answer for each section as the fallback.
 */
#include "app/NavPosition.h"

#include "app/ShellNavigation.h"
#include "core/AppStore.h"

std::optional<NavPosition> NavPosition::current(const AppStore &store)
{
    if (store.appArea() || !store.selectedTourID())
        return std::nullopt;

    const TourSection section = store.section();
    if (const std::optional<NavPosition> position = ShellNavigation::position(section))
        return position;
    // A section whose area handed in nothing stands on its first item.
    switch (section) {
    case TourSection::days:
        return NavPosition{NavTab::day, NavItem::day};
    case TourSection::crew:
        return NavPosition{NavTab::crew, NavItem::people};
    case TourSection::messages:
        return NavPosition{NavTab::crew, NavItem::messages};
    // No item here, in step with NavTab::go(), which opens travel as one page for all kinds.
    case TourSection::travel:
        return NavPosition{NavTab::travel, std::nullopt};
    case TourSection::guests:
        return NavPosition{NavTab::guests, NavItem::guests};
    case TourSection::advance:
        return NavPosition{NavTab::routing, NavItem::advancing};
    case TourSection::merch:
        return NavPosition{NavTab::merch, NavItem::merchOverview};
    case TourSection::money:
        return NavPosition{NavTab::money, NavItem::settlements};
    case TourSection::files:
        return NavPosition{NavTab::files, NavItem::files};
    // Bunks, gear and tour settings open in this section too; only a handed-in position can tell
    // them from plan.
    case TourSection::plan:
        return NavPosition{NavTab::routing, NavItem::plan};
    }
    return std::nullopt;
}
