#include "design/RBBands.h"

#include <QtGui/QPainter>

#include <cmath>

namespace RBBands {

namespace {

// Rows per band: an antialiased outline gives at most about five pieces per row (an edge
// crossing two pixels on each side, and the run between), and the engine keeps a fill on the
// painting thread below 96 pieces.
constexpr int bandRows = 16;

} // namespace

void paint(QPainter &painter, const QRectF &bounds, const std::function<void()> &paint)
{
    const QTransform toDevice = painter.deviceTransform();
    // A pen of a few pixels and the antialiased edge reach this far beyond the bounds.
    const QRectF device = toDevice.mapRect(bounds).adjusted(-4, -4, 4, 4);
    if (toDevice.type() > QTransform::TxScale || device.height() <= bandRows + 8) {
        paint();
        return;
    }
    const QTransform toLogical = toDevice.inverted();
    const int top = int(std::floor(device.top()));
    const int bottom = int(std::ceil(device.bottom()));
    for (int row = top; row < bottom; row += bandRows) {
        // Whole device rows, as wide as the shape and its edges.
        const QRectF band(std::floor(device.left()), row, std::ceil(device.right()) - std::floor(device.left()),
                          std::min(bandRows, bottom - row));
        painter.save();
        painter.setClipRect(toLogical.mapRect(band), Qt::IntersectClip);
        paint();
        painter.restore();
    }
}

} // namespace RBBands
