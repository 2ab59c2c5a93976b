/*
 * Sets items side by side, wraps to a new line when the next one would not fit, and centres each
 * item vertically in its line. rows() does the breaking for a given width; sizeHint(),
 * heightForWidth() and setGeometry() all take their lines from it, so measured heights and
 * placement agree. The lines are kept per width until invalidate() clears them, which the setters
 * call after each change.
 */
#include "design/RBFlowLayout.h"

#include <QtWidgets/QWidget>

#include <cmath>
#include <limits>

RBFlowLayout::RBFlowLayout(qreal spacing, qreal lineSpacing, QWidget *parent)
    : RBItemsLayout(parent), m_spacing(spacing), m_lineSpacing(lineSpacing)
{
}

void RBFlowLayout::invalidate()
{
    m_lines.clear();
    QLayout::invalidate();
}

QList<RBFlowLayout::Line> RBFlowLayout::rows(qreal maxWidth) const
{
    // The kept lines hold item indexes and sizes, so they are valid only while the items and the
    // spacing stay as they were.
    for (const auto &[width, lines] : std::as_const(m_lines)) {
        if (width == maxWidth)
            return lines;
    }
    // Starting with one empty line keeps last() valid; without items it stays empty, and sizeOf()
    // and setGeometry() skip it.
    QList<Line> lines{Line{}};
    qreal x = 0;
    for (int i = 0; i < items().size(); ++i) {
        QLayoutItem *item = items()[i];
        if (item->isEmpty())
            continue;
        QSize size = item->sizeHint();
        if (size.width() > maxWidth) {
            // Too wide for any line: give it the line's width and the height it needs there.
            const int w = int(std::floor(maxWidth));
            const int h = item->hasHeightForWidth() ? item->heightForWidth(w) : size.height();
            size = QSize(w, h);
        }
        const bool lineEmpty = lines.last().isEmpty();
        // x is the line's width so far without a trailing gap. With a spacing of 8 and a width of
        // 100, an item of 52 after one of 40 fits exactly; one of 53 wraps.
        if (!lineEmpty && maxWidth < x + m_spacing + size.width()) {
            lines << Line{};
            x = 0;
        }
        if (!lines.last().isEmpty())
            x += m_spacing;
        x += size.width();
        lines.last() << Item{i, size};
    }
    // At most four widths are kept; the one measured longest ago goes first, since a hit does not
    // move its entry forward.
    if (m_lines.size() >= 4)
        m_lines.removeLast();
    m_lines.prepend({maxWidth, lines});
    return lines;
}

QSize RBFlowLayout::sizeOf(const QList<Line> &lines) const
{
    qreal width = 0;
    qreal height = 0;
    int nonEmpty = 0;
    for (const Line &line : lines) {
        if (line.isEmpty())
            continue;
        qreal w = m_spacing * (line.size() - 1);
        int h = 0;
        for (const Item &item : line) {
            w += item.size.width();
            h = std::max(h, item.size.height());
        }
        width = std::max(width, w);
        height += h;
        ++nonEmpty;
    }
    if (nonEmpty > 1)
        height += m_lineSpacing * (nonEmpty - 1);
    // The tiny subtraction keeps a floating-point excess, such as 100.0000000001, from rounding up
    // to 101.
    return QSize(int(std::ceil(width - 1e-9)), int(std::ceil(height - 1e-9)));
}

void RBFlowLayout::setItemSpacing(qreal spacing)
{
    m_spacing = spacing;
    invalidate();
}

void RBFlowLayout::setLineSpacing(qreal lineSpacing)
{
    m_lineSpacing = lineSpacing;
    invalidate();
}

void RBFlowLayout::setTrailing(bool trailing)
{
    m_trailing = trailing;
    invalidate();
}

QSize RBFlowLayout::sizeHint() const
{
    const QMargins mg = contentsMargins();
    // At an infinite width nothing wraps, so the hint is that of a single line.
    const QSize s = sizeOf(rows(std::numeric_limits<qreal>::infinity()));
    return s.grownBy(mg);
}

QSize RBFlowLayout::minimumSize() const
{
    // Narrow enough to wrap every child onto its own line at its smallest.
    int w = 0;
    for (QLayoutItem *item : items()) {
        if (!item->isEmpty())
            w = std::max(w, item->minimumSize().width());
    }
    const QMargins mg = contentsMargins();
    // heightForWidth() takes the margins off again, so they are added to the width passed in.
    return QSize(w + mg.left() + mg.right(), heightForWidth(w + mg.left() + mg.right()));
}

int RBFlowLayout::heightForWidth(int width) const
{
    const QMargins mg = contentsMargins();
    return sizeOf(rows(width - mg.left() - mg.right())).height() + mg.top() + mg.bottom();
}

void RBFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect r = rect.marginsRemoved(contentsMargins());
    qreal y = r.top();
    for (const Line &line : rows(r.width())) {
        if (line.isEmpty())
            continue;
        int lineHeight = 0;
        for (const Item &item : line)
            lineHeight = std::max(lineHeight, item.size.height());
        qreal x = r.left();
        if (m_trailing) {
            qreal lineWidth = m_spacing * qreal(line.size() - 1);
            for (const Item &item : line)
                lineWidth += item.size.width();
            // A line of 70 in a width of 100 starts 30 in; the lower bound keeps a wider line from
            // starting left of the area.
            x = std::max<qreal>(r.left(), r.left() + r.width() - lineWidth);
        }
        for (const Item &item : line) {
            const qreal top = y + (lineHeight - item.size.height()) / 2.0;
            items()[item.index]->setGeometry(QRect(QPoint(int(std::round(x)), int(std::round(top))), item.size));
            x += item.size.width() + m_spacing;
        }
        y += lineHeight + m_lineSpacing;
    }
}
