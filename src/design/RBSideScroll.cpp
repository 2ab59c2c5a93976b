#include "design/RBSideScroll.h"

#include <QtCore/QEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QScrollBar>

#include <algorithm>

RBSideScroll::RBSideScroll(QWidget *table, QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setWidget(table);
    // The card's ground shows through (a style sheet would also take the table's colours).
    viewport()->setAutoFillBackground(false);
    table->setAutoFillBackground(false);
    // The table's rows change after it is made (a count arrives, a row is added): the area
    // follows its height so no line hides under the bar.
    table->installEventFilter(this);
}

int RBSideScroll::heightNeeded() const
{
    const QWidget *table = widget();
    if (!table)
        return 0;
    const int width = std::max(viewport()->width(), table->minimumSizeHint().width());
    const int height = table->hasHeightForWidth() ? table->heightForWidth(width) : table->sizeHint().height();
    // The sideways bar takes its height below the table only when the table is wider than the view.
    const bool bar = table->minimumSizeHint().width() > viewport()->width();
    return std::max(height, table->minimumSizeHint().height()) + (bar ? horizontalScrollBar()->sizeHint().height() + 4 : 0);
}

QSize RBSideScroll::sizeHint() const
{
    const QWidget *table = widget();
    return {table ? table->sizeHint().width() : 0, heightNeeded()};
}

QSize RBSideScroll::minimumSizeHint() const
{
    // Narrow as anything: the table scrolls rather than widening the page.
    return {0, heightNeeded()};
}

void RBSideScroll::followHeight()
{
    if (heightNeeded() != height())
        updateGeometry();
}

bool RBSideScroll::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
        followHeight();
    return QScrollArea::eventFilter(watched, event);
}

void RBSideScroll::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // Narrowed past the table's width, the sideways bar comes and needs its room.
    followHeight();
}
