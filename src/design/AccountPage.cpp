#include "design/AccountPage.h"

#include "design/RBReadableColumn.h"
#include "design/RBSurface.h"

#include <QtWidgets/QVBoxLayout>

AccountPage::AccountPage(std::optional<int> maxWidth, QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(24, 24, 24, 24);
    m_column->setSpacing(16);
    m_column->addStretch(1);
    auto *column = new RBReadableColumn(content, maxWidth);
    // The page is as tall as its texts need at the column's width: a scroll area asks the
    // column for that only when the column says it has such a height, and rows squeezed to
    // less would cut their texts at top and bottom.
    QSizePolicy policy = column->sizePolicy();
    policy.setHeightForWidth(true);
    column->setSizePolicy(policy);
    setWidget(column);
    rbCanvas(this);
}

void AccountPage::addWidget(QWidget *widget)
{
    m_column->insertWidget(m_column->count() - 1, widget);
}
