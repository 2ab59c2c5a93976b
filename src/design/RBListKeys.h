#pragma once

#include <functional>

class QAbstractItemView;
class QModelIndex;
class QWidget;

// Keyboard for list columns with a detail column.
//
// follow(): the keyboard's current row becomes the selection. After an arrow key, Home, End,
// Page Up or Page Down moved the current row (the view scrolls it into sight), `choose` gets it,
// as a click would: the detail follows. Home and End go to the first and the last row that
// can be chosen, Page Down and Page Up a page on and back, past header rows. Only keys report: a refresh that sets the current row
// itself (restoring the selection) reports nothing, so nothing loops and the highlight stays.
//
//     RBListKeys::follow(m_list, [this](const QModelIndex &index) { choose(index); });
//
// strip(): a strip of items of which one is chosen (the day strip): follow()'s keys (Left and
// Right where the strip lies from left to right), Return, Enter and Space choose the current
// item, and Tab into the strip lands on the item `chosen` names, not on its first.
//
//     RBListKeys::strip(m_chips, [this](const QModelIndex &i) { pick(i); }, [this] { return chosenIndex(); });
//
// farKeys(): Home, End, Page Up and Page Down alone, for a list whose detail follows its
// current row by itself (QListWidget::currentItemChanged): the view's own keys stop at a
// header row and do nothing, and its page keys go nowhere where rows are nearly as tall as
// the list.
//
//     RBListKeys::farKeys(m_list);
//
// rowKeys(): a row of a hand-built list (rows in a layout, not an item view) takes the focus
// by Tab or click, opens with Return, Enter or Space, and passes the focus to the row above or
// below with the arrow keys; the menu key and Shift+F10 open its context menu. Where that menu removes it, `remove` does so on Delete (and
// Backspace), as the menu does, question included.
//
//     RBListKeys::rowKeys(row, [this, id] { edit(id); });
//     RBListKeys::rowKeys(row, [this, id] { edit(id); }, [this, id] { askToRemove(id); });
namespace RBListKeys {

void follow(QAbstractItemView *view, std::function<void(const QModelIndex &index)> choose);
void strip(QAbstractItemView *view, std::function<void(const QModelIndex &index)> choose,
           std::function<QModelIndex()> chosen);
void farKeys(QAbstractItemView *view);
void rowKeys(QWidget *row, std::function<void()> open, std::function<void()> remove = {});

} // namespace RBListKeys
