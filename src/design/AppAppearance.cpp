/*
 * Keeps the chosen mode and the dark flag derived from it in process-wide state. apply() updates
 * both, then the palette, then tells the listeners.
 */
#include "design/AppAppearance.h"

#include "design/AppLook.h"
#include "design/DesktopAppearance.h"
#include "design/RBPalette.h"

#include <QtWidgets/QApplication>

#include <atomic>

namespace {
std::atomic_bool s_dark = false;
QString &currentMode()
{
    static QString mode = QStringLiteral("system");
    return mode;
}
} // namespace

namespace AppAppearance {

void apply(const QString &mode)
{
    currentMode() = mode;
    bool dark = false;
    if (mode == QLatin1String("dark"))
        dark = true;
    else if (mode != QLatin1String("light"))
        dark = DesktopAppearance::shared().prefersDark();
    // Set before the announcement, because widgets that repaint read it through isDark().
    s_dark = dark;
    // Without a QApplication the cast gives null and no palette is installed.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::setPalette(RBPalette::make(dark));
    AppLook::shared().announce();
}

QString mode()
{
    return currentMode();
}

bool isDark()
{
    return s_dark;
}

} // namespace AppAppearance
