#pragma once

#include "design/RBTone.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;
class RBStatGrid;

// One figure of a figure grid: title, formatted value, optional caption and tone; its texts are
// shown as they are.
struct FinStat {
    QString title;
    QString value;
    std::optional<QString> caption;
    std::optional<RBTone> tone;

    bool operator==(const FinStat &) const = default;
};

// The figure tiles of the money and merch panes. With a column count, a grid of that many
// columns; without one, the figures in one row, except that an odd number of three or more
// stands in one row only while that fits, else the first above a row of the others.
class FinStatGrid : public QWidget {
    Q_OBJECT

public:
    explicit FinStatGrid(const QList<FinStat> &stats, std::optional<int> columns = std::nullopt,
                         QWidget *parent = nullptr);
    // Whether the one-row arrangement of an odd number of figures is on.
    bool oneRow() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(bool oneRow);

    QVBoxLayout *m_layout = nullptr;
    // An odd number of figures: the one-row arrangement, and the other (the first figure's grid
    // above the others'), made the first time the row does not fit. The tiles are made once and
    // move between the two; the arrangement not shown is hidden and takes no room.
    QList<QWidget *> m_tiles;
    RBStatGrid *m_row = nullptr;
    QWidget *m_split = nullptr;
    RBStatGrid *m_first = nullptr;
    RBStatGrid *m_others = nullptr;
};
