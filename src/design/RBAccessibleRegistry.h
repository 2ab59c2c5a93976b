#pragma once

#include "design/RBAccessible.h"

#include <functional>

class QListWidget;
class QListWidgetItem;
class QObject;
class QWidget;

// The widgets RBAccessible was told about, for the interfaces it hands to Qt. Main thread only.
namespace RBAccessibleRegistry {

// The texts of a widget made a row, or nullptr.
const std::function<RBAccessible::Row()> *row(const QObject *widget);
void addRow(QWidget *widget, std::function<RBAccessible::Row()> texts);

// Widgets made lists, and list widgets whose rows are their items' widgets.
bool isList(const QObject *widget);
void addList(QWidget *widget);
bool hasWidgetRows(const QObject *list);
void addWidgetRows(QListWidget *list);
// Whether the list's context menu has entries for the item.
bool offersMenu(const QListWidget *list, QListWidgetItem *item);
void setRowMenus(QListWidget *list, std::function<bool(QListWidgetItem *)> offers);

// Widgets made tables, with the texts of their column headers.
const std::function<QStringList()> *tableColumns(const QObject *widget);
void addTable(QWidget *widget, std::function<QStringList()> columns);
// The table a row sits in, or nullptr.
QWidget *tableOf(const QWidget *row);

// Item views Qt described itself before they were made lists of widget rows: while a reader
// listens, a list view is described in its own constructor.
void noteDescribedByQt(QObject *view);
bool takeDescribedByQt(QObject *view);

// The list of widget rows that shows `row` as an item's widget, and that item; both nullptr
// for a widget that is no such row.
QListWidget *listOf(const QWidget *row);
QListWidgetItem *itemOf(const QListWidget *list, const QWidget *row);

} // namespace RBAccessibleRegistry
