/*
 * Makes the button checkable and hands it to RBAccessible as a page tab.
 */
#include "design/RBTabButton.h"

#include "design/RBAccessible.h"

RBTabButton::RBTabButton(QWidget *parent) : QToolButton(parent)
{
    setCheckable(true);
    RBAccessible::setPageTab(this);
}
