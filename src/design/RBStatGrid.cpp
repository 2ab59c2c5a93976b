/*
 * Wraps a columns layout and hands it the minimum tile width, once when made and again whenever
 * the look changes.
 */
#include "design/RBStatGrid.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RBColumnsLayout.h"

RBStatGrid::RBStatGrid(std::optional<int> columns, QWidget *parent) : QWidget(parent)
{
    // A count below 1 is treated as none given: the layout is adaptive and starts from 1 column.
    const bool adaptive = !columns || *columns < 1;
    m_layout = new RBColumnsLayout(adaptive ? 1 : *columns, minimumTileWidth(), 8, this);
    m_layout->setAdaptive(adaptive);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&AppLook::shared(), &AppLook::changed, this, &RBStatGrid::applyLook);
}

void RBStatGrid::addTile(QWidget *tile)
{
    m_layout->addWidget(tile);
}

int RBStatGrid::minimumTileWidth()
{
    return Fs::scaled(150, 173);
}

void RBStatGrid::applyLook()
{
    m_layout->setMinWidth(minimumTileWidth());
}
