#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>
#include <utility>

class QAbstractButton;
class QAbstractItemView;
class QWidget;

// Going through a window with the keys, as a user does: Tab and Shift+Tab pressed on whatever
// has the focus, the arrows within a list, a strip or a bar of tabs. What the walk's key check
// (main/tst_walk_keys) and the tests around it share.
namespace walk::keys {

// A control the Tab key should stop at: it takes the focus by Tab, is enabled and shows.
bool takesTab(const QWidget *w);
// A button of a group of exclusive buttons other than the chosen one: the group is one stop,
// the arrows choose within it.
bool chosenWithinGroup(const QWidget *w);
// Every control of the window the Tab key should reach, in no particular order.
QList<QWidget *> expectedStops(QWidget *root);
// What stands for a focused widget among the stops: the control whose focus proxy it is, the
// editable box around a combo's field, else the widget itself.
QWidget *stopOf(QWidget *focused, const QList<QWidget *> &stops);

// What a reader hears of a control the keys reach: a name, and one that no other control of
// its window has (`heard`: role and name → the first control heard so). The finding, as its
// key ("focus stop without a name: <path>", "focus stops read alike: <path>") and detail, or
// an empty key. A field is told apart by its label, which Qt names it by.
std::pair<QString, QString> hear(QWidget *w, const QString &path, QHash<QString, QString> &heard);

// How a control looks, its focus ring included (drawn over its edge, or just around it).
QImage lookOf(QWidget *w);

// One press of Tab (forward) or Shift+Tab on the widget that has the focus, as the keyboard
// sends it. A multi-line field whose Tab is typing is left as Qt's chain goes on (the key
// would type into it). Returns where the focus went.
QWidget *press(bool forward);

// One way round a window: the focus set on the window itself, then Tab (or Shift+Tab) pressed
// until it comes back to where it began, leaves the window or `limit` presses have gone. A
// control that keeps the focus for a few presses (a table whose cells Tab goes through) is
// listed once. `arrived` sees each control as the focus comes to it.
struct Round {
    QList<QPointer<QWidget>> stops; // in the order reached
    QPointer<QWidget> stuck;        // where Tab stayed and went nowhere
    bool circled = false;           // came back before its start: the rest is out of reach
};
Round round(QWidget *root, bool forward, int limit, const std::function<void(QWidget *)> &arrived = {});

// The tabs of a bar that is one Tab stop (Left and Right go between its tabs): those shown,
// in order; empty for any other control.
QList<QAbstractButton *> oneStopTabs(const QWidget *tab);
// The other buttons of the exclusive group of `button`, shown and enabled.
QList<QAbstractButton *> groupOf(const QAbstractButton *button);
// The keys that go to the next and previous row of a list (Down and Up, Right and Left where
// it lies from left to right).
std::pair<int, int> arrowsOf(const QAbstractItemView *view);

} // namespace walk::keys
