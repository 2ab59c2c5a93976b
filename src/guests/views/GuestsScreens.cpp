/*
 * Registers two factories with the shell for the guests section, one for the list column and one
 * for the detail view, each built on the store it is handed.
 */
#include "guests/views/GuestsScreens.h"

#include "app/ShellScreens.h"
#include "guests/views/GuestsDetailView.h"
#include "guests/views/GuestsListView.h"

void provideGuestsScreens()
{
    ShellScreens::provide(
        TourSection::guests, [](AppStore &store) -> QWidget * { return new GuestsListView(store); },
        [](AppStore &store) -> QWidget * { return new GuestsDetailView(store); });
}
