/*
 * Lays the given widgets out in one row, in list order, behind a stretch that takes the spare
 * width.
 */
#include "design/AccountFormAction.h"
#include "design/RBBox.h"

#include <QtWidgets/QHBoxLayout>

AccountFormAction::AccountFormAction(std::initializer_list<QWidget *> content, QWidget *parent) : QWidget(parent)
{
    auto *row = RBBox::row(this, 8);
    row->addStretch(1);
    for (QWidget *widget : content)
        row->addWidget(widget, 0, Qt::AlignVCenter);
}
