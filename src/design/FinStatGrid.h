#pragma once

#include "design/RBTone.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

class QGridLayout;
class RBStatTile;

// One figure of a figure grid; its texts are shown as they are.
struct FinStat {
    QString title;
    QString value;
    std::optional<QString> caption;
    std::optional<RBTone> tone;

    bool operator==(const FinStat &) const = default;
};

// Figure tiles of the money and merch panes. With a column count, a grid of that many
// columns. Without one, all tiles in one row while the width allows, else the first tile
// alone and the others in one row below it.
class FinStatGrid : public QWidget {
    Q_OBJECT

public:
    explicit FinStatGrid(const QList<FinStat> &stats, std::optional<int> columns = std::nullopt,
                         QWidget *parent = nullptr);

    const QList<RBStatTile *> &tiles() const { return m_tiles; }
    // Whether the adaptive arrangement currently puts the first tile on a row of its own.
    bool firstAlone() const { return m_firstAlone; }
    // Whether all tiles stand in one row.
    bool oneRow() const { return !m_firstAlone; }
    // Whether `count` tiles fit one row at `width`.
    static bool fitsOneRow(int count, int width);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(int width);

    QList<RBStatTile *> m_tiles;
    QGridLayout *m_grid = nullptr;
    bool m_adaptive = false;
    bool m_firstAlone = false;
    bool m_arranged = false;
};
