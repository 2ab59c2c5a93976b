/*
 * Registers a factory with the shell that builds a new settings root per call.
 */
#include "account/views/AccountScreens.h"

#include "account/views/AppSettingsRoot.h"
#include "app/ShellScreens.h"

void provideAccountScreens()
{
    ShellScreens::provideSettings([](AppStore &store) -> QWidget * { return new AppSettingsRoot(store); });
}
