#pragma once

#include <QtCore/QString>

#include <functional>

class AppStore;
class QWidget;

// Where a screen reaches a sheet or a selection of an area that stands above it, as the day sheet
// does: the area that owns it hands in how it opens, once at start-up, as the screens do through
// ShellScreens. A hook nobody handed in does nothing.
namespace ShellHooks {

enum class Hook {
    uploadSheet,  // the files upload sheet over `parent`, for the files waiting in the files model
    travelEditor, // the travel editor sheet over `parent`, for the editor the travel model holds
    advanceDay,   // advancing on the sheet of `date` (its model saves another show's edits first)
};

using Handler = std::function<void(AppStore &store, QWidget *parent, const QString &date)>;

// Hands in (or replaces) what a hook does.
void provide(Hook hook, Handler handler);
// Runs what was handed in for `hook`; false, with nothing done, when nothing was.
bool run(Hook hook, AppStore &store, QWidget *parent, const QString &date = QString());

// Forgets every hook (tests).
void clearForTesting();

} // namespace ShellHooks
