/*
 * Draws a shape once into a pixmap, keeps it in a cache shared by all callers, and composes later
 * paints from it. draw() first checks with fits() that a copy can stand in for drawing in place,
 * then reduces the rectangle to the smallest picture that can be stretched to it, and finds or
 * makes that picture. Large rectangles can so share one small entry. roundedPanel() supplies the
 * key and the painting function for one such shape, and living InPlace objects switch the cache
 * off.
 */
#include "design/RBKeptPictures.h"

#include <QtCore/QCache>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>

#include <bit>
#include <cmath>
#include <optional>

namespace RBKeptPictures {

namespace {

// Panels' and buttons' pictures are their ends and a column (a few KiB each), boxes' their whole.
constexpr int keptKb = 1024;

// Counts the living InPlace objects rather than holding a flag, so that the end of an inner one
// does not switch the pictures on again under an outer one.
int inPlace = 0;

struct Kept {
    QPixmap picture;
    // The colour of the middle of a picture alike both ways, where it is opaque: its inside is
    // filled with it rather than spread from the picture (a plain fill costs less).
    std::optional<QColor> inside;
};

QCache<QByteArray, Kept> &kept()
{
    // Costs are in KiB. When an insert goes over the limit, the entries used least recently are
    // deleted.
    static QCache<QByteArray, Kept> pictures(keptKb);
    return pictures;
}

} // namespace

QByteArray key(const quint64 *words, qsizetype count)
{
    // Copies the bytes, so the words may be a temporary list.
    return QByteArray(reinterpret_cast<const char *>(words), count * qsizetype(sizeof(quint64)));
}

bool fits(const QPainter &painter)
{
    if (inPlace > 0 || painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QTransform transform = painter.deviceTransform();
    // A picture put down at a fraction of a pixel, scaled or turned would be resampled and blur
    // its edges.
    if (transform.type() > QTransform::TxTranslate || transform.dx() != std::floor(transform.dx())
        || transform.dy() != std::floor(transform.dy()))
        return false;
    const QPaintDevice *device = painter.device();
    return device && device->devicePixelRatioF() == 1.0;
}

// On a hit `paint` is not called, so everything it depends on besides the size must be in `key`;
// two shapes with equal keys, sizes and ends would share a picture.
void draw(QPainter &painter, const QRect &rect, const QByteArray &key, int end,
          const std::function<void(QPainter &, const QRect &)> &paint, Slices slices)
{
    if (rect.isEmpty() || !fits(painter)) {
        paint(painter, rect);
        return;
    }
    const int middle = 2 * end + 1;
    // With an end of 8 the picture is 17 wide: a width of 200 is sliced, while one of 17 or less
    // is drawn whole.
    const bool across = end > 0 && rect.width() > middle;
    const bool down = end > 0 && slices == Slices::Both && rect.height() > middle;
    const QSize size(across ? middle : rect.width(), down ? middle : rect.height());
    // This limits the picture, not the rectangle: a sliced panel 5000 wide still passes.
    if (size.width() > 4000 || size.height() > 400) {
        paint(painter, rect);
        return;
    }
    const QByteArray fullKey = key + RBKeptPictures::key({quint64(size.width()), quint64(size.height()), quint64(end)});
    const Kept *found = kept().object(fullKey);
    if (!found) {
        auto *drawn = new Kept{QPixmap(size), std::nullopt};
        // A new pixmap's content is undefined until it is filled.
        drawn->picture.fill(Qt::transparent);
        {
            // The block ends this painter before the pixmap is read below.
            QPainter onPicture(&drawn->picture);
            paint(onPicture, QRect(QPoint(0, 0), size));
        }
        if (across && down) {
            const QColor middle = drawn->picture.toImage().pixelColor(end, end);
            if (middle.alpha() == 255)
                drawn->inside = middle;
        }
        found = drawn;
        // The cache takes ownership, and a refused insert has already deleted `drawn`, so `found`
        // must not be touched on that path. The cost is at least 1, as a 17 by 17 picture takes
        // 1156 bytes and a smaller one would round to 0.
        if (!kept().insert(fullKey, drawn, std::max(1, int(qint64(size.width()) * size.height() * 4 / 1024)))) {
            paint(painter, rect); // larger than everything kept together
            return;
        }
    }
    const QPixmap &picture = found->picture;
    if (!across && !down) {
        painter.drawPixmap(rect.topLeft(), picture);
        return;
    }
    // The picture's columns and rows: the ends as they are, the one in the middle repeated to
    // the width (and the height), without smoothing between the copies.
    struct Span {
        int at, length, from, fromLength;
    };
    const auto spans = [end](int at, int length, bool sliced) {
        if (!sliced)
            return QList<Span>{{at, length, 0, length}};
        // For a length of 200 and an end of 8: 8 pixels from 0, 184 from column 8 alone, and 8
        // from 9. Together they cover the length without gap or overlap.
        return QList<Span>{{at, end, 0, end}, {at + end, length - 2 * end, end, 1}, {at + length - end, end, end + 1, end}};
    };
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const Span &row : spans(rect.top(), rect.height(), down)) {
        for (const Span &column : spans(rect.left(), rect.width(), across)) {
            const QRect to(column.at, row.at, column.length, row.length);
            // Only the middle span starts at `end`; the outer ones start at 0 and `end` + 1, and
            // an unsliced one at 0.
            if (found->inside && row.from == end && column.from == end)
                painter.fillRect(to, *found->inside);
            else
                painter.drawPixmap(to, picture, QRect(column.from, row.from, column.fromLength, row.fromLength));
        }
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void roundedPanel(QPainter &painter, const QRect &rect, qreal radius, const QColor &fill, const QColor &stroke)
{
    const auto paint = [&](QPainter &on, const QRect &at) {
        // `on` can be the caller's own painter when drawing in place, so its state is put back
        // afterwards.
        on.save();
        on.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(at), radius, radius);
        on.fillPath(shape, fill);
        if (stroke.alpha() > 0) {
            QPen pen(stroke, 1);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
            const qreal inner = std::max<qreal>(0, radius - 0.5);
            QPainterPath edge;
            // Half a pixel inwards, the 1 wide pen covers exactly the outermost row of pixels; the
            // radius shrinks by the same half to keep both curves concentric.
            edge.addRoundedRect(QRectF(at).adjusted(0.5, 0.5, -0.5, -0.5), inner, inner);
            on.strokePath(edge, pen);
        }
        on.restore();
    };
    // The end reaches past the corner's curve, so the repeated column and row hold straight edges
    // only: a radius of 6 gives 8. The radius goes in by its bits, which keeps 6 and 6.5 apart.
    draw(painter, rect, key({quint64(fill.rgba64()), quint64(stroke.rgba64()), std::bit_cast<quint64>(double(radius))}),
         int(std::ceil(radius)) + 2, paint, Slices::Both);
}

InPlace::InPlace()
{
    ++inPlace;
}

InPlace::~InPlace()
{
    --inPlace;
}

} // namespace RBKeptPictures
