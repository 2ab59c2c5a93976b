#include "app/AppDelegate.h"

#include "core/Settings.h"
#include "design/AppAppearance.h"

#include <QtWidgets/QApplication>

namespace AppDelegate {

void applicationDidFinishLaunching()
{
    const QString mode = Settings::value(QStringLiteral("appearance"), QStringLiteral("system")).toString();
    AppAppearance::apply(mode);
    QApplication::setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
}

bool applicationShouldTerminateAfterLastWindowClosed()
{
    return true;
}

} // namespace AppDelegate
