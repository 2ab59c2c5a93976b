/*
 * Draws the product mark as a centred square, from the raster cache where possible and as a plain
 * rounded shape otherwise. The widget's paint event only works out the square; the static paint()
 * does the drawing and can serve other painters too.
 */
#include "app/views/BrandMark.h"

#include "design/RB.h"
#include "design/RBRasterCache.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>


BrandMark::BrandMark(int size, QWidget *parent) : QWidget(parent), m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QString());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BrandMark::setMarkSize(int size)
{
    if (size == m_size)
        return;
    m_size = size;
    // The size hint comes from m_size, so the layout must be told as well as the picture
    // repainted.
    updateGeometry();
    update();
}

void BrandMark::paint(QPainter &painter, const QRectF &square)
{
    // The painter belongs to the caller, so its render hints are put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The drawing, rasterised once per size (and kept for later starts): the tool bar paints
    // it with every repaint of its row.
    if (!RBRasterCache::drawPicture(painter, square, QStringLiteral("brand.brindle"))) {
        // The radius grows with the square: an edge of 24 gives 6.48.
        const qreal radius = 0.27 * square.width();
        QPainterPath shape;
        shape.addRoundedRect(square, radius, radius);
        painter.fillPath(shape, QColor(RB::tint()));
    }
    painter.restore();
}

void BrandMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int edge = std::min(width(), height());
    paint(painter, QRectF((width() - edge) / 2.0, (height() - edge) / 2.0, edge, edge));
}
