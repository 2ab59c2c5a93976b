/*
 * Paints a line one pixel high inside its margins; the constructor fixes the height, and the width
 * is left to the layout.
 */
#include "design/RBDivider.h"

#include "design/RB.h"

#include <QtGui/QPainter>

RBDivider::RBDivider(QMargins margins, QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(margins);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Margins of 4 above and below give a height of 9.
    setFixedHeight(margins.top() + margins.bottom() + 1);
}

QSize RBDivider::sizeHint() const
{
    return QSize(10, height());
}

void RBDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), QColor(RB::separator()));
}
