/*
 * Registers factories rather than widgets: each lambda builds a new view, when called, from the
 * store it is handed.
 */
#include "days/DaysScreens.h"

#include "app/ShellScreens.h"
#include "days/DayDetailView.h"
#include "days/DayListView.h"
#include "days/DayStripBar.h"

void provideDaysScreens()
{
    ShellScreens::provide(
        TourSection::days, [](AppStore &store) -> QWidget * { return new DayListView(store); },
        [](AppStore &store) -> QWidget * { return new DayDetailView(store); });
    ShellScreens::provideDayStrip([](AppStore &store) -> QWidget * { return new DayStripBar(store); });
}
