/*
 * Draws a symbol as a tinted shape for QIcon at whatever size is asked. paint() and pixmap() both
 * end in scaledPixmap(), which asks the callback for the colour, looks for a kept pixmap and
 * otherwise tints the shape of RBSymbol::drawing() or draws the missing mark.
 */
#include "design/RBSymbolIconEngine.h"

#include "design/RBSymbol.h"
#include "design/RBRasterCache.h"
#include "design/RBSymbolPixmaps.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <bit>

RBSymbolIconEngine::RBSymbolIconEngine(QString symbol, ColorSource color)
    : m_symbol(std::move(symbol)), m_color(std::move(color))
{
}

void RBSymbolIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, dpr));
}

QPixmap RBSymbolIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap RBSymbolIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // Logical size to device pixels: 16 by 16 at scale 1.5 gives 24 by 24.
    const QSize device = size * scale;
    QColor color = m_color ? m_color() : QColor(Qt::black);
    // Fading changes the colour, and the colour is in the key, so the mode needs no place there.
    if (mode == QIcon::Disabled)
        color.setAlphaF(color.alphaF() * 0.45f);

    // Buttons ask for their icon at every paint; the coloured shape is kept once drawn. The
    // colour is part of the key, so a change of appearance draws it anew.
    const QString key = RBSymbolPixmaps::key('i', m_symbol,
                                             {quint64(quint32(device.width())) << 32 | quint32(device.height()), quint64(state),
                                              color.rgba64(), std::bit_cast<quint64>(double(scale))});
    if (!device.isEmpty()) {
        if (QPixmap cached = RBSymbolPixmaps::find(key); !cached.isNull())
            return cached;
    }

    const QImage shape = RBRasterCache::shape(m_symbol, device, state, [this] { return RBSymbol::drawing(m_symbol); });
    QPixmap out;
    if (!shape.isNull()) {
        out = QPixmap::fromImage(RBRasterCache::tinted(shape, color));
    } else {
        out = QPixmap(device);
        out.fill(Qt::transparent);
        // An empty size gives a null pixmap, which a painter cannot draw on, so it is returned
        // without being kept.
        if (device.isEmpty())
            return out;
        // The missing mark: a dashed square with a question mark.
        QPainter p(&out);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal w = device.width();
        const qreal h = device.height();
        // One fourteenth of the width, at least one pixel: 28 gives 2.
        QPen pen(color, std::max<qreal>(1.0, w / 14.0), Qt::DashLine);
        p.setPen(pen);
        p.drawRect(QRectF(pen.widthF(), pen.widthF(), w - 2 * pen.widthF(), h - 2 * pen.widthF()));
        QFont f = p.font();
        f.setPixelSize(std::max(1, int(h * 0.7)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(color);
        p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, QStringLiteral("?"));
    }
    // Set only after the mark is drawn, since a painter would otherwise scale its device pixel
    // coordinates again.
    out.setDevicePixelRatio(scale);
    RBSymbolPixmaps::keep(key, out);
    return out;
}

QSize RBSymbolIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    return size;
}

QIconEngine *RBSymbolIconEngine::clone() const
{
    // The copy shares no state but asks an equal colour callback.
    return new RBSymbolIconEngine(m_symbol, m_color);
}

QString RBSymbolIconEngine::key() const
{
    return QStringLiteral("RBSymbolIconEngine");
}
