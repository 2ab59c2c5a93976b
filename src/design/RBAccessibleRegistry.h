#pragma once

#include "design/RBAccessible.h"

#include <functional>

class QListWidget;
class QListWidgetItem;
class QObject;
class QWidget;

// The widgets RBAccessible was told about, for the interfaces it hands to Qt. Main thread only.
namespace RBAccessibleRegistry {

struct RowEntry {
    std::function<RBAccessible::Row()> texts;
    bool menu = false;
};

// The row entry of a widget made a row, or nullptr.
const RowEntry *row(const QObject *widget);
void addRow(QWidget *widget, RowEntry entry);

// Widgets made lists, and list widgets whose rows are their items' widgets.
bool isList(const QObject *widget);
void addList(QWidget *widget);
bool hasWidgetRows(const QObject *list);
void addWidgetRows(QListWidget *list);

// The list of widget rows that shows `row` as an item's widget, and that item; both nullptr
// for a widget that is no such row.
QListWidget *listOf(const QWidget *row);
QListWidgetItem *itemOf(const QListWidget *list, const QWidget *row);

} // namespace RBAccessibleRegistry
