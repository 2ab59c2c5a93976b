#include "design/AccountFormAction.h"

#include <QtWidgets/QHBoxLayout>

AccountFormAction::AccountFormAction(std::initializer_list<QWidget *> content, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch(1);
    for (QWidget *widget : content)
        row->addWidget(widget, 0, Qt::AlignVCenter);
}
