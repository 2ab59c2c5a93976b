/*
 * Drives the keyboard focus through a window and records where it goes. The expected stops are
 * worked out from the widgets' properties, while a round presses Tab or Backtab for real until the
 * focus is back at its start, leaves the window, sticks or runs in a smaller circle. Other
 * functions tell what a screen reader would say at a stop, how it looks, and which controls are
 * reached with the arrow keys instead. The presses depend on the application's one focus widget,
 * so the window has to be able to hold the focus.
 */
#include "support/walk/KeySteps.h"

#include "support/walk/WalkWidgets.h"

#include "support/Accessibility.h"

#include <QtGui/QAccessible>

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace walk::keys {

namespace {

// A multi-line field that takes Tab as typing.
bool typesTab(const QWidget *w)
{
    // A read-only field does not type the Tab, so it counts as an ordinary stop and gets a real
    // key press.
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(w))
        return !text->tabChangesFocus() && !text->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(w))
        return !text->tabChangesFocus() && !text->isReadOnly();
    return false;
}

// A list whose cells Tab goes through before it leaves, a date field whose parts (day, month,
// year) it goes through.
bool tabsThroughParts(const QWidget *w)
{
    if (qobject_cast<const QDateTimeEdit *>(w))
        return true;
    const auto *view = qobject_cast<const QAbstractItemView *>(w);
    return view && view->tabKeyNavigation();
}

} // namespace

// Tells whether Tab should be able to stop at the widget. One with a focus proxy is left out
// because the focus goes to the proxy, which is judged as a widget of its own. Click focus alone
// does not pass the policy test, and a widget without any area can't be seen as a stop.
bool takesTab(const QWidget *w)
{
    return !w->isWindow() && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()
           && !w->size().isEmpty();
}

// True for an unchecked button of an exclusive group, which the arrow keys reach and Tab passes
// by. With the second of three radio buttons checked, the first and third give true and the second
// false. A plain check box gives false.
bool chosenWithinGroup(const QWidget *w)
{
    const auto *button = qobject_cast<const QAbstractButton *>(w);
    return button && button->isCheckable() && (button->autoExclusive() || (button->group() && button->group()->exclusive()))
           && !button->isChecked();
}

QList<QWidget *> expectedStops(QWidget *root)
{
    QList<QWidget *> stops;
    for (QWidget *w : visibleWidgets(root))
        if (w != root && takesTab(w) && !chosenWithinGroup(w))
            stops << w;
    return stops;
}

// Climbs from the focused widget to the nearest one that is in the list, so focus on an inner part
// counts for the control around it. Without such a parent the focused widget itself comes back,
// which may be null, so the result need not be one of the stops.
QWidget *stopOf(QWidget *focused, const QList<QWidget *> &stops)
{
    for (QWidget *w = focused; w && !w->isWindow(); w = w->parentWidget())
        if (stops.contains(w))
            return w;
    return focused;
}

// Returns a problem and its detail, or two empty strings when there is nothing to report. The
// caller keeps the table of what was heard and passes it to every call; a fresh table for each
// window keeps equal names in different windows apart.
std::pair<QString, QString> hear(QWidget *w, const QString &path, QHash<QString, QString> &heard)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (!iface)
        return {};
    const QString name = iface->text(QAccessible::Name).trimmed();
    if (name.isEmpty()) {
        // A line edit without a name is passed over here and is not entered in the table.
        if (qobject_cast<QLineEdit *>(w))
            return {};
        return {QStringLiteral("focus stop without a name: ") + path, test::roleName(iface->role())};
    }
    const QString key = test::roleName(iface->role()) + QLatin1Char(' ') + name;
    // Role and name together form the key, so a button and a tab may both be called "Files". The
    // first path stays in the table, and a third stop that reads alike is compared with the first.
    if (const auto it = heard.constFind(key); it != heard.constEnd())
        return {QStringLiteral("focus stops read alike: ") + path, key + QStringLiteral(" as ") + *it};
    heard.insert(key, path);
    return {};
}

// Pictures the widget out of its window with three pixels more on each side, so that a focus ring
// drawn around it is included: a widget of 100 by 30 gives an area of 106 by 36. Pending events
// are handled first, or the picture could show the state before the last focus change.
QImage lookOf(QWidget *w)
{
    QCoreApplication::processEvents();
    QWidget *window = w->window();
    if (window == w)
        return w->grab().toImage();
    return window->grab(QRect(w->mapTo(window, QPoint(0, 0)), w->size()).adjusted(-3, -3, 3, 3)).toImage();
}

// Moves the focus one step and returns the widget that has it afterwards. That can be the same
// widget, one in another window, or null.
QWidget *press(bool forward)
{
    QWidget *from = QApplication::focusWidget();
    if (!from)
        return nullptr;
    if (typesTab(from)) {
        // Leaving it as Qt's chain goes on (a Tab key would type into it).
        QWidget *next = forward ? from->nextInFocusChain() : from->previousInFocusChain();
        // The focus chain is a ring, so reaching the start again means that nothing else takes
        // Tab; the focus then stays where it was. The guard ends the loop should the ring never
        // come back to the start.
        for (int guard = 0; next != from && guard < 100000; ++guard) {
            if (next->window() == from->window() && takesTab(next))
                break;
            next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
        }
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    } else if (forward) {
        QTest::keyClick(from, Qt::Key_Tab);
    } else {
        // Going back is sent as Backtab with Shift held, the form in which Qt reports Shift+Tab.
        QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
    }
    return QApplication::focusWidget();
}

// Goes once around the window, starting from the root itself. The limit bounds the presses after
// the first one, and arrived, which may be empty, is called once for each new stop while it has
// the focus. An empty list of stops means that the root could not take the focus or that the first
// press led to no other widget in it.
Round round(QWidget *root, bool forward, int limit, const std::function<void(QWidget *)> &arrived)
{
    Round r;
    root->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() != root)
        return r;
    QWidget *first = press(forward);
    if (!first || first == root || first->window() != root)
        return r;
    r.stops << first;
    if (arrived)
        arrived(first);
    int inside = 0; // presses that stayed in a list of cells
    for (int i = 0; i < limit; ++i) {
        QWidget *from = QApplication::focusWidget();
        QWidget *to = press(forward);
        if (!to || to->window() != root)
            break;
        // Back at the start: once round (a window of one control included).
        if (to == first && (to != from || !tabsThroughParts(from)))
            break;
        // The focus did not move. In a list of cells or a date field that is normal for a while,
        // so up to 399 such presses in a row are allowed; the 400th, or the first in any other
        // widget, marks it as stuck. These presses use up the limit too.
        if (to == from) {
            if (tabsThroughParts(from) && ++inside < 400)
                continue;
            r.stuck = from;
            break;
        }
        // Counts presses in a row only, so each list on the way gets its full allowance.
        inside = 0;
        // Back at a stop other than the first: the focus runs in a smaller circle. For A, B, C, B
        // the list ends with B a second time, which shows where the circle closes. A proper return
        // to A has left the loop above, without the flag and without A being added again.
        if (r.stops.contains(to)) {
            r.circled = true;
            r.stops << to;
            break;
        }
        r.stops << to;
        if (arrived)
            arrived(to);
    }
    return r;
}

// Finds the buttons that share one Tab stop with the given one. It climbs to the nearest parent
// that has a direct child object named "rbOneTabStop"; the result is empty if there is none or the
// widget is no button.
QList<QAbstractButton *> oneStopTabs(const QWidget *tab)
{
    QList<QAbstractButton *> tabs;
    if (!qobject_cast<const QAbstractButton *>(tab))
        return tabs;
    for (QWidget *bar = tab->parentWidget(); bar && !bar->isWindow(); bar = bar->parentWidget()) {
        if (!bar->findChild<QObject *>(QStringLiteral("rbOneTabStop"), Qt::FindDirectChildrenOnly))
            continue;
        // The search goes through all levels below the bar, so the exact class is compared to keep
        // other buttons in it out. The given tab is in the result itself when visible and enabled.
        for (QAbstractButton *button : bar->findChildren<QAbstractButton *>())
            if (button->metaObject() == tab->metaObject() && button->isVisible() && button->isEnabled())
                tabs << button;
        break;
    }
    return tabs;
}

// Collects the visible, enabled buttons of which only one can be checked, the given one included.
// A button group names its members wherever they sit; auto-exclusive buttons belong together by
// having the same parent, so only direct children are searched. A button in neither arrangement
// gives an empty list.
QList<QAbstractButton *> groupOf(const QAbstractButton *button)
{
    QList<QAbstractButton *> members;
    if (!button->isCheckable())
        return members;
    QList<QAbstractButton *> all;
    if (button->group() && button->group()->exclusive())
        all = button->group()->buttons();
    else if (button->autoExclusive() && button->parentWidget())
        for (QAbstractButton *sibling : button->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            if (sibling->autoExclusive() && sibling->isCheckable())
                all << sibling;
    for (QAbstractButton *member : all)
        if (member->isVisible() && member->isEnabled())
            members << member;
    return members;
}

// The key for the next item comes first, the one for the previous item second. Only a list view
// that flows from left to right uses Right and Left; tables, trees and other lists use Down and
// Up.
std::pair<int, int> arrowsOf(const QAbstractItemView *view)
{
    if (const auto *list = qobject_cast<const QListView *>(view); list && list->flow() == QListView::LeftToRight)
        return {Qt::Key_Right, Qt::Key_Left};
    return {Qt::Key_Down, Qt::Key_Up};
}

} // namespace walk::keys
