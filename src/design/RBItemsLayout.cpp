/*
 * Holds the items in one list; adding or taking one calls invalidate(), so sizes cached by a
 * subclass are dropped.
 */
#include "design/RBItemsLayout.h"

RBItemsLayout::RBItemsLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

RBItemsLayout::~RBItemsLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void RBItemsLayout::addItem(QLayoutItem *item)
{
    m_items << item;
    invalidate();
}

QLayoutItem *RBItemsLayout::itemAt(int index) const
{
    // Null for an index out of range, which is how Qt's walks over a layout find the end.
    return m_items.value(index);
}

QLayoutItem *RBItemsLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

int RBItemsLayout::count() const
{
    return int(m_items.size());
}
