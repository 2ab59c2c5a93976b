#pragma once

#include "design/RBItemsLayout.h"

#include <optional>

// A grid of equal columns that falls back to fewer columns when the width is short: the
// wanted count when it fits, else the largest divisor of it that fits (so rows stay evenly
// filled: 4 → 2, 6 → 3 → 2), else (for more than two wanted) the largest count that fits,
// else one column. Children fill the columns row by row; a row is as tall as its tallest
// child. Used by stat grids and card rows.
//
// In adaptive mode the layout instead shows as many columns of at least the minimum width
// as fit (the stat grid without a column count).
class RBColumnsLayout : public RBItemsLayout
{
    Q_OBJECT
public:
    RBColumnsLayout(int columns, qreal minWidth, qreal spacing, QWidget *parent = nullptr);

    // The column count for a width (none: the width is unknown).
    static int columnCount(int columns, qreal minWidth, qreal spacing, std::optional<qreal> width);
    // As many columns of at least minWidth as fit, at least one.
    static int adaptiveCount(qreal minWidth, qreal spacing, qreal width);

    struct Metrics {
        int count = 1;
        qreal columnWidth = 0;
        QList<int> rowHeights;
    };
    Metrics metrics(qreal width) const;

    void setColumns(int columns);
    void setMinWidth(qreal minWidth);
    void setColumnSpacing(qreal spacing);
    void setAdaptive(bool adaptive);
    int columns() const { return m_columns; }
    qreal minWidth() const { return m_minWidth; }
    qreal columnSpacing() const { return m_spacing; }

    // The width that holds the wanted count at the minimum width.
    qreal naturalWidth() const;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    Metrics measure(qreal width) const;
    QList<QLayoutItem *> visibleItems() const;
    int countFor(qreal width) const;
    // The least column width: minWidth, or the widest least width of an item shown.
    qreal columnMinimum() const;
    int heightOf(const Metrics &m) const;

    int m_columns;
    qreal m_minWidth;
    qreal m_spacing;
    bool m_adaptive = false;
    // The metrics of the last few widths asked for since the children last changed: the
    // layouts around ask the height of the same width many times in one pass.
    mutable QList<std::pair<qreal, Metrics>> m_measured;
};
