#pragma once

#include <QtCore/QString>

class QScrollArea;
class QWidget;

// Where the user is in a pane or form that is made again: how far it is scrolled, which field
// has the keyboard and where its cursor stands. A pane that rebuilds its content takes the
// place before and puts it back after, so a refresh never moves the user.
namespace RBKeepPlace {

struct Place {
    int scroll = -1;   // the vertical scroll value; -1 when there is no scroll area
    QString focusKey;  // which field had the keyboard (empty when none below the root)
    int cursor = -1;   // its cursor position, where it has one
};

// The place below `root`; `area` may be null (then the first scroll area in or around root).
Place take(QWidget *root, QScrollArea *area = nullptr);
// Puts it back on the content made again: the same scroll value (as soon as the content is tall
// enough for it), the keyboard on the field that stands where the focused one stood, its cursor
// where it was.
void restore(QWidget *root, const Place &place, QScrollArea *area = nullptr);

// Carries the scroll value of `from` (a scroll area, or the first one in it) onto `to`.
void carryScroll(QWidget *from, QWidget *to);

} // namespace RBKeepPlace
