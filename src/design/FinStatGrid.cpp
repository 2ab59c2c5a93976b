/*
 * Shows figures as tiles, either in a grid fixed at construction or, for an odd number without a
 * column count, in two arrangements that swap as the width changes. Each resize measures the width
 * and calls arrange(), which moves the same tiles across.
 */
#include "design/FinStatGrid.h"

#include "design/RBBox.h"
#include "design/RBStatGrid.h"
#include "design/RBStatTile.h"

#include <QtWidgets/QVBoxLayout>

namespace {

QWidget *tileOf(const FinStat &stat)
{
    return new RBStatTile(stat.title, stat.value, stat.caption, stat.tone);
}

QWidget *statGrid(const QList<FinStat> &stats, int columns)
{
    auto *grid = new RBStatGrid(columns);
    for (const FinStat &stat : stats)
        grid->addTile(tileOf(stat));
    return grid;
}

} // namespace

FinStatGrid::FinStatGrid(const QList<FinStat> &stats, std::optional<int> columns, QWidget *parent)
    : QWidget(parent)
{
    m_layout = RBBox::column(this);
    if (stats.isEmpty())
        return;
    const int n = int(stats.size());
    // Four figures, or any with a column count, get a fixed grid and leave m_row null, which makes
    // resizeEvent() do nothing more. Five without a count go on below.
    if (columns || n < 3 || n % 2 == 0) {
        m_layout->addWidget(statGrid(stats, columns.value_or(n)));
        return;
    }
    m_row = new RBStatGrid(n);
    for (const FinStat &stat : stats) {
        m_tiles << tileOf(stat);
        m_row->addTile(m_tiles.last());
    }
    m_layout->addWidget(m_row);
}

bool FinStatGrid::oneRow() const
{
    // isHidden() reflects the widget's own state, so this holds before the window is on screen.
    return m_row && !m_row->isHidden();
}

void FinStatGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_row)
        return;
    const int n = int(m_tiles.size());
    // Five tiles need five minimum widths plus 4 × 8 = 32 for the gaps.
    arrange(width() >= n * RBStatGrid::minimumTileWidth() + (n - 1) * 8);
}

void FinStatGrid::arrange(bool oneRow)
{
    // The row starts unhidden, so a first real change is always to the split; m_split therefore
    // exists whenever the code below returns to one row.
    if (oneRow == this->oneRow())
        return;
    if (!oneRow && !m_split) {
        m_split = new QWidget;
        auto *split = RBBox::column(m_split, 8);
        m_first = new RBStatGrid(1, m_split);
        m_others = new RBStatGrid(int(m_tiles.size()) - 1, m_split);
        split->addWidget(m_first);
        split->addWidget(m_others);
        m_split->hide();
        m_layout->addWidget(m_split);
    }
    // Taking a tile into another grid takes it out of the one it was in; a tile moved while
    // the grid shows is shown at once rather than at the layout's later turn.
    const bool showing = isVisible();
    for (int i = 0; i < m_tiles.size(); ++i) {
        QWidget *tile = m_tiles.at(i);
        if (oneRow)
            m_row->addTile(tile);
        else
            (i == 0 ? m_first : m_others)->addTile(tile);
        if (showing)
            tile->show();
    }
    m_split->setVisible(!oneRow);
    m_row->setVisible(oneRow);
}
