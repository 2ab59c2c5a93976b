#include "design/RBBands.h"

#include <QtGui/QPainter>

#include <cmath>

namespace RBBands {

namespace {

// Rows per band: an antialiased outline gives at most about five pieces per row (an edge
// crossing two pixels on each side, and the run between), and the engine keeps a fill on the
// painting thread below 96 pieces.
constexpr int bandRows = 16;

// Rows per plain fill: one piece a row, so below the engine's 96 as well.
constexpr int fillRows = 64;

// Calls `paint` clipped to each band of device rows [top, bottom), from `left` to `right`.
void paintRows(QPainter &painter, const QTransform &toLogical, qreal left, qreal right, int top, int bottom,
               const std::function<void()> &paint)
{
    for (int row = top; row < bottom; row += bandRows) {
        // Whole device rows, as wide as the shape and its edges.
        const QRectF band(std::floor(left), row, std::ceil(right) - std::floor(left), std::min(bandRows, bottom - row));
        painter.save();
        painter.setClipRect(toLogical.mapRect(band), Qt::IntersectClip);
        paint();
        painter.restore();
    }
}

bool wholePixel(qreal x)
{
    return std::abs(x - std::round(x)) < 1e-6;
}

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
    paintRows(painter, toDevice.inverted(), device.left(), device.right(), int(std::floor(device.top())),
              int(std::ceil(device.bottom())), paint);
}

void fillRoundedRect(QPainter &painter, const QRectF &rect, qreal radius, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const auto whole = [&] { painter.drawRoundedRect(rect, radius, radius); };
    const QTransform toDevice = painter.deviceTransform();
    const QRectF device = toDevice.mapRect(rect);
    // The rows wholly between the curved ends, a row short at each end: the corners' points
    // land on the engine's fine grid, a little off their place.
    const qreal end = std::min(radius, rect.height() / 2) * toDevice.m22();
    const int straightTop = int(std::floor(device.top() + end)) + 1;
    const int straightBottom = int(std::ceil(device.bottom() - end)) - 1;
    if (toDevice.type() > QTransform::TxScale || toDevice.m22() <= 0 || !wholePixel(device.left())
        || !wholePixel(device.right()) || straightBottom - straightTop < bandRows) {
        paint(painter, rect, whole);
        painter.restore();
        return;
    }
    const QTransform toLogical = toDevice.inverted();
    const qreal left = std::round(device.left()), right = std::round(device.right());
    // An end drawn on its own: the shape cut short well past the rows it paints, which keeps
    // their outline (and so their pixels) as they are in the whole shape.
    const qreal shortHeight = std::min(rect.height(), (end + bandRows + 4) / toDevice.m22() + 2 * radius);
    const QRectF topEnd(rect.left(), rect.top(), rect.width(), shortHeight);
    // Cut from the top by whole units, so that its bottom is the very same number; if it is
    // not, the whole shape.
    const qreal cut = std::floor(rect.height() - shortHeight);
    QRectF bottomEnd(rect.left(), rect.top() + cut, rect.width(), rect.height() - cut);
    if (bottomEnd.bottom() != rect.bottom())
        bottomEnd = rect;
    paintRows(painter, toLogical, left, right, int(std::floor(device.top())) - 1, straightTop,
              [&] { painter.drawRoundedRect(topEnd, radius, radius); });
    // Whole rows and columns: no edge to smooth, and the rounding of a plain fill lands on
    // the device pixels this was worked out in.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int row = straightTop; row < straightBottom; row += fillRows)
        painter.fillRect(toLogical.mapRect(QRectF(left, row, right - left, std::min(fillRows, straightBottom - row))), colour);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRows(painter, toLogical, left, right, straightBottom, int(std::ceil(device.bottom())) + 1,
              [&] { painter.drawRoundedRect(bottomEnd, radius, radius); });
    painter.restore();
}

} // namespace RBBands
