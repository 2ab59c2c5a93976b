#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QRect>

class QColor;

#include <functional>
#include <initializer_list>

class QPainter;

// Pictures of shapes drawn at every paint of a widget (a field's panel, a button's background,
// a check box), kept for the run by what they show: a rounded outline is stroked through the
// smoothing rasterizer at every paint, though the same shapes in the same colours and sizes come
// back with every screen made again. A picture is drawn once on a clear ground and put down
// where the shape would have been drawn: one drawing over a ground composes to the same pixels
// as drawn onto it, up to the rounding of a unit of colour at soft edges (two where soft edges
// lie over each other).
namespace RBKeptPictures {

// Whether a picture put down by `painter` lands as drawing in place would: on whole pixels of a
// device at its natural scale, opaque and plainly composed. Otherwise the caller draws in place.
bool fits(const QPainter &painter);

// How a shape is alike along its middle: across (its shading runs from top to bottom: panels,
// buttons) or both ways (a plain rounded panel).
enum class Slices { Across, Both };

// A key of the words that tell what a shape shows (colours as their 64-bit values, numbers).
QByteArray key(const quint64 *words, qsizetype count);
inline QByteArray key(std::initializer_list<quint64> words)
{
    return key(words.begin(), qsizetype(words.size()));
}

// Puts down in `rect` the picture kept under `key` (what the shape shows, besides its size),
// drawn first by `paint` on a clear picture: it gets a painter and the rectangle to draw in,
// at the picture's origin. With `end` above 0 the shape is alike along its middle: the picture
// holds its two ends, `end` pixels each, and one column between, repeated to the width (and,
// both ways, one row repeated to the height), so that every width (and height) shares it.
// Draws in place where the painter does not fit.
void draw(QPainter &painter, const QRect &rect, const QByteArray &key, int end,
          const std::function<void(QPainter &, const QRect &)> &paint, Slices slices = Slices::Across);

// A rounded panel from its kept picture: `fill` inside the rounded rectangle, and a hairline of
// `stroke` just inside its edge (cards, fields, chips; none where `stroke` is clear: pills).
void roundedPanel(QPainter &painter, const QRect &rect, qreal radius, const QColor &fill, const QColor &stroke);

// While one exists, every shape is drawn in place (to compare what the pictures show with it).
class InPlace {
public:
    InPlace();
    ~InPlace();
    InPlace(const InPlace &) = delete;
    InPlace &operator=(const InPlace &) = delete;
};

} // namespace RBKeptPictures
