#pragma once

#include "travel/TravelEditor.h"

class AppStore;
class QDialog;
class QWidget;

// The one travel editor sheet: turns the model's editor value into the flight, ground-trip,
// hotel or room-list editor, each of which makes its own draft from the record it gets.
namespace TravelEditorSheet {

QDialog *create(AppStore &store, const TravelEditor &editor, QWidget *parent);

} // namespace TravelEditorSheet
