/*
 * Paints a line one pixel high inside its margins and fixes its own height to match.
 */
#include "comms/views/CommsDivider.h"

#include "design/RB.h"

#include <QtGui/QPainter>

CommsDivider::CommsDivider(QMargins margins, QWidget *parent) : QWidget(parent)
{
    setContentsMargins(margins);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Margins of 8 above and 8 below give 17, leaving exactly one row for the line.
    setFixedHeight(margins.top() + margins.bottom() + 1);
}

QSize CommsDivider::sizeHint() const
{
    return QSize(10, height());
}

void CommsDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), QColor(RB::separator()));
}
