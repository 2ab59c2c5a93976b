#pragma once

#include "design/RBAccessibleContainer.h"

#include <QtCore/QPointer>
#include <QtGui/QAccessibleTableInterface>

class QGridLayout;

// A widget made a table (RBAccessible::setTable) as readers get it: a table whose rows are
// the rows it holds (RBAccessible::setRow, in the order readers meet them) and whose columns
// are the headers it was given. A row's name is its first cell, its details the others, in
// the headers' order; readers hear each cell with its column's header. The rows stay its
// children as they were (their controls with them); the cells are what the table interface
// hands out. A table made of its grid layout (RBAccessible::setGridTable) reads its headers
// from the grid's first row and a row's cells from the widgets of its later rows.
class RBAccessibleTable : public RBAccessibleContainer, public QAccessibleTableInterface
{
public:
    explicit RBAccessibleTable(QWidget *table);
    ~RBAccessibleTable() override;

    void *interface_cast(QAccessible::InterfaceType t) override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

    // The header cell of a column (nullptr past the last).
    QAccessibleInterface *headerCell(int column) const;
    // The row widgets, top to bottom.
    QList<QWidget *> rows() const;
    QStringList columns() const;
    // The texts of a row's cells, one a column.
    QStringList cellTexts(QWidget *row) const;

private:
    // The grid a table made of its grid layout reads its headers and cells from.
    QGridLayout *grid() const;
    QAccessibleInterface *cell(QWidget *row, int column) const;

    // Cells made so far, by row (nullptr: the header) and column; they go with the table.
    mutable QHash<std::pair<const QWidget *, int>, QAccessible::Id> m_cells;
};
