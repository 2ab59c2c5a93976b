#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class RBColumnsLayout;

// A grid of statistic tiles. With a column count it keeps that many columns while they fit
// at the minimum tile width, falling back as RBColumnsLayout does; without one it shows as
// many columns as fit. The minimum tile width follows the text size (150 × the text size;
// 173 while unset); tiles are 8 apart.
class RBStatGrid : public QWidget
{
    Q_OBJECT
public:
    explicit RBStatGrid(std::optional<int> columns = std::nullopt, QWidget *parent = nullptr);

    void addTile(QWidget *tile);

    // The minimum tile width for the current text size.
    static int minimumTileWidth();

    RBColumnsLayout *grid() const { return m_layout; }

private:
    void applyLook();
    RBColumnsLayout *m_layout;
};
