#pragma once

#include <QtCharts/QChart>

class QAbstractAxis;
class QChartView;

// The look every money chart shares: no background or margins, axes and grid lines in the
// separator colour with caption-sized labels in the secondary colour, the legend below.
namespace MoneyChartAxes {

QChart *chart();
void style(QAbstractAxis *axis);
// A transparent, frameless view of the chart, `height` points high.
QChartView *view(QChart *chart, int height);

} // namespace MoneyChartAxes
