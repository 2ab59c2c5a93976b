#include "advance/views/AdvanceScreens.h"

#include "advance/AdvanceModel.h"
#include "advance/views/AdvanceDetailView.h"
#include "advance/views/AdvanceListView.h"
#include "app/ShellHooks.h"
#include "app/ShellScreens.h"

void provideAdvanceScreens()
{
    ShellScreens::provide(
        TourSection::advance, [](AppStore &store) -> QWidget * { return new AdvanceListView(store); },
        [](AppStore &store) -> QWidget * { return new AdvanceDetailView(store); });
    // The day sheet's "Advance" link and the off-day card's advancing item open the date's sheet
    // through the save-first selection.
    ShellHooks::provide(ShellHooks::Hook::advanceDay, [](AppStore &store, QWidget *, const QString &date) {
        AdvanceModel::shared().openDay(store, date);
    });
}
