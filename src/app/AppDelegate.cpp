/*
 * Applies the stored colour mode, then passes Qt the fixed answer that closing the last window
 * ends the application.
 */
#include "app/AppDelegate.h"

#include "design/AppAppearance.h"
#include "design/AppLook.h"

#include <QtWidgets/QApplication>

namespace AppDelegate {

void applicationDidFinishLaunching()
{
    AppAppearance::apply(AppLook::appearance());
    QApplication::setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
}

bool applicationShouldTerminateAfterLastWindowClosed()
{
    return true;
}

} // namespace AppDelegate
