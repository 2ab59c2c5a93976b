/*
 * Registers callbacks with the shell that create the console view and its menu command; the store
 * and the menu reach them as arguments when the shell calls them.
 */
#include "admin/views/AdminScreens.h"

#include "admin/AdminCommands.h"
#include "admin/views/AdminRootView.h"
#include "app/AppWindows.h"
#include "app/ShellCommands.h"
#include "app/ShellScreens.h"
#include "app/Shortcuts.h"

void provideAdminScreens()
{
    ShellScreens::providePlatform([](AppStore &store) -> QWidget * { return new AdminRootView(store); });
    provideAdminCommands();
}

void provideAdminCommands()
{
    ShellCommands::provideToursMenuEnd([](AppStore &store, QMenu *menu) {
        new AdminCommands(store, menu, Shortcuts::platform(), [] { AppWindows::shared().showPlatform(); });
    });
}
