/*
 * Remembers, by widget address, which widgets are read as rows, lists, lists of widget rows or
 * tables, with the callbacks for their texts, menus and columns. The setup calls of RBAccessible
 * fill these tables, and its factory consults them when Qt asks for a description. Adding a widget
 * also ties its entry to its destroyed signal, so a later widget at the same address starts
 * unmarked.
 */
#include "design/RBAccessibleRegistry.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtWidgets/QListWidget>

namespace {

// A widget's entry goes with the widget: the key is only compared once it is destroyed.
QHash<const QObject *, std::function<RBAccessible::Row()>> &rows()
{
    static QHash<const QObject *, std::function<RBAccessible::Row()>> table;
    return table;
}

QSet<const QObject *> &lists()
{
    static QSet<const QObject *> set;
    return set;
}

// The lists of widget rows, with what their context menu offers (empty: no menu).
QHash<const QObject *, std::function<bool(QListWidgetItem *)>> &widgetRowLists()
{
    static QHash<const QObject *, std::function<bool(QListWidgetItem *)>> table;
    return table;
}

QHash<const QObject *, std::function<QStringList()>> &tables()
{
    static QHash<const QObject *, std::function<QStringList()>> table;
    return table;
}

QSet<const QObject *> &describedByQt()
{
    static QSet<const QObject *> set;
    return set;
}

} // namespace

namespace RBAccessibleRegistry {

// The pointer leads into the table itself, so it holds only until a row is added or removed; null
// means the widget is no row.
const std::function<RBAccessible::Row()> *row(const QObject *widget)
{
    const auto it = rows().constFind(widget);
    return it == rows().constEnd() ? nullptr : &*it;
}

void addRow(QWidget *widget, std::function<RBAccessible::Row()> texts)
{
    if (!rows().contains(widget))
        QObject::connect(widget, &QObject::destroyed, [](QObject *gone) { rows().remove(gone); });
    rows().insert(widget, std::move(texts));
}

bool isList(const QObject *widget)
{
    return lists().contains(widget);
}

void addList(QWidget *widget)
{
    if (lists().contains(widget))
        return;
    lists().insert(widget);
    QObject::connect(widget, &QObject::destroyed, [](QObject *gone) { lists().remove(gone); });
}

bool hasWidgetRows(const QObject *list)
{
    return widgetRowLists().contains(list);
}

void addWidgetRows(QListWidget *list)
{
    // Returning here keeps a menu callback set earlier, which the empty one below would overwrite.
    if (widgetRowLists().contains(list))
        return;
    widgetRowLists().insert(list, {});
    QObject::connect(list, &QObject::destroyed, [](QObject *gone) { widgetRowLists().remove(gone); });
}

bool offersMenu(const QListWidget *list, QListWidgetItem *item)
{
    const auto it = widgetRowLists().constFind(list);
    // An empty callback means no menu and is tested first, since calling it would throw.
    return it != widgetRowLists().constEnd() && *it && (*it)(item);
}

void setRowMenus(QListWidget *list, std::function<bool(QListWidgetItem *)> offers)
{
    // Comes first so that the entry has its clean-up connection; the assignment alone would create
    // one without it.
    addWidgetRows(list);
    widgetRowLists()[list] = std::move(offers);
}

// Null means no table, while a pointer to an empty function means a table whose columns come from
// its grid.
const std::function<QStringList()> *tableColumns(const QObject *widget)
{
    const auto it = tables().constFind(widget);
    return it == tables().constEnd() ? nullptr : &*it;
}

void addTable(QWidget *widget, std::function<QStringList()> columns)
{
    if (!tables().contains(widget))
        QObject::connect(widget, &QObject::destroyed, [](QObject *gone) { tables().remove(gone); });
    tables().insert(widget, std::move(columns));
}

QWidget *tableOf(const QWidget *row)
{
    if (tables().isEmpty())
        return nullptr;
    for (QWidget *up = row->parentWidget(); up; up = up->parentWidget()) {
        if (tables().contains(up))
            return up;
        if (up->isWindow())
            break;
    }
    return nullptr;
}

void noteDescribedByQt(QObject *view)
{
    if (describedByQt().contains(view))
        return;
    describedByQt().insert(view);
    QObject::connect(view, &QObject::destroyed, [](QObject *gone) { describedByQt().remove(gone); });
}

bool takeDescribedByQt(QObject *view)
{
    // True only when a note was there, and takes it away, so the caller drops Qt's description
    // once.
    return describedByQt().remove(view);
}

QListWidget *listOf(const QWidget *row)
{
    // An item's widget sits on the list's viewport.
    const QWidget *viewport = row->parentWidget();
    QWidget *list = viewport ? viewport->parentWidget() : nullptr;
    // Only lists added as QListWidget are in that table, which makes the cast below valid.
    if (!list || !hasWidgetRows(list))
        return nullptr;
    auto *listWidget = static_cast<QListWidget *>(list);
    return listWidget->viewport() == viewport ? listWidget : nullptr;
}

QListWidgetItem *itemOf(const QListWidget *list, const QWidget *row)
{
    if (!list)
        return nullptr;
    // Goes through the items in order, so the cost grows with the length of the list.
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        if (list->itemWidget(item) == row)
            return item;
    }
    return nullptr;
}

} // namespace RBAccessibleRegistry
