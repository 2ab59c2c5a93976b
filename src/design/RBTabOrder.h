#pragma once

#include <QtCore/QList>

#include <functional>

class QAbstractButton;
class QWidget;

// The Tab order of a window, part by part. Qt puts a widget made after its window was built at
// the end of the window's Tab chain, wherever it shows: tabs and rows rebuilt on a refresh, a
// menu added to a line later. chain() puts the parts back in the order they show, each part
// keeping the order of its own controls, and leaves the rest of the window's chain as it was
// (before the parts when it came before them, after them otherwise). A control inside two
// parts goes with the first; empty parts are left out. Call it again whenever a part is
// rebuilt.
//
//     RBTabOrder::chain({m_toolbar, m_tabs, m_list, m_detail});
//     RBTabOrder::chain({m_typeMenu, m_line}); // the menu first, then the rest of its line
namespace RBTabOrder {

void chain(const QList<QWidget *> &parts);

// Controls made after their window was built come last in its Tab order: this puts those
// inside `parts` (each part's in the order they were made, the parts in their order) right after
// `previous`, where they show. With no `previous`, they follow each other from the first on.
//
//     RBTabOrder::placeAfter(m_header, {m_rowsMadeNow}); // back behind the header's links
void placeAfter(QWidget *previous, const QList<QWidget *> &parts);

// Keeps the parts in that order whenever their content is built: chain(parts()) now, and again
// once a control is made or moved inside `holder` (a list filled in when its answer comes, a
// detail page built anew), after the event that made it and at the latest before the next Tab
// or Shift+Tab in holder's window. `parts` is asked each time, so a part replaced by another
// screen is followed. The keeping ends with `holder`.
//
//     RBTabOrder::keep(this, [this] { return QList<QWidget *>{m_tabs, m_list, m_detail}; });
void keep(QWidget *holder, std::function<QList<QWidget *>()> parts);

// A bar of tabs is one stop of the Tab order, not one per tab: Tab reaches the current tab
// (`current`, else the first shown), Left and Right go from tab to tab, Home and End to the
// first and last; Space, Return and Enter press the tab (RBKeyboard). Call it again whenever
// the tabs or the current one change; `bar` holds them.
//
//     RBTabOrder::oneStop(this, buttons, activeButton);
void oneStop(QWidget *bar, const QList<QAbstractButton *> &tabs, QAbstractButton *current);

} // namespace RBTabOrder
