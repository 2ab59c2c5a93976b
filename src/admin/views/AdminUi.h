#pragma once

#include "design/RBRowSync.h"

class QListWidget;

#include <QtCore/QString>
#include <QtGui/QFont>

#include <functional>

class QBoxLayout;
class QLabel;
class QLayout;
class QToolButton;
class QVBoxLayout;
class QWidget;

// Small pieces the console's panes share.
namespace AdminUi {

// Removes and deletes every item of a layout (widgets and nested layouts).
void clear(QLayout *layout);
// A label of plain text in a font, optionally in the secondary colour, on one line (which
// may be cut when space runs short) unless `wrap`.
QLabel *text(const QString &text, const QFont &font, bool secondary = false, bool wrap = false);
// An address longer than a narrow line holds, with places to break after its "@" and its dots:
// a line ends only between words, and the whole address would push its row's button out of
// sight. A short one is as it came.
QString breakable(const QString &address);
// The list's rows become `rows` (as RBRowSync::sync), each as wide as the list's view: its
// texts shorten to fit and what stands at its right end (a login, a count, a button) stays in
// sight. The list never scrolls sideways.
void syncRows(QListWidget *list, const QList<RBRowSync::Row> &rows);
// A label that keeps the width of its text (a figure, a date, an address): it never gives way
// to its neighbours, so it is never cut.
QLabel *natural(QLabel *label);
// A borderless button showing a symbol, with a tooltip, running `action`.
QToolButton *iconButton(const QString &symbol, const QString &tooltip, std::function<void()> action);
// A horizontal line.
QWidget *divider();
// A scrolling page of rows, top-aligned; `rows` receives the column the rows go into.
QWidget *scrollList(QVBoxLayout *&rows, int spacing);
// A widget holding a layout with no margins.
QWidget *hold(QLayout *layout);
// The system font at 10 points times the text size, optionally monospaced and in a weight.
QFont small(bool monospaced = false, QFont::Weight weight = QFont::Normal);

} // namespace AdminUi
