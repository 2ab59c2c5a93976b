#pragma once

#include <QtCore/QRectF>

#include <functional>

class QColor;
class QPainter;

// Paints curved shapes of translucent colour (a shadow, a sheen, a hairline) a few rows at a
// time. The raster engine hands the rows of such a shape to a pool of threads once it has a
// hundred or so pieces of rows, and waking the pool and waiting for it cost more than the whole
// fill of a small shape (a day chip, a button, a scroll bar's thumb). Each band is the shape
// clipped to whole rows, so together they give the same pixels.
namespace RBBands {

// Calls `paint` once per band of `bounds` (in the painter's coordinates) with the painter
// clipped to the band, or once unclipped where banding cannot help (a low shape, a turned
// painter). The bands reach 4 device pixels beyond `bounds` on every side, for the antialiased
// edge and a pen of up to 8 pixels centred on the outline; a wider pen needs wider bounds.
void paint(QPainter &painter, const QRectF &bounds, const std::function<void()> &paint);

// Fills `rect` with rounded corners of `radius` in `colour`, antialiased and without a pen:
// the pixels of `drawRoundedRect(rect, radius, radius)`. Each band above repaints the whole
// shape clipped to its rows, which for a tall one (a long page's scroll bar thumb) costs the
// square of its height; here the rows between the curved ends, where the sides are straight and
// fall on whole device pixels, are one plain fill a few dozen rows at a time, and only the two
// ends go through bands, each drawn as a short shape with the same end.
void fillRoundedRect(QPainter &painter, const QRectF &rect, qreal radius, const QColor &colour);

} // namespace RBBands
