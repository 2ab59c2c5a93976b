#pragma once

#include <QtCharts/QChart>

class QAbstractAxis;
class QCategoryAxis;
class QChartView;

// The look every money chart shares: no background or margins, axes and grid lines in the
// separator colour with caption-sized labels in the secondary colour, the legend below.
namespace MoneyChartAxes {

QChart *chart();
void style(QAbstractAxis *axis);
// An amount axis from `low` to `high`, widened to round ticks, whose labels are the amounts as
// every money screen writes them: grouped in the interface language, "−" for a negative one
// ("20,000", "20.000", "−5,000").
QCategoryAxis *amountAxis(double low, double high);
// The labels of such an axis, from its lowest tick up.
QStringList amountLabels(QCategoryAxis *axis);
// A transparent, frameless view of the chart, `height` points high.
QChartView *view(QChart *chart, int height);

} // namespace MoneyChartAxes
