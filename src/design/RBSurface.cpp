#include "design/RBSurface.h"

#include "design/AppLook.h"
#include "design/RB.h"
#include "design/RBBands.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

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

namespace {

// The colour a translucent stroke gives over an opaque surface, as the raster engine blends it.
QColor strokeOver(const QColor &stroke, const QColor &surface)
{
    static QRgb lastStroke = 0, lastSurface = 0, lastBlend = 0;
    if (stroke.rgba() != lastStroke || surface.rgba() != lastSurface || lastBlend == 0) {
        QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
        pixel.fill(surface);
        QPainter p(&pixel);
        p.fillRect(QRect(0, 0, 1, 1), stroke);
        p.end();
        lastStroke = stroke.rgba();
        lastSurface = surface.rgba();
        lastBlend = pixel.pixelColor(0, 0).rgba();
    }
    return QColor::fromRgba(lastBlend);
}

bool whole(qreal v)
{
    return qFuzzyCompare(v + 1, std::round(v) + 1);
}

// Whether the rectangle's edges fall on whole device pixels.
bool onPixels(const QPainter &painter, const QRectF &rect)
{
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || !whole(t.m11()) || t.m11() != t.m22() || !whole(t.dx()) || !whole(t.dy()))
        return false;
    return whole(rect.left()) && whole(rect.top()) && whole(rect.width()) && whole(rect.height());
}

} // namespace

void RBSurface::paint(QPainter &painter, const QRectF &rect, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor surface(RB::surface());
    const QColor stroke(RB::stroke());
    // The fill's straight middle is a plain fill: the shape filled whole scanned every row of a
    // large card through the smoothing rasterizer.
    RBBands::fillRoundedRect(painter, rect, radius, surface);
    // The stroke lies inside the edge: inset by half its width.
    QPen pen(stroke, 1.0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal r = std::clamp<qreal>(radius, 0, std::min(rect.width(), rect.height()) / 2);
    // (A card too small for straight edges between its corners is stroked whole, as are cards
    // off whole pixels, with a fractional radius or on a translucent surface.)
    if (surface.alpha() != 255 || !onPixels(painter, rect) || !whole(r) || rect.width() < 2 * r + 2 ||
        rect.height() < 2 * r + 2) {
        painter.drawRoundedRect(inner, std::max<qreal>(0, radius - 0.5), std::max<qreal>(0, radius - 0.5));
        painter.restore();
        return;
    }
    // The same stroke, drawn in parts: the raster engine blends a translucent colour into a
    // tall one-pixel band a row at a time, which made the stroke of a large card cost ten
    // times its fill. On whole pixels the straight edges are fully covered, so they take the
    // colour the stroke gives over the surface, opaque; only the corners are stroked.
    const QColor band = strokeOver(stroke, surface);
    const qreal v = std::max<qreal>(r, 1); // square corners' pixels belong to the top and bottom
    painter.fillRect(QRectF(rect.left() + r, rect.top(), rect.width() - 2 * r, 1), band);
    painter.fillRect(QRectF(rect.left() + r, rect.bottom() - 1, rect.width() - 2 * r, 1), band);
    painter.fillRect(QRectF(rect.left(), rect.top() + v, 1, rect.height() - 2 * v), band);
    painter.fillRect(QRectF(rect.right() - 1, rect.top() + v, 1, rect.height() - 2 * v), band);
    if (r > 0.5) {
        const qreal d = 2 * (r - 0.5);
        const QRectF boxes[4] = {QRectF(inner.left(), inner.top(), d, d), QRectF(inner.right() - d, inner.top(), d, d),
                                 QRectF(inner.right() - d, inner.bottom() - d, d, d),
                                 QRectF(inner.left(), inner.bottom() - d, d, d)};
        const qreal starts[4] = {90, 0, 270, 180};
        for (int i = 0; i < 4; ++i) {
            QPainterPath arc;
            arc.arcMoveTo(boxes[i], starts[i]);
            arc.arcTo(boxes[i], starts[i], 90);
            painter.drawPath(arc);
        }
    }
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
