#include "app/NavPosition.h"

#include "core/AppStore.h"
#include "crew/CrewModel.h"
#include "merch/MerchModel.h"
#include "money/MoneyModel.h"
#include "plan/PlanModel.h"
#include "travel/TravelModel.h"

std::optional<NavPosition> NavPosition::current(const AppStore &store)
{
    if (store.appArea() || !store.selectedTourID())
        return std::nullopt;

    switch (store.section()) {
    case TourSection::days:
        return NavPosition{NavTab::day, NavItem::day};
    case TourSection::crew: {
        const auto &selection = CrewModel::shared().selection();
        if (selection && selection->kind() == CrewSelection::groups)
            return NavPosition{NavTab::crew, NavItem::groups};
        return NavPosition{NavTab::crew, NavItem::people};
    }
    case TourSection::messages:
        return NavPosition{NavTab::crew, NavItem::messages};
    case TourSection::travel:
        switch (TravelModel::shared().kind()) {
        case TravelKind::all:
            return NavPosition{NavTab::travel, std::nullopt};
        case TravelKind::flights:
            return NavPosition{NavTab::travel, NavItem::flights};
        case TravelKind::trains:
            return NavPosition{NavTab::travel, NavItem::trains};
        case TravelKind::drives:
            return NavPosition{NavTab::travel, NavItem::drives};
        case TravelKind::transfers:
            return NavPosition{NavTab::travel, NavItem::transfers};
        case TravelKind::hotels:
            return NavPosition{NavTab::travel, NavItem::hotels};
        }
        break;
    case TourSection::guests:
        return NavPosition{NavTab::guests, NavItem::guests};
    case TourSection::advance:
        return NavPosition{NavTab::routing, NavItem::advancing};
    case TourSection::merch: {
        const auto &selection = MerchModel::shared().selection();
        if (selection) {
            if (selection->kind() == MerchSelection::item || selection->kind() == MerchSelection::stock)
                return NavPosition{NavTab::merch, NavItem::merchItems};
            if (selection->kind() == MerchSelection::access)
                return NavPosition{NavTab::merch, NavItem::merchAccess};
        }
        return NavPosition{NavTab::merch, NavItem::merchOverview};
    }
    case TourSection::money: {
        const QString selection = MoneyModel::shared().selection().value_or(QStringLiteral("overview"));
        if (selection == QLatin1String("papers"))
            return NavPosition{NavTab::files, NavItem::contracts};
        if (selection == QLatin1String("access"))
            return NavPosition{NavTab::money, NavItem::moneyAccess};
        if (selection == QLatin1String("budget") || selection == QLatin1String("crew")
            || selection == QLatin1String("receipts"))
            return NavPosition{NavTab::money, NavItem::budget};
        if (selection == QLatin1String("invoices") || selection.startsWith(QLatin1String("inv:")))
            return NavPosition{NavTab::money, NavItem::invoices};
        return NavPosition{NavTab::money, NavItem::settlements};
    }
    case TourSection::files:
        return NavPosition{NavTab::files, NavItem::files};
    case TourSection::plan: {
        const auto &page = PlanModel::shared().page();
        if (!page || *page == PlanPage::routing)
            return NavPosition{NavTab::routing, NavItem::plan};
        if (*page == PlanPage::bunks)
            return NavPosition{NavTab::travel, NavItem::bunks};
        if (*page == PlanPage::gear)
            return NavPosition{NavTab::travel, NavItem::gear};
        return NavPosition{NavTab::tour, NavItem::tourSettings};
    }
    }
    return std::nullopt;
}
