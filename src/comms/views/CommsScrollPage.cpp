#include "comms/views/CommsScrollPage.h"

#include "design/RBReadableColumn.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

CommsScrollPage CommsScrollPage::make(int spacing, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(spacing);
    return CommsScrollPage{scroll, content, column};
}

CommsScrollPage CommsScrollPage::fill(QWidget *owner, int spacing)
{
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    CommsScrollPage page = make(spacing, owner);
    outer->addWidget(page.scroll);
    return page;
}

void CommsScrollPage::finish()
{
    scroll->setWidget(new RBReadableColumn(content));
}
