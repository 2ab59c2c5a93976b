#include "advance/views/AdvanceScreens.h"

#include "advance/views/AdvanceDetailView.h"
#include "advance/views/AdvanceListView.h"
#include "app/ShellScreens.h"

void provideAdvanceScreens()
{
    ShellScreens::provide(
        TourSection::advance, [](AppStore &store) -> QWidget * { return new AdvanceListView(store); },
        [](AppStore &store) -> QWidget * { return new AdvanceDetailView(store); });
}
