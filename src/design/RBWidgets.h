#pragma once

#include <QtCore/QList>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QPalette>

#include <functional>
#include <initializer_list>
#include <utility>

class QBoxLayout;
class QLabel;
class RBDynamicColor;
class QWidget;
class QString;

class QLineEdit;
class QObject;
class QScrollArea;
class QStackedLayout;
class QToolButton;

// Small helpers the components share to dress plain Qt widgets.
namespace RBWidgets {

// Sets the colour a widget draws its text (and symbols that follow the text) in.
void setForeground(QWidget *widget, const QColor &color);
// The same with a colour token (RB::label() and the like), which the widget keeps following
// when the appearance changes between light and dark.
void setForeground(QWidget *widget, const RBDynamicColor &color);

// `palette` with `color` for its texts, as setForeground() gives a widget (dimmed while
// disabled): for a widget that paints another's look with a palette of its own.
QPalette withForeground(QPalette palette, const QColor &color);

// The text colour a widget currently draws with.
QColor foreground(const QWidget *widget);

// Shows or hides a part of a screen. A part never hidden yet shows with its parent: showing it
// while the parent is still hidden (a screen or sheet being made, before the window places it)
// would lay it out at once, at a size it does not keep.
void setShown(QWidget *part, bool shown);

// A page of `stack` (a stacked layout or widget) made by `make` the first time it is asked for:
// a screen's pages besides the usual one (loading, empty, failed) are mostly never needed.
template <class Stack, class Page, class Make>
Page *pageOnce(Stack *stack, Page *&page, Make &&make)
{
    if (!page) {
        page = make();
        stack->addWidget(page);
    }
    return page;
}

// The name a screen gives the page its stack shows, by which its tests and the walks read the
// state it is in: the first of `named` that is the current page, else `otherwise`.
QString shownPage(const QStackedLayout *pages, std::initializer_list<std::pair<const QWidget *, const char *>> named,
                  const char *otherwise);

// A label for plain text (no rich text, no links): `wrap` lets it grow to several lines.
QLabel *textLabel(const QString &text, bool wrap, QWidget *parent = nullptr);

// Multiplies the opacity of everything a widget draws (1 removes the effect).
void setOpacity(QWidget *widget, qreal opacity);

// Sets a tooltip that shows its text as it is. Every tooltip is plain text (RBAppStyle), so
// this is the same as setToolTip(); a tour or entry name that looks like markup stays text.
void setPlainToolTip(QWidget *widget, const QString &text);

// Takes a widget off the screen for good: hidden at once, in the same turn as whatever
// replaces it, and deleted a moment later away from its window, once the window has painted
// the replacement, so that its deletion neither delays that paint nor causes another.
void retire(QWidget *widget);
// Marks a widget taken off the screen for good that its owner deletes itself soon (the
// shell's replaced screens): isRetired sees it, as it sees widgets given to retire().
void markRetired(QWidget *widget);
// The widget, or one it is inside, was taken off the screen for good. A screen that follows
// a model stops redrawing then: its changes would never be seen.
bool isRetired(const QWidget *widget);

// A mark the program set on an object with setProperty() (a name no class declares), or an
// invalid value. QObject::property() first looks the name up among every declared property of
// the object's classes, which on a plain label is some seventy names compared: the walks over a
// whole window (its Tab chain, the first description of each widget shown) ask that of every
// widget, and nearly all of them carry no mark at all.
QVariant mark(const QObject *object, const char *name);

// Lays `rows` out in `column`, in their order, with a divider between each two. `dividers` is
// the pool they come from: grown with `makeDivider` and cut (the extra ones retired) to one
// fewer than the rows. The layout is filled again only when its order changed; it owns none of
// the widgets, so a row kept through a refresh keeps its place, focus and state.
void stackWithDividers(QBoxLayout *column, const QList<QWidget *> &rows, QList<QWidget *> &dividers,
                       const std::function<QWidget *()> &makeDivider);

// Gives a search field its clear button when its text first changes (at once when it holds text
// already). An empty field shows no clear button, so it looks the same, but its screen opens
// without what making the button costs: its symbol, a lookup in the desktop's icon theme, and the
// fade a new button starts on an empty field, which repaints the field (and so the window) every
// frame for some 160 ms at every opening of the screen but the first. `made` hears the button
// once it exists (to name it for screen readers, say).
void clearButtonOnUse(QLineEdit *field, std::function<void(QToolButton *)> made = {});

// Tells `area`, before it lays its page out at a new size, whether the page scrolls there: left
// to itself it lays a tall page out at the full width, finds it too tall, shows its bar and lays
// it all out again at the width beside the bar, measuring the page's wrapping texts at both
// widths. The page's height at that width (which the area then takes from the layouts' caches)
// gives the bar a range before the page is placed; the area sets the real range right after,
// and shows and hides the bar as before. For pages that are mostly taller than their area: one
// that fits is measured at the narrower width for nothing.
void scrollBarAhead(QScrollArea *area);

} // namespace RBWidgets
