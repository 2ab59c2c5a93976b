#include "crew/views/CrewScreens.h"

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
}
