/*
 * Lays the non-empty items out row by row in columns of equal width, each row as high as its
 * tallest item needs. The available width decides the column count, and measure() derives the
 * column width and row heights from it. Both heightForWidth() and setGeometry() read these through
 * metrics(), so the height asked for and the rows placed agree. Whatever changes an input of the
 * measurement has to go through invalidate().
 */
#include "design/RBColumnsLayout.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

RBColumnsLayout::RBColumnsLayout(int columns, qreal minWidth, qreal spacing, QWidget *parent)
    : RBItemsLayout(parent), m_columns(columns), m_minWidth(minWidth), m_spacing(spacing)
{
}

int RBColumnsLayout::columnCount(int columns, qreal minWidth, qreal spacing, std::optional<qreal> width)
{
    const int wanted = columns < 1 ? 1 : columns;
    if (!width || !std::isfinite(*width))
        return wanted;
    const qreal w = *width;
    // n columns have n - 1 gaps, and half a pixel of shortage is forgiven: three columns of 100
    // with gaps of 10 need 320, so 319.5 still takes them.
    const auto fits = [&](int n) { return n * minWidth + (n - 1) * spacing <= w + 0.5; };
    if (fits(wanted))
        return wanted;
    // Divisors of the wanted count come first, as they split a full row into equal rows: with 4
    // wanted and room for 3, the answer is 2.
    for (int n = wanted - 1; n >= 2; --n) {
        if (wanted % n == 0 && fits(n))
            return n;
    }
    // No divisor above 1 fits, so the largest count that does is taken: 5 wanted with room for 3
    // gives 3.
    if (columns > 2) {
        for (int n = wanted - 1; n >= 2; --n) {
            if (fits(n))
                return n;
        }
    }
    return 1;
}

int RBColumnsLayout::adaptiveCount(qreal minWidth, qreal spacing, qreal width)
{
    if (!std::isfinite(width) || minWidth + spacing <= 0)
        return 1;
    // The same fit solved for n, with the same half pixel: (319.5 + 10 + 0.5) / 110 gives 3.
    const int n = int(std::floor((width + spacing + 0.5) / (minWidth + spacing)));
    return std::max(1, n);
}

int RBColumnsLayout::countFor(qreal width) const
{
    const qreal least = columnMinimum();
    return m_adaptive ? adaptiveCount(least, m_spacing, width) : columnCount(m_columns, least, m_spacing, width);
}

qreal RBColumnsLayout::columnMinimum() const
{
    // A tile that cannot be as narrow as a column would be placed wider than its column,
    // over its neighbour or out of the grid: the columns are never narrower than it.
    qreal least = m_minWidth;
    for (QLayoutItem *item : visibleItems())
        least = std::max<qreal>(least, item->minimumSize().width());
    return least;
}

QList<QLayoutItem *> RBColumnsLayout::visibleItems() const
{
    QList<QLayoutItem *> shown;
    for (QLayoutItem *item : items()) {
        // The item of a hidden widget counts as empty, so the items after it move up and leave no
        // hole.
        if (!item->isEmpty())
            shown << item;
    }
    return shown;
}

RBColumnsLayout::Metrics RBColumnsLayout::metrics(qreal width) const
{
    for (const auto &[measuredWidth, measured] : std::as_const(m_measured)) {
        if (measuredWidth == width)
            return measured;
    }
    if (m_measured.size() >= 4)
        m_measured.removeLast();
    // Newest first, at most four widths; a fifth pushes out the one measured longest ago.
    m_measured.prepend({width, measure(width)});
    return m_measured.constFirst().second;
}

void RBColumnsLayout::invalidate()
{
    m_measured.clear();
    QLayout::invalidate();
}

RBColumnsLayout::Metrics RBColumnsLayout::measure(qreal width) const
{
    Metrics m;
    m.count = countFor(width);
    m.columnWidth = std::max<qreal>(0, (width - m_spacing * (m.count - 1)) / m.count);
    const QList<QLayoutItem *> items = visibleItems();
    // Rounded down, because a placed column may be a pixel narrower than its neighbour and wrapped
    // text must still fit there.
    const int colW = int(std::floor(m.columnWidth));
    for (int start = 0; start < items.size(); start += m.count) {
        int rowHeight = 0;
        for (int i = start; i < std::min<int>(start + m.count, items.size()); ++i) {
            QLayoutItem *item = items[i];
            const int h = item->hasHeightForWidth() ? item->heightForWidth(colW) : item->sizeHint().height();
            // Nor lower than it can be: it would stand over the row below or out of the grid.
            rowHeight = std::max({rowHeight, h, item->minimumSize().height()});
        }
        m.rowHeights << rowHeight;
    }
    return m;
}

int RBColumnsLayout::heightOf(const Metrics &m) const
{
    if (m.rowHeights.isEmpty())
        return 0;
    qreal h = m_spacing * (m.rowHeights.size() - 1);
    for (int rowHeight : m.rowHeights)
        h += rowHeight;
    // The tiny subtraction keeps floating-point noise from adding a whole pixel to an exact sum.
    return int(std::ceil(h - 1e-9));
}

void RBColumnsLayout::setColumns(int columns)
{
    m_columns = columns;
    invalidate();
}

void RBColumnsLayout::setMinWidth(qreal minWidth)
{
    m_minWidth = minWidth;
    invalidate();
}

void RBColumnsLayout::setColumnSpacing(qreal spacing)
{
    m_spacing = spacing;
    invalidate();
}

void RBColumnsLayout::setAdaptive(bool adaptive)
{
    m_adaptive = adaptive;
    invalidate();
}

qreal RBColumnsLayout::naturalWidth() const
{
    const int wanted = m_adaptive ? 1 : std::max(1, m_columns);
    return wanted * m_minWidth + (wanted - 1) * m_spacing;
}

QSize RBColumnsLayout::sizeHint() const
{
    if (visibleItems().isEmpty())
        return {0, 0};
    const QMargins mg = contentsMargins();
    const qreal w = naturalWidth();
    return QSize(int(std::ceil(w)) + mg.left() + mg.right(), heightOf(metrics(w)) + mg.top() + mg.bottom());
}

QSize RBColumnsLayout::minimumSize() const
{
    const QMargins mg = contentsMargins();
    int widest = 0;
    for (QLayoutItem *item : visibleItems())
        widest = std::max(widest, item->minimumSize().width());
    // One column is the narrowest arrangement; the height holds the margins alone, since the rows'
    // height depends on the width.
    return QSize(widest + mg.left() + mg.right(), mg.top() + mg.bottom());
}

int RBColumnsLayout::heightForWidth(int width) const
{
    if (visibleItems().isEmpty())
        return 0;
    const QMargins mg = contentsMargins();
    return heightOf(metrics(width - mg.left() - mg.right())) + mg.top() + mg.bottom();
}

void RBColumnsLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect r = rect.marginsRemoved(contentsMargins());
    const QList<QLayoutItem *> items = visibleItems();
    if (items.isEmpty())
        return;
    const Metrics m = metrics(r.width());
    qreal y = r.top();
    int index = 0;
    for (int rowHeight : m.rowHeights) {
        for (int c = 0; c < m.count && index < items.size(); ++c, ++index) {
            const qreal x0 = r.left() + c * (m.columnWidth + m_spacing);
            // Both edges are rounded from the exact position, so errors don't add up: three
            // columns across 100 without gaps are 33, 34 and 33 wide.
            const int left = int(std::round(x0));
            const int right = int(std::round(x0 + m.columnWidth));
            items[index]->setGeometry(QRect(left, int(std::round(y)), right - left, rowHeight));
        }
        y += rowHeight + m_spacing;
    }
}
