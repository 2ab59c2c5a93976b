#include "crew/views/CrewScreens.h"

#include "app/ShellNavigation.h"
#include "app/ShellScreens.h"
#include "crew/CrewModel.h"
#include "crew/views/CrewDetailView.h"
#include "crew/views/CrewListView.h"

void provideCrewScreens()
{
    // A stored session that opens while the service is out of reach shows the kept crew as the
    // section opens: it is decoded meanwhile, off the main thread.
    CrewModel::prepareKeptCopies();
    ShellScreens::provide(
        TourSection::crew, [](AppStore &store) -> QWidget * { return new CrewListView(store); },
        [](AppStore &store) -> QWidget * { return new CrewDetailView(store); });
    provideCrewNavigation();
}

void provideCrewNavigation()
{
    const auto select = [](const std::optional<CrewSelection> &selection) {
        CrewModel::shared().setPendingSelection(selection);
        CrewModel::shared().setSelection(selection);
    };
    ShellNavigation::provide(
        TourSection::crew, CrewModel::shared(),
        [select](AppStore &, std::optional<NavItem> item) {
            if (item == NavItem::groups) {
                select(CrewSelection(CrewSelection::groups));
                return;
            }
            // A member's page stays open; any other crew page gives way to the roster.
            const auto &current = CrewModel::shared().selection();
            if (!current || current->kind() != CrewSelection::member)
                select(std::nullopt);
        },
        [] {
            const auto &selection = CrewModel::shared().selection();
            if (selection && selection->kind() == CrewSelection::groups)
                return NavPosition{NavTab::crew, NavItem::groups};
            return NavPosition{NavTab::crew, NavItem::people};
        });
}
