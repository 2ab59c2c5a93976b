#pragma once

#include "app/NavItem.h"
#include "app/NavTab.h"

#include <optional>

class AppStore;

// Where the user is in the tour navigation: a tab and, mostly, one of its items. There is no
// position outside a tour (inbox, company, tours home).
struct NavPosition {
    NavTab tab;
    std::optional<NavItem> item;

    // Read back from the store's section and area and the section models' selections.
    static std::optional<NavPosition> current(const AppStore &store);

    bool operator==(const NavPosition &other) const
    {
        return tab == other.tab && item.has_value() == other.item.has_value()
            && (!item || *item == *other.item);
    }
};
