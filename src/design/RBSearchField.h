#pragma once

class QLineEdit;

// A search field inside a sheet: Return runs its search (returnPressed) and nothing else. A
// line edit passes Return on to its dialog, which would press the default button (a sheet's
// "Save") as well; a marked field keeps it.
//
//     RBSearchField::searchOnly(name);
//     connect(name, &QLineEdit::returnPressed, this, &HotelEditor::search);
namespace RBSearchField {

void searchOnly(QLineEdit *field);

} // namespace RBSearchField
