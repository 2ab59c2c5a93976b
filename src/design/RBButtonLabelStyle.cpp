/*
 * Measures and paints a button's content, an optional icon followed by an optional title, as one
 * centred group. paint() asks size() for the group's width, so both must agree on the icon size,
 * the gap and the text flags.
 */
#include "design/RBButtonLabelStyle.h"

#include "design/Fs.h"
#include "design/RBTextLine.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

namespace RBButtonLabelStyle {

namespace {
constexpr int kGap = 6;
constexpr int kTextFlags = Qt::TextShowMnemonic | Qt::TextSingleLine;
} // namespace

int iconSize(const QFont &font)
{
    // pixelSize() is -1 for a font set in points; QFontInfo then gives the resolved pixels.
    const int px = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    return Fs::round(px * 0.85);
}

QSize size(const QFont &font, const QString &text, const QIcon &icon)
{
    const QFontMetrics fm(font);
    // Without text the height is still a line's, so an icon-only button is as tall as a titled one
    // unless its icon is taller.
    QSize s = text.isEmpty() ? QSize(0, fm.height()) : fm.size(kTextFlags, text);
    if (!icon.isNull()) {
        const int i = iconSize(font);
        s.setWidth(s.width() + i + (text.isEmpty() ? 0 : kGap));
        s.setHeight(std::max(s.height(), i));
    }
    return s;
}

void paint(QPainter *painter, const QRect &rect, const QFont &font, const QString &text, const QIcon &icon,
           const QColor &color, qreal devicePixelRatio)
{
    const QSize s = size(font, text, icon);
    // With an icon of 17 and a title 40 wide, the group is 17 + 6 + 40 = 63, so in a width of 100
    // it starts 18 from the left.
    int x = rect.left() + (rect.width() - s.width()) / 2;
    painter->save();
    if (!icon.isNull()) {
        const int i = iconSize(font);
        QPixmap shape = icon.pixmap(QSize(i, i), devicePixelRatio);
        {
            QPainter tint(&shape);
            // SourceIn keeps the icon's alpha and replaces its colours. The inner scope ends this
            // painter before the pixmap is drawn.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(shape.rect(), color);
        }
        painter->drawPixmap(QRect(x, rect.top() + (rect.height() - i) / 2, i, i), shape);
        x += i + kGap;
    }
    if (!text.isEmpty()) {
        painter->setFont(font);
        painter->setPen(color);
        // QRect::right() is left + width - 1, hence the + 1 to reach the full width.
        const QRect room(x, rect.top(), rect.right() - x + 1, rect.height());
        // A title without a mnemonic is one plain line, drawn from its line shaped once.
        if (text.contains(u'&'))
            painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter | kTextFlags, text);
        else
            RBTextLine::draw(*painter, room, text);
    }
    painter->restore();
}

} // namespace RBButtonLabelStyle
