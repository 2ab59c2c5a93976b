/*
 * Stacks widgets from the top of a scrolling page, inside a column wrapper given the optional
 * maximum width.
 */
#include "design/AccountPage.h"

#include "design/RBBox.h"
#include "design/RBReadableColumn.h"
#include "design/RBSurface.h"

#include <QtWidgets/QVBoxLayout>

AccountPage::AccountPage(std::optional<int> maxWidth, QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    m_column = RBBox::column(content, 16, {24, 24, 24, 24});
    m_column->addStretch(1);
    setWidget(new RBReadableColumn(content, maxWidth));
    rbCanvas(this);
}

void AccountPage::addWidget(QWidget *widget)
{
    // The stretch stays last: the first widget goes to index 0.
    m_column->insertWidget(m_column->count() - 1, widget);
}
