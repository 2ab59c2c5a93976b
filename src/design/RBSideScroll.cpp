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

namespace {

// The sizes the layouts inside `box` keep, dropped: each is asked again. Before the table shows,
// nothing tells of a line added to a part of it but the part's own child events: `scroll` is
// told them (`watch`), or is no longer once the table shows; `box` itself is left as it is.
void forgetSizes(QWidget *box, QObject *scroll, bool watch)
{
    if (!box->layout())
        return;
    for (QObject *child : box->children())
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow()) {
            auto *part = static_cast<QWidget *>(child);
            if (!part->layout())
                continue;
            if (watch)
                part->installEventFilter(scroll);
            else
                part->removeEventFilter(scroll);
            forgetSizes(part, scroll, watch);
        }
    box->layout()->invalidate();
    box->updateGeometry();
}

} // namespace

int RBSideScroll::heightNeeded(int width) const
{
    const QWidget *table = widget();
    if (!table)
        return 0;
    // Until the area first shows, its table may still be filling with nothing told (no layout
    // of it is active): once a part of it gained or lost a child, its layouts are asked afresh,
    // not for what they kept from before. Only then: a long table measured again and again as
    // its page is laid out would be laid out anew at every measure.
    if (m_filled && !testAttribute(Qt::WA_WState_Polished)) {
        m_filled = false;
        forgetSizes(const_cast<QWidget *>(table), const_cast<RBSideScroll *>(this), true);
    }
    const int view = width - 2 * frameWidth();
    const int least = table->minimumSizeHint().width();
    const int at = std::max(view, least);
    const int height = table->hasHeightForWidth() ? table->heightForWidth(at) : table->sizeHint().height();
    // The sideways bar takes its height below the table only when the table is wider than the view.
    const bool bar = least > view;
    return std::max(height, table->minimumSizeHint().height()) + (bar ? horizontalScrollBar()->sizeHint().height() + 4 : 0)
        + 2 * frameWidth();
}

QSize RBSideScroll::sizeHint() const
{
    const QWidget *table = widget();
    return {table ? table->sizeHint().width() : 0, heightNeeded(width())};
}

QSize RBSideScroll::minimumSizeHint() const
{
    // Narrow as anything: the table scrolls rather than widening the page.
    return {0, heightNeeded(width())};
}

bool RBSideScroll::hasHeightForWidth() const
{
    // As its table: a table of fixed lines (one that makes its rows as they come into view) has
    // one height at every width but the bar's.
    return widget() && widget()->hasHeightForWidth();
}

int RBSideScroll::heightForWidth(int width) const
{
    return heightNeeded(width);
}

void RBSideScroll::followHeight()
{
    if (heightNeeded(width()) != height())
        updateGeometry();
}

bool RBSideScroll::event(QEvent *event)
{
    // The area measured its table as it took it in, often before its rows came; rows given to
    // a table that has not shown yet post no layout request (no layout of it is active), so the
    // sizes its layouts kept from then would stand at the first show. They are dropped before
    // the page is first laid out: the page counts what the table holds by then.
    // From then on the table's parts tell their changes as any shown widget does.
    if (event->type() == QEvent::Polish) {
        if (QWidget *table = widget())
            forgetSizes(table, this, false);
        updateGeometry();
    }
    return QScrollArea::event(event);
}

bool RBSideScroll::eventFilter(QObject *watched, QEvent *event)
{
    // Before the area shows, a part of its table that gains or loses a line says so only here.
    if ((event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved
         || event->type() == QEvent::LayoutRequest)
        && !testAttribute(Qt::WA_WState_Polished))
        m_filled = true;
    // A table lays itself out as it shows too, with no request of its own.
    if (watched == widget()
        && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize || event->type() == QEvent::Show))
        followHeight();
    return QScrollArea::eventFilter(watched, event);
}

void RBSideScroll::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // Narrowed past the table's width, the sideways bar comes and needs its room.
    followHeight();
}
