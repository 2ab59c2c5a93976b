#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/Qt>

#include <functional>

class QListWidget;
class QListWidgetItem;
class QWidget;

// Brings a list of widget rows up to date with what it must show now, building only the rows
// that are new or changed. Each row names who it is (its key: a record's id, a header's name)
// and what it shows (its content: every text, state and colour its widget is made from). A row
// whose key and content stay keeps its item and widget, and with them its place, the selection
// and the keyboard; a row whose content changed is built again at its place; rows that are gone
// are taken out. A refresh that brings one changed record therefore builds that record's row
// alone, and the same answer builds nothing.
namespace RBRowSync {

struct Row {
    QString key;     // unique within the list
    QString content; // what the row shows; the same key and content keep the row
    std::function<QWidget *()> make;
    // Puts the item's own data and flags on a row made now (selection keys, "not selectable").
    // Rows are made once every item of the list stands: each row's setUp runs just before its
    // make, on its item already in the list.
    std::function<void(QListWidgetItem *)> setUp = {};
};

struct Result {
    int made = 0;    // rows built
    int kept = 0;    // rows left as they were
    int removed = 0; // rows taken out (gone, changed or moved)
    bool changed() const { return made > 0 || removed > 0; }
};

// The list's rows become `rows`, in that order.
Result sync(QListWidget *list, const QList<Row> &rows);

// The row of that key, or null.
QListWidgetItem *find(QListWidget *list, const QString &key);
// A row's key ("" for a row the list did not get from sync).
QString keyOf(const QListWidgetItem *item);

} // namespace RBRowSync
