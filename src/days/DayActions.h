#pragma once

#include "core/TourSection.h"

#include <QtCore/QString>

#include <QCoroTask>

#include <optional>

class AppStore;

// The day changes made straight from the day sheet, without an editor, and the day sheet's
// downloads and jumps. They act on the store's selected tour (and date) and report failures
// in the status bar.
namespace DayActions {

// POST …/days/<date>/visible {"visible": flag}, then the day list again.
QCoro::Task<> setDayVisible(AppStore &store, QString date, bool visible);
// DELETE …/events/<item>, then the open day again.
QCoro::Task<> deleteEvent(AppStore &store, QString eventID);
// DELETE …/days/<selected date>/contacts/<contact>, then the open day again.
QCoro::Task<> removeContact(AppStore &store, QString contactID);

// Saves the selected day's sheet PDF into the Downloads folder under a name no earlier
// download has, and shows it in the file manager. Returns the saved file, or nothing (the
// status bar says why; an answer that is no PDF is not saved).
QCoro::Task<std::optional<QString>> downloadDaySheet(AppStore &store);
// "Day Sheet <tour> <date>" with "/" and ":" made "-".
QString daySheetBaseName(const QString &tourName, const QString &date);

// Opens the advance section on a day's sheet, through the advance screens' hook
// (ShellHooks::Hook::advanceDay); without it the section opens as it is.
void openAdvance(AppStore &store, const QString &date);
// Opens the money section (with the day's show when the money model knows it).
void openSettlement(AppStore &store, const QString &date);
// The jump of an open item of today's off-day card: leaves the inbox or company area and
// shows the section (the guest list on that show).
void jump(AppStore &store, TourSection section, const QString &date);

} // namespace DayActions
