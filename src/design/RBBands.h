#pragma once

#include <QtCore/QRectF>

#include <functional>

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

} // namespace RBBands
