#include "design/RBSurface.h"

#include "design/AppLook.h"
#include "design/RB.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

RBSurface::RBSurface(qreal radius, QWidget *parent) : QWidget(parent), m_radius(radius)
{
    setAttribute(Qt::WA_StyledBackground, false);
    connect(&AppLook::shared(), &AppLook::changed, this, qOverload<>(&QWidget::update));
}

void RBSurface::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void RBSurface::paint(QPainter &painter, const QRectF &rect, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    painter.fillPath(shape, QColor(RB::surface()));
    // The stroke lies inside the edge: inset by half its width.
    QPen pen(QColor(RB::stroke()), 1.0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(inner, std::max<qreal>(0, radius - 0.5), std::max<qreal>(0, radius - 0.5));
    painter.restore();
}

void RBSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, rect(), m_radius);
}

void rbCanvas(QWidget *widget)
{
    // The application palette's window colour is the canvas token of the current appearance.
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}
