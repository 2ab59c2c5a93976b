#include "travel/views/TravelEditorSheet.h"

#include "core/TourScope.h"
#include "travel/views/TravelFlightEditor.h"
#include "travel/views/TravelHotelEditor.h"
#include "travel/views/TravelRoomsEditor.h"
#include "travel/views/TravelTransferEditor.h"

namespace TravelEditorSheet {

namespace {

QDialog *make(AppStore &store, const TravelEditor &editor, QWidget *parent)
{
    switch (editor.kind) {
    case TravelEditor::Kind::flight:
        return new TravelFlightEditor(store, editor.flight, parent);
    case TravelEditor::Kind::transfer:
        return new TravelTransferEditor(store, editor.transfer, editor.mode, parent);
    case TravelEditor::Kind::rooms:
        if (editor.hotel)
            return new TravelRoomsEditor(store, *editor.hotel, parent);
        break;
    case TravelEditor::Kind::hotel:
        break;
    }
    return new TravelHotelEditor(store, editor.hotel, parent);
}

} // namespace

QDialog *create(AppStore &store, const TravelEditor &editor, QWidget *parent)
{
    QDialog *sheet = make(store, editor, parent);
    // The editor writes to the tour it was opened on; when another tour is selected meanwhile
    // (a notification, the tour switcher), it closes rather than save into that one.
    TourScope(store).onLeave(sheet, [sheet] { sheet->reject(); });
    return sheet;
}

} // namespace TravelEditorSheet
