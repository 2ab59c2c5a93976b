#pragma once

#include <QtCore/QStringList>

class QWidget;

// Where the keyboard focus is, for the whole program.
//
// A control the focus reaches from the keyboard (Tab, Shift+Tab, a shortcut, the arrow keys
// between rows) shows it: the kit's buttons and chips and the text fields draw their own focus;
// every other control (a row, a tile, a list, a strip's day, a tab) gets a ring in the accent
// colour, drawn over its edge (around a list, where there is room), in light and dark alike. Focus that a click or a window's activation
// gives draws no ring, as on the buttons.
//
// Escape on a sheet whose fields the user has changed asks first, as quitting does (Ask::unsaved):
// "Save" presses the sheet's default button (its save, while it may save), "Don't Save" closes
// it, "Cancel" stays. A sheet nobody typed in, or whose fields read as they read before the
// first key or click, closes at once.
//
// Tab into a list with no current row and nothing chosen leaves it so (Qt would make its first
// row current, and a list whose detail follows that row would open it unasked): the arrows
// choose from there.
//
// Return and Enter press a focused row, tile or tab of the program's own (a button that is no
// push button nor check box) as Space and a click do.
//
// A dialog opens with the focus in its first field (a text field, a picker, a list: not a
// button), so that typing lands there at once, unless the dialog put the focus somewhere of its
// own before it showed. The Tab order then goes on through the fields and reaches the buttons
// last.
namespace RBKeyboard {

// For the whole program (the look installs it); installing it again does nothing more.
void install();

// Whether a control draws its keyboard focus itself (no ring over it).
bool drawsOwnFocus(const QWidget *widget);

// The first field of a window in its Tab order: the first control that takes the focus by Tab
// and is not a push button (nor a plain scroll area); null when it has none.
QWidget *firstField(QWidget *window);

// What a dialog's fields hold, one line each, to tell whether the user changed them.
QStringList fieldValues(QWidget *dialog);

// The ring over (or around) a control, when it has the keyboard focus (null otherwise).
QWidget *ringOf(const QWidget *widget);

} // namespace RBKeyboard
