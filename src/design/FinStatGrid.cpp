#include "design/FinStatGrid.h"

#include "design/RBStatGrid.h"
#include "design/RBStatTile.h"

#include <QtWidgets/QVBoxLayout>

namespace {

QWidget *statGrid(const QList<FinStat> &stats, int columns)
{
    auto *grid = new RBStatGrid(columns);
    for (const FinStat &stat : stats)
        grid->addTile(new RBStatTile(stat.title, stat.value, stat.caption, stat.tone));
    return grid;
}

} // namespace

FinStatGrid::FinStatGrid(const QList<FinStat> &stats, std::optional<int> columns, QWidget *parent)
    : QWidget(parent), m_stats(stats)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    if (stats.isEmpty())
        return;
    const int n = int(stats.size());
    if (columns || n < 3 || n % 2 == 0) {
        m_layout->addWidget(statGrid(stats, columns.value_or(n)));
        return;
    }
    m_row = statGrid(stats, n);
    m_layout->addWidget(m_row);
}

bool FinStatGrid::oneRow() const
{
    return m_row && !m_row->isHidden();
}

void FinStatGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_row)
        return;
    const int n = int(m_stats.size());
    const bool fits = width() >= n * RBStatGrid::minimumTileWidth() + (n - 1) * 8;
    if (!fits && !m_split) {
        m_split = new QWidget;
        auto *split = new QVBoxLayout(m_split);
        split->setContentsMargins(0, 0, 0, 0);
        split->setSpacing(8);
        split->addWidget(statGrid(m_stats.mid(0, 1), 1));
        split->addWidget(statGrid(m_stats.mid(1), n - 1));
        m_split->hide();
        m_layout->addWidget(m_split);
    }
    if (m_split)
        m_split->setVisible(!fits);
    m_row->setVisible(fits);
}
