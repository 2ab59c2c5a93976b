/*
 * Registers the money area with the shell: which widgets show its list and detail, and how its
 * selection and the shell's navigation translate into each other. The selection is a string kept
 * in MoneyModel, and both navigation callbacks work on it, one writing it from a chosen item, the
 * other reading it to tell which tab and item are current.
 */
#include "money/views/MoneyScreens.h"

#include "app/ShellNavigation.h"
#include "app/ShellScreens.h"
#include "money/MoneyModel.h"
#include "money/MoneyKeptCopies.h"
#include "money/views/MoneyDetailView.h"
#include "money/views/MoneyListView.h"

void provideMoneyScreens()
{
    // A stored session that opens while the service is out of reach shows the kept figures as
    // the area opens: they are decoded meanwhile, off the main thread.
    MoneyKeptCopies::prepare();
    ShellScreens::provide(
        TourSection::money, [](AppStore &store) -> QWidget * { return new MoneyListView(store); },
        [](AppStore &store) -> QWidget * { return new MoneyDetailView(store); });
    provideMoneyNavigation();
}

void provideMoneyNavigation()
{
    ShellNavigation::provide(
        TourSection::money, MoneyModel::shared(),
        [](AppStore &, std::optional<NavItem> item) {
            // Stays in place when no item is given or the item is not listed below, such as
            // settlements.
            QString selection = QStringLiteral("overview");
            if (item == NavItem::contracts)
                selection = QStringLiteral("papers");
            else if (item == NavItem::budget)
                selection = QStringLiteral("budget");
            else if (item == NavItem::invoices)
                selection = QStringLiteral("invoices");
            else if (item == NavItem::moneyAccess)
                selection = QStringLiteral("access");
            // Set before the selection, so code reacting to the selection change finds both in
            // agreement.
            MoneyModel::shared().setPendingSelection(selection);
            MoneyModel::shared().setSelection(selection);
        },
        [] {
            const QString selection = MoneyModel::shared().selection().value_or(QStringLiteral("overview"));
            if (selection == QLatin1String("papers"))
                return NavPosition{NavTab::files, NavItem::contracts};
            if (selection == QLatin1String("access"))
                return NavPosition{NavTab::money, NavItem::moneyAccess};
            // Several selections share one item, so the way back is not exact: "crew" shows as
            // budget, but choosing budget selects "budget".
            if (selection == QLatin1String("budget") || selection == QLatin1String("crew")
                || selection == QLatin1String("receipts"))
                return NavPosition{NavTab::money, NavItem::budget};
            if (selection == QLatin1String("invoices") || selection.startsWith(QLatin1String("inv:")))
                return NavPosition{NavTab::money, NavItem::invoices};
            // Takes "overview" and any selection not matched above.
            return NavPosition{NavTab::money, NavItem::settlements};
        });
}
