/*
 * Puts the given widgets, in order, into one wrapping row.
 */
#include "design/AccountFormAction.h"

#include "design/RBFlowLayout.h"

AccountFormAction::AccountFormAction(std::initializer_list<QWidget *> content, QWidget *parent) : QWidget(parent)
{
    auto *row = new RBFlowLayout(8, 6, this);
    row->setTrailing(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Wrapping adds lines, so the height a parent layout reserves must follow the width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (QWidget *widget : content)
        row->addWidget(widget);
}
