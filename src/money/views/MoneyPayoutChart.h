#pragma once

#include "money/MoneyOverview.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

// The payout of each show of the tour's main currency as bars, coloured by the show's state.
// Shown only with at least three bars.
class MoneyPayoutChart : public QWidget {
    Q_OBJECT

public:
    struct Bar {
        QString id;    // the show's selection key
        QString label; // under the bar
        double value = 0;
        QString kind;  // translated state word of the legend
        bool operator==(const Bar &) const = default;
    };

    MoneyPayoutChart(const QList<MoneyRow> &rows, const QList<MoneyTotal> &totals, bool multi, QWidget *parent = nullptr);

    // The currency with the most shows with a deal; the first on a tie.
    static std::optional<QString> currency(const QList<MoneyTotal> &totals);
    static QList<Bar> bars(const QList<MoneyRow> &rows, const QList<MoneyTotal> &totals, bool multi, const QString &today);
    // The legend's states that occur, in the order settled, open, upcoming, estimate.
    static QList<QPair<QString, QColor>> scale(const QList<Bar> &bars);

    // Whether a chart of these shows has enough bars to be shown.
    static bool charts(const QList<MoneyRow> &rows, const QList<MoneyTotal> &totals);

    bool hasChart() const { return m_hasChart; }

private:
    bool m_hasChart = false;
};
