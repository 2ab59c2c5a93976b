#include "money/views/MoneyChartAxes.h"

#include "design/Fs.h"
#include "design/RB.h"

#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGraphicsLayout>

using namespace Qt::StringLiterals;

namespace MoneyChartAxes {

QChart *chart()
{
    auto *chart = new QChart;
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setLabelColor(RB::secondaryLabel());
    chart->legend()->setFont(Fs::caption());
    return chart;
}

void style(QAbstractAxis *axis)
{
    const QColor grid = RB::separator();
    axis->setLabelsFont(Fs::caption());
    axis->setLabelsColor(RB::secondaryLabel());
    axis->setGridLineColor(grid);
    axis->setLinePenColor(grid);
}

QChartView *view(QChart *chart, int height)
{
    auto *view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFixedHeight(height);
    view->setStyleSheet(u"background: transparent"_s);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

} // namespace MoneyChartAxes
