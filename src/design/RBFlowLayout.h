#pragma once

#include "design/RBItemsLayout.h"

// A wrapping line layout for chips, pills and actions: children at their natural size, left
// to right, starting a new line when the next one would pass the available width. The first
// child of a line always stays on it; one wider than the line gets the line's width (and the
// height it needs at that width). Children are centred vertically in their line.
class RBFlowLayout : public RBItemsLayout
{
    Q_OBJECT
public:
    RBFlowLayout(qreal spacing, qreal lineSpacing, QWidget *parent = nullptr);

    struct Item {
        int index; // position among the layout's items
        QSize size;
    };
    using Line = QList<Item>;

    // The lines for a maximum width.
    QList<Line> rows(qreal maxWidth) const;
    // The size the lines need: widest line, summed line heights with the line spacing.
    QSize sizeOf(const QList<Line> &lines) const;

    void setItemSpacing(qreal spacing);
    void setLineSpacing(qreal lineSpacing);
    // Each line stands at the right-hand edge (a form's trailing buttons) instead of the left.
    void setTrailing(bool trailing);
    qreal itemSpacing() const { return m_spacing; }
    qreal lineSpacing() const { return m_lineSpacing; }

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    // The lines of the last few widths asked for (a layout asks a flow of actions for its
    // height at a width again and again), until the layout is invalidated.
    mutable QList<std::pair<qreal, QList<Line>>> m_lines;
    qreal m_spacing;
    qreal m_lineSpacing;
    bool m_trailing = false;
};
