#include "design/FinStatGrid.h"

#include "design/RBStatGrid.h"
#include "design/RBStatTile.h"

#include <QtGui/QResizeEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr int kSpacing = 8;
}

FinStatGrid::FinStatGrid(const QList<FinStat> &stats, std::optional<int> columns, QWidget *parent) : QWidget(parent)
{
    if (columns && *columns > 0) {
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto *grid = new RBStatGrid(columns);
        for (const FinStat &s : stats) {
            auto *tile = new RBStatTile(s.title, s.value, s.caption, s.tone);
            m_tiles.append(tile);
            grid->addTile(tile);
        }
        outer->addWidget(grid);
        return;
    }
    m_adaptive = true;
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(kSpacing);
    for (const FinStat &s : stats)
        m_tiles.append(new RBStatTile(s.title, s.value, s.caption, s.tone, this));
    arrange(width() > 0 ? width() : INT_MAX);
}

bool FinStatGrid::fitsOneRow(int count, int width)
{
    return count * RBStatGrid::minimumTileWidth() + (count - 1) * kSpacing <= width;
}

void FinStatGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_adaptive)
        arrange(event->size().width());
}

void FinStatGrid::arrange(int width)
{
    const int n = int(m_tiles.size());
    const bool alone = n >= 2 && !fitsOneRow(n, width);
    if (m_arranged && alone == m_firstAlone)
        return;
    m_arranged = true;
    m_firstAlone = alone;
    for (RBStatTile *tile : m_tiles)
        m_grid->removeWidget(tile);
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnStretch(c, 0);
    if (!alone) {
        for (int i = 0; i < n; ++i) {
            m_grid->addWidget(m_tiles[i], 0, i);
            m_grid->setColumnStretch(i, 1);
        }
        return;
    }
    // The first tile spans the row above the others.
    m_grid->addWidget(m_tiles[0], 0, 0, 1, n - 1);
    for (int i = 1; i < n; ++i) {
        m_grid->addWidget(m_tiles[i], 1, i - 1);
        m_grid->setColumnStretch(i - 1, 1);
    }
}
