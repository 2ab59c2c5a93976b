/*
 * Registers the merch section with the shell: factories for its list and detail columns, and two
 * functions that translate between navigation items and the selection in the shared MerchModel.
 * One sets the selection for a requested item, the other reads the current selection back as a
 * position.
 */
#include "merch/views/MerchScreens.h"

#include "app/ShellNavigation.h"
#include "app/ShellScreens.h"
#include "merch/MerchModel.h"
#include "merch/views/MerchDetailColumn.h"
#include "merch/views/MerchListColumn.h"

void provideMerchScreens()
{
    ShellScreens::provide(
        TourSection::merch, [](AppStore &store) -> QWidget * { return new MerchListColumn(store); },
        [](AppStore &store) -> QWidget * { return new MerchDetailColumn(store); });
    provideMerchNavigation();
}

void provideMerchNavigation()
{
    ShellNavigation::provide(
        TourSection::merch, MerchModel::shared(),
        [](AppStore &, std::optional<NavItem> item) {
            auto &model = MerchModel::shared();
            MerchSelection selection(MerchSelection::overview);
            if (item == NavItem::merchItems) {
                // The list may not be there yet or may be empty; then the stock selection stands
                // in. Both kinds map back to merchItems below.
                const auto &items = model.items();
                selection = items && !items->items.isEmpty() ? MerchSelection::forItem(items->items.first().id)
                                                              : MerchSelection(MerchSelection::stock);
            } else if (item == NavItem::merchAccess) {
                selection = MerchSelection(MerchSelection::access);
            }
            // The pending selection is set before the current one, both to the same value.
            model.setPendingSelection(selection);
            model.setSelection(selection);
        },
        [] {
            const auto &selection = MerchModel::shared().selection();
            if (selection) {
                if (selection->kind() == MerchSelection::item || selection->kind() == MerchSelection::stock)
                    return NavPosition{NavTab::merch, NavItem::merchItems};
                if (selection->kind() == MerchSelection::access)
                    return NavPosition{NavTab::merch, NavItem::merchAccess};
            }
            // No selection, or a kind not named above, counts as the overview.
            return NavPosition{NavTab::merch, NavItem::merchOverview};
        });
}
