/*
 * Derives the tabs' contents from the items: no list of members is kept here, items() asks each
 * item for its tab and visibleItems() then filters by the user's rights. go() builds on that list
 * and hands over to the first item, except for travel, which it opens itself in the same order of
 * steps as NavItem::go().
 */
#include "app/NavTab.h"

#include "app/NavItem.h"
#include "app/ShellNavigation.h"
#include "core/AppStore.h"
#include "core/L10n.h"

const QList<NavTab> &NavTab::allCases()
{
    static const QList<NavTab> cases{day, routing, travel, guests, crew, files, merch, money, tour};
    return cases;
}

std::optional<NavTab> NavTab::fromRawValue(const QString &rawValue)
{
    for (const NavTab tab : allCases()) {
        if (tab.rawValue() == rawValue)
            return tab;
    }
    return std::nullopt;
}

QString NavTab::rawValue() const
{
    switch (m_value) {
    case day:
        return QStringLiteral("day");
    case routing:
        return QStringLiteral("routing");
    case travel:
        return QStringLiteral("travel");
    case guests:
        return QStringLiteral("guests");
    case crew:
        return QStringLiteral("crew");
    case files:
        return QStringLiteral("files");
    case merch:
        return QStringLiteral("merch");
    case money:
        return QStringLiteral("money");
    case tour:
        return QStringLiteral("tour");
    }
    return QString();
}

QString NavTab::title() const
{
    switch (m_value) {
    case day:
        return L10n::t("Day");
    case routing:
        return L10n::t("Routing");
    case travel:
        return L10n::t("Travel");
    case guests:
        return L10n::t("Guests");
    case crew:
        return L10n::t("Crew");
    case files:
        return L10n::t("Files");
    case merch:
        return L10n::t("Merch");
    case money:
        return L10n::t("Money");
    case tour:
        return L10n::t("Tour settings");
    }
    return QString();
}

QList<NavItem> NavTab::items() const
{
    QList<NavItem> out;
    // The order comes from NavItem::allCases(), so moving an entry there can change what a tab
    // opens first.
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
        // Passing no item asks for all travel instead of one kind.
        ShellNavigation::open(TourSection::travel, store, std::nullopt);
        if (store.appArea())
            store.setAppArea(std::nullopt);
        store.setSection(TourSection::travel);
        return;
    }
    // Plan is visible to everyone, so routing opens plan even for users who may see advancing.
    // Without the money right the money tab has no visible item, and the section stays as it was.
    const QList<NavItem> visible = visibleItems(store);
    if (!visible.isEmpty())
        visible.first().go(store);
}
