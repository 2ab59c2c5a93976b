#include "crew/views/CrewScreens.h"

#include "app/ShellScreens.h"
#include "crew/views/CrewDetailView.h"
#include "crew/views/CrewListView.h"

void provideCrewScreens()
{
    ShellScreens::provide(
        TourSection::crew, [](AppStore &store) -> QWidget * { return new CrewListView(store); },
        [](AppStore &store) -> QWidget * { return new CrewDetailView(store); });
}
