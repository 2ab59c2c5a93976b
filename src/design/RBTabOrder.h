#pragma once

#include <QtCore/QList>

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

// A bar of tabs is one stop of the Tab order, not one per tab: Tab reaches the current tab
// (`current`, else the first shown), Left and Right go from tab to tab, Home and End to the
// first and last; Space, Return and Enter press the tab (RBKeyboard). Call it again whenever
// the tabs or the current one change; `bar` holds them.
//
//     RBTabOrder::oneStop(this, buttons, activeButton);
void oneStop(QWidget *bar, const QList<QAbstractButton *> &tabs, QAbstractButton *current);

} // namespace RBTabOrder
