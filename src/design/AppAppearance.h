#pragma once

#include <QtCore/QString>

// The colour mode of the whole application. "light" and "dark" force that appearance; any
// other text (including "system" and misspellings such as "Dark") follows the desktop's
// colour-scheme preference, light when the desktop states none.
namespace AppAppearance {

// Applies a colour mode: chooses the appearance, installs its palette on the application
// and announces the change through AppLook so live widgets recolour.
void apply(const QString &mode);

// The mode last applied ("system" before the first apply).
QString mode();

// True while the application is drawn in the dark appearance.
bool isDark();

} // namespace AppAppearance
