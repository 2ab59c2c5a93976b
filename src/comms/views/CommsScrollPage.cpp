#include "comms/views/CommsScrollPage.h"

#include "design/RBBox.h"
#include "design/RBReadableColumn.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

CommsScrollPage CommsScrollPage::make(int spacing, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = RBBox::column(content, spacing, {24, 24, 24, 24});
    // The column goes into the scroll area while it is still empty: the area measures what it
    // is given, and a filled page would be measured whole here, only for the window placing
    // the page to measure it again.
    scroll->setWidget(new RBReadableColumn(content));
    return CommsScrollPage{scroll, content, column};
}

CommsScrollPage CommsScrollPage::fill(QWidget *owner, int spacing)
{
    auto *outer = RBBox::column(owner);
    CommsScrollPage page = make(spacing, owner);
    outer->addWidget(page.scroll);
    return page;
}
