#include "travel/views/TravelScreens.h"

#include "app/ShellScreens.h"
#include "travel/views/TravelDetailView.h"
#include "travel/views/TravelListView.h"

void provideTravelScreens()
{
    ShellScreens::provide(
        TourSection::travel, [](AppStore &store) -> QWidget * { return new TravelListView(store); },
        [](AppStore &store) -> QWidget * { return new TravelDetailView(store); });
}
