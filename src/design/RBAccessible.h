#pragma once

#include <QtCore/QStringList>

#include <functional>
#include <optional>

class QListWidget;
class QListWidgetItem;
class QWidget;

// What screen readers hear of what Qt cannot describe by itself: symbols, rows that are
// painted or built of several widgets, and lists whose rows are widgets. Readers reach the
// program through Qt's accessibility bridge (AT-SPI on Linux), which asks a widget for its
// name, description, states and actions when it needs them; everything here is worked out at
// that moment, so building a screen costs no more than before.
//
// Symbols (RBSymbolView) speak the label of the symbol table or the one their place gives
// them, and are left out where they have none or only decorate a text that says it.
namespace RBAccessible {

// What a row says. The title is its name; the secondary texts, in reading order, make its
// description. Qt knows no "unread" state, so an unread row says so first in its description.
struct Row {
    QString name;
    QStringList details;
    bool unread = false;
    std::optional<bool> checked; // a row that is ticked on or off
};

// The description a row's texts make: "Unread" first when unread, then the non-empty details,
// separated by commas. Rows of item models answer it as Qt::AccessibleDescriptionRole.
QString description(const Row &row);

// Makes a widget a row of a list for readers: the list item role, the texts `texts` gives
// whenever a reader asks, the states of its place (selectable, selected and focused in a list
// of widget rows, disabled with the widget, checked when the texts say so) and the actions
// "open" (a click on the row, as the mouse gives it) and "context menu" (the row's context
// menu, as the menu key opens it) when the row has a context menu policy of its own or its
// list's menu serves it (setRowMenus). Its decorative symbols are left out; its other
// children stay. Call it before the row is first shown.
void setRow(QWidget *row, std::function<Row()> texts);

// The texts of a shown row changed (a row reused for another item): readers following it are
// told. Costs nothing while no reader listens.
void rowChanged(QWidget *row);

// A widget whose children are rows is read as a list. Call it before it is first shown.
void setList(QWidget *list);

// A widget whose rows (setRow, anywhere below it) are the rows of a table is read as one: a
// reader gets its column headers, `columns` gives them whenever it asks, first the column of
// the rows' names, then one for each of their details in order; each cell is heard with its
// header, and a row's description pairs each detail with its header ("Sold: 30"). Call it
// before it is first shown.
void setTable(QWidget *table, std::function<QStringList()> columns);

// A widget whose grid layout shows a table (its first row of widgets the column headers, each
// later row that starts in the first column a row of cells; a line across all columns is no
// row) is read as one, with what its widgets show. Call it before it is first shown.
void setGridTable(QWidget *host);

// A list widget whose items show widgets (setItemWidget): readers get those widgets as its
// rows, in the items' order, instead of the items' own empty texts, and hear the current row
// when it changes. Call it before the list is first shown; its rows are made rows with
// setRow(). Items that are no rows (section titles, notes) are best plain widgets: a widget of
// one of Qt's classes (a bare QLabel) keeps the list's viewport as its parent.
void setWidgetRows(QListWidget *list);

// The context menu of a list of widget rows (its custom context menu) serves the rows of the
// items `offers` says it has entries for: readers are offered "context menu" on those.
void setRowMenus(QListWidget *list, std::function<bool(QListWidgetItem *)> offers);

// A button of the program's own classes that shows a page of its window (a section's tab, an
// entry of a tab's menu, RBTabButton) is read as a page tab, selected while its page shows: a
// checkable button is selected while checked, any other while `selected` says so (call it
// again when it changes). Qt's own button classes keep Qt's description.
void setPageTab(QWidget *tab, bool selected = false);

// A button of the program's own classes that opens and closes what it heads (a card that
// folds) is read as expandable, with the expanded or collapsed state (call it again when it
// changes).
void setExpanded(QWidget *button, bool expanded);

// The controls of a row or card that act on one thing (a guest, a day type, a show) are heard
// with it: each button, field and choice under `container` is named what it says followed by
// `subject` ("Delete" → "Delete Sold 30 on 28 Dec", a field labelled "Name" → "Name Travel"), so
// that a reader tells the "Delete" of one row from the next. Call it again when the subject
// changes (a row reused); controls added later are named at the next call.
void nameAfter(QWidget *container, const QString &subject);

// A control made to take the place of another on first use is heard as the one it replaced,
// when that one was named after its subject.
void passName(QWidget *from, QWidget *to);

// Hands the interfaces above to Qt: done at start-up (AppLook::install) and by the first
// symbol, row or list made. It has to come after the application object, so that Qt asks
// these before its own.
void install();

} // namespace RBAccessible
