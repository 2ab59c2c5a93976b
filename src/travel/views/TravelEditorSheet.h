#pragma once

#include "travel/TravelEditor.h"

#include <functional>

class AppStore;
class QDialog;
class QWidget;

// The sheet of a travel editor, presented by the detail column while TravelModel::editor is
// set. Until an editor of a kind has landed here, its sheet names what it would edit and
// sends the user to the tour's travel page on the web, where the service edits it.
namespace TravelEditorSheet {

using Factory = std::function<QDialog *(AppStore &store, const TravelEditor &editor, QWidget *parent)>;

// The sheet for an editor (never null).
QDialog *create(AppStore &store, const TravelEditor &editor, QWidget *parent);
// The title of the sheet: "Add flight", "Edit hotel", "Edit room list" and so on.
QString title(const TravelEditor &editor);
// Lets the editors hand in their sheets.
void provide(Factory factory);

} // namespace TravelEditorSheet
