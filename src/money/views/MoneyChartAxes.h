#pragma once

#include <QtCharts/QChart>

#include <functional>

class QAbstractAxis;
class QCategoryAxis;
class QChartView;
class QWidget;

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
// Room at the chart's edge for such an axis's end label, which stands centred on the plot's
// end (at the right of a bottom axis, at the top of a left one): whole, not cut in half by
// the chart's edge. Call it once the axis has its labels and font.
void roomForEndLabel(QChart *chart, QCategoryAxis *axis, Qt::Alignment side);
// A transparent, frameless view of the chart, `height` points high.
QChartView *view(QChart *chart, int height);
// A place `height` points high whose chart is made (by `make`, then shown in view()) when the
// place is first painted: a chart below the fold or on a page out of sight costs nothing until
// the reader gets there, and the rest of the page shows without waiting for it.
QWidget *deferredView(std::function<QChart *()> make, int height);
// Whether every such place of `root` that is on screen has its chart by now.
bool chartsShownIn(const QWidget *root);

} // namespace MoneyChartAxes
