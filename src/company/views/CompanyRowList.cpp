/*
 * Keeps row widgets in a scrolled column that ends in a stretch, which both ways of filling leave
 * in place and insert ahead of.
 */
#include "company/views/CompanyRowList.h"

#include "design/RBBox.h"

#include <QtCore/QSet>
#include <QtWidgets/QVBoxLayout>

CompanyRowList::CompanyRowList(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    m_host = new QWidget;
    m_rows = RBBox::column(m_host, 0, {0, 4, 0, 4});
    m_rows->addStretch(1);
    setWidget(m_host);
}

// The old rows are deleted first, so none of them may be in the new list.
void CompanyRowList::setRows(const QList<QWidget *> &rows)
{
    while (m_rows->count() > 1) {
        QLayoutItem *item = m_rows->takeAt(0);
        delete item->widget();
        delete item;
    }
    for (QWidget *row : rows)
        m_rows->insertWidget(m_rows->count() - 1, row);
}

void CompanyRowList::arrangeRows(const QList<QWidget *> &rows)
{
    QList<QWidget *> now;
    for (int i = 0; i < m_rows->count() - 1; ++i)
        now.append(m_rows->itemAt(i)->widget());
    if (now == rows)
        return;
    // From A, B, C to C, A: B is deleted, while A and C only lose their layout items and go back
    // in the new order.
    const QSet<QWidget *> keep(rows.cbegin(), rows.cend());
    while (m_rows->count() > 1) {
        QLayoutItem *item = m_rows->takeAt(0);
        if (!keep.contains(item->widget()))
            delete item->widget();
        delete item;
    }
    for (QWidget *row : rows)
        m_rows->insertWidget(m_rows->count() - 1, row);
}
