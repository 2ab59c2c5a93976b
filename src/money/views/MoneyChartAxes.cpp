#include "money/views/MoneyChartAxes.h"

#include "design/Fs.h"
#include "design/RB.h"

#include "money/MoneyFmt.h"

#include <QtCharts/QAbstractAxis>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGraphicsLayout>

#include <cmath>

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

QCategoryAxis *amountAxis(double low, double high)
{
    auto *axis = new QCategoryAxis;
    axis->setRange(low, high);
    axis->applyNiceNumbers();
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const double min = axis->min();
    const double max = axis->max();
    const int ticks = std::max(2, axis->tickCount());
    const double step = (max - min) / (ticks - 1);
    const bool whole = std::abs(step - std::round(step)) < 1e-9 && std::abs(min - std::round(min)) < 1e-9;
    for (int i = 0; i < ticks; ++i) {
        const double value = i == ticks - 1 ? max : min + step * i;
        QString label = whole ? MoneyFmt::integer(qint64(std::llround(value))) : MoneyFmt::num(value);
        // The axis takes each label once; a zero-width space keeps two equal texts apart.
        while (axis->categoriesLabels().contains(label))
            label += QChar(0x200B);
        axis->append(label, value);
    }
    axis->setStartValue(min);
    return axis;
}

QStringList amountLabels(QCategoryAxis *axis)
{
    return axis->categoriesLabels();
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
