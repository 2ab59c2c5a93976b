#pragma once

#include "core/Names.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class AppStore;
class NavItem;

// The nine top tabs of an open tour, in the order every tab list shows them. Each tab holds
// a few items (NavItem); which of them a user sees follows the user's rights in the tour.
//
// Used like an enumeration: NavTab::travel, switch (tab), tab == NavTab::day.
class NavTab {
public:
    enum Value { day, routing, travel, guests, crew, files, merch, money, tour };

    constexpr NavTab(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    static const QList<NavTab> &allCases();
    // The tab whose raw value is exactly this text; nothing for any other text.
    static std::optional<NavTab> fromRawValue(const QString &rawValue) { return Names::fromRawValue<NavTab>(rawValue); }

    QString rawValue() const;
    QString id() const { return rawValue(); }
    // The tab's name in the interface language.
    QString title() const;

    // The tab's items in NavItem order, whatever the rights.
    QList<NavItem> items() const;
    // The items the user may see now, in NavItem order.
    QList<NavItem> visibleItems(const AppStore &store) const;

    // Opens the tab: the travel tab shows all travel; every other tab opens its first visible
    // item (nothing happens when it has none).
    void go(AppStore &store) const;

private:
    Value m_value;
};
