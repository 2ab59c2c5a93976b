/*
 * Paints an antialiased circle whose colour comes from a function called at each paint; the widget
 * is a fixed square rounded up to whole pixels, so a diameter of 6.9 gets 7.
 */
#include "design/RBDot.h"

#include <QtGui/QPainter>

#include <cmath>

RBDot::RBDot(std::function<QColor()> color, qreal diameter, QWidget *parent)
    : QWidget(parent), m_color(std::move(color)), m_diameter(diameter)
{
    const int edge = int(std::ceil(diameter));
    setFixedSize(edge, edge);
}

RBDot::RBDot(const QColor &color, qreal diameter, QWidget *parent)
    : RBDot([color] { return color; }, diameter, parent)
{
}

void RBDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color());
    painter.drawEllipse(QRectF(0, 0, m_diameter, m_diameter));
}
