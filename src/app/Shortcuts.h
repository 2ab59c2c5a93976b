#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QKeySequence>

// The keyboard shortcuts of the menu commands, and the help texts that name them in this
// platform's form ("Go to today (Ctrl+T)").
namespace Shortcuts {

QKeySequence goToToday();     // Ctrl+T
QKeySequence refresh();       // Ctrl+R
// Every key of the Refresh command: Ctrl+R, and F5 as desktops other than GNOME reload.
QList<QKeySequence> refreshKeys();
QKeySequence daySheetPdf();   // Shift+Ctrl+P
QKeySequence openInBrowser(); // Shift+Ctrl+O
QKeySequence newTour();       // Shift+Ctrl+N
QKeySequence platform();      // Alt+Ctrl+A
QKeySequence switchTour();    // Shift+Ctrl+T
QKeySequence inbox();         // Ctrl+0
QKeySequence settings();      // Ctrl+Comma
// Ctrl+Q on every desktop (the platform's own binding is empty where the desktop has none).
QKeySequence quit();
// Ctrl+1 … Ctrl+9 for the positions 0 … 8 among the visible tabs; none from the tenth on.
QKeySequence tab(int position);

// A menu title with a mnemonic of its own among `taken` (which gets its letter): the first of
// its letters no other title of the bar has; an "&" of the text shows as itself.
QString withMnemonic(const QString &title, QString &taken);

// The shortcut as this platform writes it.
QString text(const QKeySequence &sequence);
// A help text (already translated) followed by a space and the shortcut in parentheses.
QString help(const QString &text, const QKeySequence &sequence);

} // namespace Shortcuts
