#pragma once

#include "days/DaySheet.h"

class AppStore;
class QDialog;
class QWidget;

// The editors that a day sheet value opens. The day sheet view asks here for the sheet of a
// value and presents it; the editor writes through the store, reloads the day and closes
// itself.
namespace DayEditors {

// A new, window-modal editor sheet for the value, parented to `parent` and not yet shown;
// nullptr for NewEntry (the day sheet view shows its own chooser) and while no editor exists
// for the value. The sheet loads what it edits when it is first shown, deletes itself when
// it closes (hold it in a QPointer) and, after a successful write, reloads the day and
// closes itself.
QDialog *create(const DaySheet &sheet, AppStore &store, QWidget *parent);

} // namespace DayEditors
