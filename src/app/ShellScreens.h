#pragma once

#include "core/AppArea.h"
#include "core/TourSection.h"

#include <QtCore/QString>

#include <functional>

class AppStore;
class QWidget;

// Where the screens of the other areas plug into the shell. Each area hands in the columns of
// its section (or area outside tours) and the few other screens the shell hosts, once at
// start-up; the shell creates them whenever it shows them. A screen nobody provided stands
// as an empty state with its title, so the shell runs before every area has landed.
namespace ShellScreens {

using Factory = std::function<QWidget *(AppStore &store)>;

// List and detail column of a section; the days section has no list column (pass none).
void provide(TourSection section, Factory list, Factory detail);
// List and detail column of the inbox or the company area.
void provide(AppArea area, Factory list, Factory detail);
// The day strip above the day sheet.
void provideDayStrip(Factory factory);
// The new-tour sheet's content; it closes itself by clearing AppStore::showNewTour.
void provideNewTourSheet(Factory factory);
// The settings window's content.
void provideSettings(Factory factory);
// The panes of the settings window that an area other than the window's own owns.
enum class SettingsPane {
    notifications, // the signed-in user's notification settings (the inbox's area)
};
void provide(SettingsPane pane, Factory factory);
// The platform console window's content.
void providePlatform(Factory factory);
// The panel of the tray icon.
void provideMenuBarContent(Factory factory);

// The screens themselves (a provided one, else the stand-in). Never null, except the list
// column of the days section and the day strip when none was provided.
QWidget *list(TourSection section, AppStore &store);
QWidget *detail(TourSection section, AppStore &store);
// Whether an area has handed in the detail of a section (else a placeholder stands in, titled
// after the navigation item on show).
bool hasDetail(TourSection section);
QWidget *list(AppArea area, AppStore &store);
QWidget *detail(AppArea area, AppStore &store);
QWidget *dayStrip(AppStore &store);
QWidget *newTourSheet(AppStore &store);
QWidget *settings(AppStore &store);
QWidget *settingsPane(SettingsPane pane, AppStore &store);
QWidget *platform(AppStore &store);
QWidget *menuBarContent(AppStore &store);

// Whether an area handed in its own screens (tests, and the stand-ins' own checks).
bool isProvided(TourSection section);

// Forgets every provided screen (tests).
void clearForTesting();

} // namespace ShellScreens
