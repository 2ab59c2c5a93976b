/*
 * Presents a widget to screen readers as a table, from one of two sources: registered rows with a
 * function for the headers, or the widget's grid layout when that function is empty. Headers, row
 * widgets and cell texts are worked out anew on each call. A cell stores just its table, row
 * widget and column, and asks the table's interface for its text. Cells are made on first request,
 * kept by id in m_cells and deleted with the table. Row numbers are positions in rows(), so the
 * header row and hidden grid rows don't count.
 */
#include "design/RBAccessibleTable.h"

#include "design/RBAccessibleRegistry.h"
#include "design/RBAccessibleRow.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace {

// A cell of a table, or a column's header: it has no widget of its own, so it lives in Qt's
// register of interfaces for as long as its table's interface does.
class TableCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // A null row makes a header cell. This is recorded at once, because m_row also turns null when
    // its widget is destroyed, and that must make the cell invalid, not a header.
    TableCell(QWidget *table, QWidget *row, int column) : m_table(table), m_row(row), m_column(column), m_header(!row) {}

    bool isValid() const override { return m_table && (m_header || m_row); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_table ? tableIface()->window() : nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return m_table ? QAccessible::queryAccessibleInterface(m_table) : nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return m_header ? tableIface()->columns().value(m_column) : tableIface()->cellTexts(m_row).value(m_column);
        if (t == QAccessible::Description && !m_header)
            return tableIface()->columns().value(m_column);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        // No narrower area is worked out: a cell reports the rectangle of its whole row, a header
        // that of the whole table.
        QWidget *where = m_header ? m_table.data() : m_row.data();
        if (!where)
            return {};
        return QRect(where->mapToGlobal(QPoint(0, 0)), where->size());
    }
    QAccessible::Role role() const override { return m_header ? QAccessible::ColumnHeader : QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !isValid() || !(m_header ? m_table->isVisible() : m_row->isVisible());
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        if (m_header || !isValid())
            return {};
        QAccessibleInterface *header = tableIface()->headerCell(m_column);
        return header ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    // Looked up on each call, so the number follows rows that are added, moved or hidden. It is -1
    // for a header and for a row no longer in the table.
    int rowIndex() const override { return m_header || !isValid() ? -1 : int(tableIface()->rows().indexOf(m_row.data())); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    RBAccessibleTable *tableIface() const
    {
        return dynamic_cast<RBAccessibleTable *>(QAccessible::queryAccessibleInterface(m_table));
    }

    QPointer<QWidget> m_table;
    QPointer<QWidget> m_row;
    int m_column;
    bool m_header;
};

// The rows below `iface`, as readers meet them: a row's own children are no rows of the table.
void collectRows(QAccessibleInterface *iface, QList<QWidget *> &out, int depth)
{
    // Depth 0 reads the table's own children, so rows are found up to 13 levels below the table.
    if (!iface || depth > 12)
        return;
    for (int i = 0, n = iface->childCount(); i < n; ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child)
            continue;
        QObject *object = child->object();
        if (object && object->isWidgetType() && RBAccessibleRegistry::row(object)) {
            out.append(static_cast<QWidget *>(object));
            continue;
        }
        collectRows(child, out, depth + 1);
    }
}

// What a cell of a grid says: a label's text, a control's name, or the texts of the labels it
// holds ("Tee M"), as a reader would hear them one after another.
QString cellText(QWidget *cell)
{
    if (!cell)
        return {};
    if (auto *label = qobject_cast<QLabel *>(cell))
        return label->text().simplified();
    if (auto *field = qobject_cast<QLineEdit *>(cell))
        return field->text().simplified();
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(cell)) {
        const QString name = iface->text(QAccessible::Name).simplified();
        if (!name.isEmpty())
            return name;
    }
    QStringList parts;
    for (QLabel *label : cell->findChildren<QLabel *>()) {
        // isHidden() is true only for a label hidden explicitly. isVisible() would drop every
        // label while the window itself is not shown.
        if (!label->isHidden() && !label->text().simplified().isEmpty())
            parts << label->text().simplified();
    }
    return parts.join(u' ');
}

QWidget *widgetAt(QGridLayout *grid, int row, int column)
{
    QLayoutItem *item = grid->itemAtPosition(row, column);
    // A spacer or a nested layout has no widget and counts as an empty cell. A widget that spans
    // several columns is found at each of them.
    return item ? item->widget() : nullptr;
}

// The grid's first row that holds a widget: its headers.
int headerRow(QGridLayout *grid)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (widgetAt(grid, r, c))
                return r;
    // Without any widget there are no headers, and rows() starts its loop at 0, where the test r >
    // 0 ends it at once.
    return -1;
}

} // namespace

QGridLayout *RBAccessibleTable::grid() const
{
    // Three cases: an unregistered widget has no entry, a filled function means the headers were
    // given, and an empty one marks a table read from its grid. Only the last goes on to the
    // layout.
    const auto *columns = RBAccessibleRegistry::tableColumns(widget());
    if (!columns || *columns)
        return nullptr;
    return qobject_cast<QGridLayout *>(widget()->layout());
}

RBAccessibleTable::RBAccessibleTable(QWidget *table) : RBAccessibleContainer(table, QAccessible::Table)
{
}

RBAccessibleTable::~RBAccessibleTable()
{
    // Qt's register owns the cell objects: deleting by id frees the object and its entry together.
    for (const QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
}

void *RBAccessibleTable::interface_cast(QAccessible::InterfaceType t)
{
    // The table interface is a second base class at another address, so the cast must come before
    // the conversion to void *. A plain "this" would hand out the wrong base.
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return RBAccessibleContainer::interface_cast(t);
}

QStringList RBAccessibleTable::columns() const
{
    if (QGridLayout *cells = grid()) {
        QStringList out;
        const int head = headerRow(cells);
        if (head < 0)
            return out;
        for (int c = 0; c < cells->columnCount(); ++c)
            out << cellText(widgetAt(cells, head, c));
        // The grid may count more columns than have headers: with 4 columns and header widgets in
        // the first two, 2 are left. A header widget without text stays, so the cells below it are
        // still reachable.
        while (!out.isEmpty() && out.last().isEmpty() && !widgetAt(cells, head, int(out.size()) - 1))
            out.removeLast();
        return out;
    }
    const auto *columns = RBAccessibleRegistry::tableColumns(widget());
    return columns && *columns ? (*columns)() : QStringList{};
}

QList<QWidget *> RBAccessibleTable::rows() const
{
    QList<QWidget *> out;
    if (QGridLayout *cells = grid()) {
        // A row of the grid is the widget in its first column; a line across every column
        // (a divider, a note) is no row.
        for (int r = headerRow(cells) + 1; r > 0 && r < cells->rowCount(); ++r) {
            QLayoutItem *item = cells->itemAtPosition(r, 0);
            QWidget *first = item ? item->widget() : nullptr;
            if (!first || first->isHidden())
                continue;
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            // itemAtPosition() also finds a widget that reaches down from an earlier row, while
            // getItemPosition() gives its first row. A widget over rows 2 and 3 is thus taken at r
            // = 2 and passed over at r = 3.
            cells->getItemPosition(cells->indexOf(first), &row, &column, &rowSpan, &columnSpan);
            if (row == r && columnSpan == 1)
                out << first;
        }
        return out;
    }
    // The walk only calls const methods; the cast is there for the parameter's type.
    collectRows(const_cast<RBAccessibleTable *>(this), out, 0);
    return out;
}

QStringList RBAccessibleTable::cellTexts(QWidget *row) const
{
    if (QGridLayout *cells = grid()) {
        QStringList out;
        // The row is known by its first-column widget, as rows() hands it out; its place in the
        // layout gives the grid row to read. A widget not placed directly in this grid gives no
        // texts.
        const int index = row ? cells->indexOf(row) : -1;
        if (index < 0)
            return out;
        int r = 0, column = 0, rowSpan = 0, columnSpan = 0;
        cells->getItemPosition(index, &r, &column, &rowSpan, &columnSpan);
        const qsizetype count = columns().size();
        for (int c = 0; c < count; ++c)
            out << cellText(widgetAt(cells, r, c));
        return out;
    }
    const auto *texts = row ? RBAccessibleRegistry::row(row) : nullptr;
    if (!texts)
        return {};
    const RBAccessible::Row read = (*texts)();
    QStringList cells{read.name.simplified()};
    for (const QString &detail : read.details)
        cells << detail.simplified();
    // The result has exactly one text for each header. With 3 columns, the name "A" and the detail
    // "1" give "A", "1" and "", while a third detail would be cut off.
    const qsizetype count = columns().size();
    while (cells.size() < count)
        cells << QString();
    return cells.mid(0, count);
}

int RBAccessibleTable::columnCount() const
{
    return int(columns().size());
}

int RBAccessibleTable::rowCount() const
{
    return int(rows().size());
}

QString RBAccessibleTable::columnDescription(int column) const
{
    return columns().value(column);
}

QString RBAccessibleTable::rowDescription(int row) const
{
    QWidget *widget = rows().value(row);
    QAccessibleInterface *iface = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}

QAccessibleInterface *RBAccessibleTable::cell(QWidget *row, int column) const
{
    const auto key = std::make_pair(static_cast<const QWidget *>(row), column);
    // A cell is reused while Qt still knows its id and its row lives. A new row widget can get the
    // address of a destroyed one and so the same key; the old cell is then invalid and must be
    // replaced, not returned.
    if (const auto it = m_cells.constFind(key); it != m_cells.constEnd()) {
        if (QAccessibleInterface *made = QAccessible::accessibleInterface(*it); made && made->isValid())
            return made;
        QAccessible::deleteAccessibleInterface(*it);
        m_cells.remove(key);
    }
    auto *made = new TableCell(widget(), row, column);
    m_cells.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessibleInterface *RBAccessibleTable::headerCell(int column) const
{
    if (column < 0 || column >= columnCount())
        return nullptr;
    return cell(nullptr, column);
}

QAccessibleInterface *RBAccessibleTable::cellAt(int row, int column) const
{
    if (column < 0 || column >= columnCount())
        return nullptr;
    QWidget *widget = rows().value(row);
    // A row number out of range gives nullptr here. It must not reach cell(), where a null row
    // stands for the header.
    return widget ? cell(widget, column) : nullptr;
}
