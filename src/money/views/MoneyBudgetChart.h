#pragma once

#include "money/MoneyBudget.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

// The planned and the actual amount of each budget category as a pair of horizontal bars,
// in the budget's base currency. Without a category that has either amount it shows nothing
// and takes no room.
class MoneyBudgetChart : public QWidget {
    Q_OBJECT

public:
    struct Bar {
        QString id;   // category key + "-p" (planned) or "-a" (actual)
        QString cat;  // translated category label
        QString kind; // translated "Planned" or "Actual"
        double value = 0;
        bool operator==(const Bar &) const = default;
    };

    explicit MoneyBudgetChart(const MoneyBudget &budget, QWidget *parent = nullptr);

    // Two bars per category with a planned or an actual amount other than 0, planned first.
    static QList<Bar> bars(const MoneyBudget &budget);
    // 34 points per category plus 56, at the text size.
    static int chartHeight(qsizetype barCount);
    // Planned in the secondary colour at 35 %, actual in the accent.
    static QColor plannedColor();
    static QColor actualColor();

    bool hasChart() const { return m_hasChart; }

private:
    bool m_hasChart = false;
};
