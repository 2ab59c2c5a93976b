#include "design/RBKeptPictures.h"

#include <QtCore/QCache>
#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>

#include <bit>
#include <cmath>

namespace RBKeptPictures {

namespace {

// Panels' and buttons' pictures are their ends and a column (a few KiB each), boxes' their whole.
constexpr int keptKb = 1024;

int inPlace = 0;

QCache<QByteArray, QPixmap> &kept()
{
    static QCache<QByteArray, QPixmap> pictures(keptKb);
    return pictures;
}

} // namespace

bool fits(const QPainter &painter)
{
    if (inPlace > 0 || painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != std::floor(transform.dx())
        || transform.dy() != std::floor(transform.dy()))
        return false;
    const QPaintDevice *device = painter.device();
    return device && device->devicePixelRatioF() == 1.0;
}

void draw(QPainter &painter, const QRect &rect, const QByteArray &key, int end,
          const std::function<void(QPainter &, const QRect &)> &paint)
{
    if (rect.isEmpty() || rect.width() > 4000 || rect.height() > 400 || !fits(painter)) {
        paint(painter, rect);
        return;
    }
    const bool sliced = end > 0 && rect.width() > 2 * end + 1;
    const QSize size(sliced ? 2 * end + 1 : rect.width(), rect.height());
    QByteArray fullKey = key;
    for (const int word : {size.width(), size.height(), sliced ? end : 0})
        fullKey.append(reinterpret_cast<const char *>(&word), sizeof word);
    const QPixmap *picture = kept().object(fullKey);
    if (!picture) {
        auto *drawn = new QPixmap(size);
        drawn->fill(Qt::transparent);
        {
            QPainter onPicture(drawn);
            paint(onPicture, QRect(QPoint(0, 0), size));
        }
        picture = drawn;
        if (!kept().insert(fullKey, drawn, std::max(1, int(qint64(size.width()) * size.height() * 4 / 1024)))) {
            paint(painter, rect); // larger than everything kept together
            return;
        }
    }
    if (!sliced) {
        painter.drawPixmap(rect.topLeft(), *picture);
        return;
    }
    const int h = rect.height();
    painter.drawPixmap(QRect(rect.left(), rect.top(), end, h), *picture, QRect(0, 0, end, h));
    painter.drawPixmap(QRect(rect.right() + 1 - end, rect.top(), end, h), *picture, QRect(end + 1, 0, end, h));
    // The middle column repeated, without smoothing between the copies.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(QRect(rect.left() + end, rect.top(), rect.width() - 2 * end, h), *picture, QRect(end, 0, 1, h));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void roundedPanel(QPainter &painter, const QRect &rect, qreal radius, const QColor &fill, const QColor &stroke)
{
    const quint64 words[] = {quint64(fill.rgba64()), quint64(stroke.rgba64()), std::bit_cast<quint64>(double(radius))};
    draw(painter, rect, QByteArray(reinterpret_cast<const char *>(words), sizeof words), int(std::ceil(radius)) + 2,
         [&](QPainter &on, const QRect &at) {
             on.save();
             on.setRenderHint(QPainter::Antialiasing);
             QPainterPath shape;
             shape.addRoundedRect(QRectF(at), radius, radius);
             on.fillPath(shape, fill);
             if (stroke.alpha() > 0) {
                 QPainterPath inner;
                 inner.addRoundedRect(QRectF(at).adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
                 on.strokePath(inner, QPen(stroke, 1));
             }
             on.restore();
         });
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
