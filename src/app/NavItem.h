#pragma once

#include "app/NavTab.h"
#include "core/Names.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class AppStore;

// The 26 items of the tour navigation, each under one top tab. Choosing an item writes the
// state that decides what the detail column shows: the store's section and area and, through
// what the section's area handed in (ShellNavigation), its model's page or selection. Two items are pages of
// the tour's web site instead and open in the browser.
//
// Used like an enumeration: NavItem::flights, switch (item), item == NavItem::day.
class NavItem {
public:
    enum Value {
        day,
        plan,
        advancing,
        flights,
        trains,
        drives,
        transfers,
        hotels,
        bunks,
        gear,
        guests,
        people,
        messages,
        visas,
        groups,
        required,
        files,
        contracts,
        merchOverview,
        merchItems,
        merchAccess,
        settlements,
        budget,
        invoices,
        moneyAccess,
        tourSettings
    };

    constexpr NavItem(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    static const QList<NavItem> &allCases();
    // The item whose raw value (its case name) is exactly this text; nothing otherwise.
    static std::optional<NavItem> fromRawValue(const QString &rawValue) { return Names::fromRawValue<NavItem>(rawValue); }

    QString rawValue() const;
    QString id() const { return rawValue(); }
    QString title() const;
    QString icon() const;
    NavTab tab() const;

    // The items that leave the client and open the tour's web page.
    bool opensWeb() const;

    // Whether the user may see the item with the rights the store holds for the open tour.
    bool isVisible(const AppStore &store) const;

    // Opens the item for the selected tour; does nothing while no tour is selected.
    void go(AppStore &store) const;

private:
    // The item's page on the tour's web site ("/t/" + tour + …); empty for screen items.
    QString webPath(const QString &tourID) const;

    Value m_value;
};

size_t qHash(NavItem item, size_t seed = 0) noexcept;
