#pragma once

#include <QtCore/QList>
#include <QtCore/QSize>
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
    // make, on its item already in the list; a row that waits to be made (a long list, below)
    // is set up before its item goes in.
    std::function<void(QListWidgetItem *)> setUp = {};
    // Rows of one shape are equally high (a person's row with a role line, a file's row). In a
    // long list (Options::eagerRows) a row with a shape is made once it comes into view: until
    // then its item is as high as a row of its shape made once and thrown away. -1: made at
    // once, always.
    int shape = -1;
};

struct Options {
    // A list with more rows that have a shape than this makes them as they come into view,
    // and the screen below right after the view is painted, a few rows at a time, so that a
    // page down finds them made. -1: every row at once.
    int eagerRows = 40;
    // The size hint of a row made now, at the viewport's width; none leaves the item's hint
    // to the caller. A list with lazy rows needs it (their hints come from samples).
    std::function<QSize(QWidget *row, int width)> hint = {};
};

struct Result {
    int made = 0;    // rows new or changed (in a long list some wait to be built)
    int kept = 0;    // rows left as they were
    int removed = 0; // rows taken out (gone, changed or moved)
    bool changed() const { return made > 0 || removed > 0; }
};

// The list's rows become `rows`, in that order.
Result sync(QListWidget *list, const QList<Row> &rows, const Options &options = {});

// Keeps the widget rows of a column list as wide as its view whenever it narrows (its scroll
// bar coming in, the window made smaller), for a list that puts some of its rows in itself
// (sync() does this for the lists it fills). Calling it again does nothing.
void followWidth(QListWidget *list);

// Makes the rows in view that wait to be made (the screen below follows the next paint). The
// list does this itself when it scrolls or resizes, and after a paint of rows not made yet; a
// caller that hid or showed rows (a search) calls it so that the next paint finds them made.
void fillView(QListWidget *list);
// Makes every row that waits (a screen reader walks all the rows of a list).
void makeAll(QListWidget *list);
// The rows that wait to be made.
int unmadeCount(const QListWidget *list);

// The row of that key, or null.
QListWidgetItem *find(QListWidget *list, const QString &key);
// A row's key ("" for a row the list did not get from sync).
QString keyOf(const QListWidgetItem *item);

} // namespace RBRowSync
