#pragma once

class QLineEdit;
class QWidget;

// A search field inside a sheet: Return runs its search (returnPressed) and nothing else. A
// line edit passes Return on to its dialog, which would press the default button (a sheet's
// "Save") as well; a marked field keeps it.
//
//     RBSearchField::searchOnly(name);
//     connect(name, &QLineEdit::returnPressed, this, &HotelEditor::search);
namespace RBSearchField {

void searchOnly(QLineEdit *field);

// The search field of a screen (the list's search): Ctrl+F anywhere in its window puts the
// focus there, with its text selected, while it shows.
//
//     RBSearchField::screenSearch(m_search);
void screenSearch(QLineEdit *field);
bool isScreenSearch(const QLineEdit *field);
// Gives a window the Find key (Ctrl+F) that focuses the screen's search field it shows.
void findKey(QWidget *window);
// The screen's search field a window shows (its first in the Tab order), or null.
QLineEdit *shownScreenSearch(QWidget *window);

} // namespace RBSearchField
