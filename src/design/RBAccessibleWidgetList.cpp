/*
 * Shows a list widget to screen readers as the widgets of its items. Each question builds the row
 * list anew, so childCount(), child() and indexOfChild() share one numbering, which holds only
 * until items are added, removed, moved, hidden or shown.
 */
#include "design/RBAccessibleWidgetList.h"

#include "design/RBRowSync.h"

#include <QtWidgets/QListWidget>

RBAccessibleWidgetList::RBAccessibleWidgetList(QListWidget *list) : QAccessibleWidget(list, QAccessible::List)
{
}

QListWidget *RBAccessibleWidgetList::list() const
{
    return static_cast<QListWidget *>(widget());
}

QList<QWidget *> RBAccessibleWidgetList::rows() const
{
    QList<QWidget *> out;
    QListWidget *view = list();
    // A long list makes its rows as they come into view; a reader walks them all.
    RBRowSync::makeAll(view);
    for (int i = 0; i < view->count(); ++i) {
        QListWidgetItem *item = view->item(i);
        if (item->isHidden())
            continue;
        // Items without a widget are passed over like hidden ones, so a child's index can be below
        // its list row: with item 1 hidden, item 2 is child 1.
        if (QWidget *row = view->itemWidget(item))
            out.append(row);
    }
    return out;
}

int RBAccessibleWidgetList::childCount() const
{
    return int(rows().size());
}

QAccessibleInterface *RBAccessibleWidgetList::child(int index) const
{
    QWidget *row = rows().value(index);
    return row ? QAccessible::queryAccessibleInterface(row) : nullptr;
}

int RBAccessibleWidgetList::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child || !child->object() || !child->object()->isWidgetType())
        return -1;
    return int(rows().indexOf(static_cast<QWidget *>(child->object())));
}

QAccessibleInterface *RBAccessibleWidgetList::focusChild() const
{
    if (!list()->hasFocus() || !list()->currentItem())
        return nullptr;
    QWidget *row = list()->itemWidget(list()->currentItem());
    return row ? QAccessible::queryAccessibleInterface(row) : nullptr;
}
