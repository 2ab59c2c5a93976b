#pragma once

#include <QtWidgets/QScrollArea>

class QVBoxLayout;

// The scrolling list of rows of the artists and invoices panes: rows stacked from the top,
// replaced as a whole when their records change, or
// kept row by row.
class CompanyRowList : public QScrollArea {
    Q_OBJECT

public:
    explicit CompanyRowList(QWidget *parent = nullptr);

    // Drops the rows there are and shows these, in order.
    void setRows(const QList<QWidget *> &rows);
    // Shows these rows, in order, keeping those already there (they are moved, not made
    // again); rows there were and are not among them go.
    void arrangeRows(const QList<QWidget *> &rows);
    QWidget *host() const { return m_host; }

private:
    QWidget *m_host;
    QVBoxLayout *m_rows;
};
