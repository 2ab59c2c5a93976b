/*
 * Maps a day sheet value to a newly built editor. The value's kind selects the class, and its
 * payload, where the kind has one, goes to the constructor. Nothing is shown or kept here: the
 * caller gets the dialog and must handle nullptr.
 */
#include "days/DayEditors.h"

#include "days/ContactEditor.h"
#include "days/EventEditor.h"
#include "days/NoteEditor.h"
#include "design/PlaceEditor.h"
#include "days/ScheduleToolsSheet.h"
#include "days/ShowEditor.h"

QDialog *DayEditors::create(const DaySheet &sheet, AppStore &store, QWidget *parent)
{
    using K = DaySheet::Kind;
    switch (sheet.kind()) {
    // The three event kinds share one editor and differ only in which argument carries the
    // payload: third here, second for EditEvent, fourth for NewEventNamed.
    case K::NewEvent: return new EventEditor(store, std::nullopt, sheet.payload(), QString(), parent);
    case K::EditEvent: return new EventEditor(store, sheet.payload(), QString(), QString(), parent);
    case K::NewEventNamed: return new EventEditor(store, std::nullopt, QString(), sheet.payload(), parent);
    case K::EditNote: return new NoteEditor(store, sheet.payload(), parent);
    case K::NewNote: return new NoteEditor(store, std::nullopt, parent);
    case K::Tools: return new ScheduleToolsSheet(store, parent);
    case K::Place: return new PlaceEditor(store, parent);
    case K::Show: return new ShowEditor(store, parent);
    case K::NewContact: return new ContactEditor(store, parent);
    case K::NewEntry: return nullptr; // the day sheet view shows its own chooser
    }
    return nullptr;
}
