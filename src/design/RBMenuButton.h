#pragma once

class QToolButton;
class QWidget;

// A tool button that opens its menu as it is pressed and shows its symbol (and text) alone,
// with no menu arrow beside it: a "More" button, a chooser beside a field. The application's
// style (RBAppStyle) leaves the arrow out of the buttons made so here, so that such a button
// needs no style sheet of its own: a sheet gives its widget a style-sheet style to polish and
// paint through, at every show of the page holding it.
namespace RBMenuButton {

// Makes `button` open its menu at once and draw no arrow for it. Its size is the same as
// with the arrow (the arrow only ever took room in a split button's own part).
void setUp(QToolButton *button);

// Whether `widget` is a button made so.
bool drawsNoArrow(const QWidget *widget);

} // namespace RBMenuButton
