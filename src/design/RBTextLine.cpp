#include "design/RBTextLine.h"

#include "design/RBShownCache.h"

#include <QtCore/QtMath>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

namespace {

// Lines kept; a few hundred bytes to a kilobyte each.
constexpr qsizetype keptLines = 2000;

bool decorated(const QFont &font)
{
    return font.underline() || font.strikeOut() || font.overline();
}

// The line laid out as the painter lays out an unwrapped text: trailing spaces count, and the
// line is as wide as it likes. `text` is not empty and is one line.
QTextLine shaped(const QFont &font, const QString &text)
{
    static RBShownCache<QString, QTextLayout> kept(keptLines);
    QString key = RBTextLine::fontKey(font);
    key += QChar(0x1f);
    key += text;
    if (const QTextLayout *found = kept.object(key))
        return found->lineAt(0);
    QTextLayout *layout = kept.insert(key, 1, text, font); // a cost of one always fits
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(Qt::LeftToRight); // a painter of a left-to-right widget
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine first = layout->createLine();
    first.setLineWidth(0x01000000);
    first.setPosition(QPointF(0, 0));
    layout->endLayout();
    return first;
}

} // namespace

namespace RBTextLine {

// Texts that QPainter::drawText lays out as one plain line: no line breaks and no tabs (which it
// puts on stops of its own).
bool isOneLine(const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
            || c == QChar(0x9c) /* texts of several lengths */)
            return false;
    }
    return true;
}

QString fontKey(const QFont &font)
{
    // A screen's texts come in a handful of fonts, mostly copies of the same few.
    struct Entry {
        QFont font;
        QString key;
    };
    static QList<Entry> lately;
    for (qsizetype i = 0; i < lately.size(); ++i) {
        if (lately[i].font.isCopyOf(font))
            return lately[i].key;
    }
    for (qsizetype i = 0; i < lately.size(); ++i) {
        if (lately[i].font == font) {
            // This copy is likely to be asked for again.
            lately[i].font = font;
            return lately[i].key;
        }
    }
    if (lately.size() == 16)
        lately.removeLast();
    lately.prepend(Entry{font, font.key()});
    return lately.first().key;
}

qreal advance(const QFont &font, const QString &text)
{
    if (text.isEmpty())
        return 0;
    if (!isOneLine(text))
        return QFontMetricsF(font).horizontalAdvance(text);
    return shaped(font, text).horizontalAdvance();
}

int width(const QFont &font, const QString &text)
{
    // QFontMetrics rounds the same advance.
    return qRound(advance(font, text));
}

QSize boundingSize(const QFont &font, const QString &text)
{
    if (text.isEmpty() || !isOneLine(text))
        return QFontMetrics(font).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignTop, text).size();
    const QTextLine first = shaped(font, text);
    return QSize(qCeil(first.naturalTextWidth()), qCeil(first.ascent() + first.descent()));
}

void draw(QPainter &painter, const QRect &rect, const QString &text, Qt::Alignment alignment)
{
    // The painter takes a whole-pixel rectangle as the same one in fractions.
    draw(painter, QRectF(rect), text, alignment);
}

void draw(QPainter &painter, const QRectF &rect, const QString &text, Qt::Alignment alignment)
{
    if (text.isEmpty())
        return;
    const QFont font = painter.font();
    // (Left and right are the same whether or not they are absolute: the painter is left to right.)
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    const Qt::Alignment vertical = alignment & Qt::AlignVertical_Mask;
    const bool placed = (vertical == Qt::AlignVCenter || vertical == Qt::AlignTop || vertical == Qt::AlignBottom)
        && (horizontal == Qt::AlignLeft || horizontal == Qt::AlignRight || horizontal == Qt::AlignHCenter);
    if (!placed || !isOneLine(text) || decorated(font) || painter.layoutDirection() != Qt::LeftToRight) {
        painter.drawText(rect, int(alignment), text);
        return;
    }
    const QTextLine first = shaped(font, text);
    // Where the painter puts a single line: its top on the rectangle's top, plus half of what
    // the rectangle has beyond the line's height when centred or all of it at the bottom;
    // across, the line's advance against the rectangle's edge or middle.
    const qreal height = first.ascent() + first.descent();
    const qreal y = vertical == Qt::AlignTop ? 0 : vertical == Qt::AlignBottom ? rect.height() - height : (rect.height() - height) / 2;
    const qreal inked = first.naturalTextWidth();
    const qreal advance = first.horizontalAdvance();
    qreal boundsX = 0;
    qreal x = 0;
    if (horizontal == Qt::AlignRight) {
        boundsX = rect.width() - inked;
        x = rect.width() - advance;
    } else if (horizontal == Qt::AlignHCenter) {
        boundsX = (rect.width() - inked) / 2;
        x = (rect.width() - advance) / 2;
    }
    const QRectF bounds(rect.x() + boundsX, rect.y() + y, inked, height);
    const bool clip = !rect.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    first.draw(&painter, QPointF(rect.x() + x, rect.y() + y));
    if (clip)
        painter.restore();
}

} // namespace RBTextLine
