/*
 * Builds the parts money charts share: a bare chart, styled axes, an amount axis with its own
 * written labels, and the views that show them. A caller takes a chart from chart(), gives its
 * axes their font and colours through style(), and then widens a margin with roomForEndLabel(),
 * which measures with that font. deferredView() holds only the recipe for a chart until its place
 * is painted, and chartsShownIn() asks those places whether the work is done.
 */
#include "money/views/MoneyChartAxes.h"

#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"

#include "money/MoneyFmt.h"

#include <QtCharts/QAbstractAxis>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QFrame>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QGraphicsLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace MoneyChartAxes {

QChart *chart()
{
    auto *chart = new QChart;
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    // The chart's inner layout has contents margins of its own besides the chart's, so both are
    // set to zero.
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
    // This may move both ends of the range and the tick count, so min, max and the step are read
    // only afterwards.
    axis->applyNiceNumbers();
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const double min = axis->min();
    const double max = axis->max();
    // At least two ticks keep the division below from dividing by zero.
    const int ticks = std::max(2, axis->tickCount());
    const double step = (max - min) / (ticks - 1);
    // With a whole start and a whole step every tick is whole. From 0 to 10 with five ticks the
    // step is 2.5, so all labels go through num(), not just the broken ones.
    const bool whole = std::abs(step - std::round(step)) < 1e-9 && std::abs(min - std::round(min)) < 1e-9;
    for (int i = 0; i < ticks; ++i) {
        // The last tick takes max itself, so rounding in step * i can't leave it beside the axis
        // end.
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

void roomForEndLabel(QChart *chart, QCategoryAxis *axis, Qt::Alignment side)
{
    const QStringList labels = axis->categoriesLabels();
    if (labels.isEmpty())
        return;
    const QFontMetrics metrics(axis->labelsFont());
    QMargins margins = chart->margins();
    // Half of a centred label reaches past the plot: one 40 wide needs 40 / 2 + 2 = 22. A larger
    // margin already set is kept.
    if (side.testFlag(Qt::AlignBottom) || side.testFlag(Qt::AlignTop))
        margins.setRight(std::max(margins.right(), metrics.horizontalAdvance(labels.last()) / 2 + 2));
    else
        margins.setTop(std::max(margins.top(), metrics.height() / 2 + 2));
    chart->setMargins(margins);
}

QChartView *view(QChart *chart, int height)
{
    auto *view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFixedHeight(height);
    // Transparent without a style sheet of its own (which would restyle the view and its bars).
    view->setBackgroundBrush(Qt::NoBrush);
    view->viewport()->setAutoFillBackground(false);
    view->setAutoFillBackground(false);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

namespace {

// A placeholder that swaps its recipe for a chart view once. Its Q_OBJECT is what findChildren()
// in chartsShownIn() matches by, and being declared in a .cpp it needs the moc include at the end.
class DeferredView : public QWidget {
    Q_OBJECT

public:
    DeferredView(std::function<QChart *()> make, int height) : m_make(std::move(make)), m_height(height)
    {
        setObjectName(u"chartPlace"_s);
        setFixedHeight(height);
        RBBox::column(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Made after this paint pass, never inside it.
        if (m_make && !m_asked) {
            // Repaints before the timer fires must not queue a second chart. With this as context,
            // the timer's call is dropped if the place is destroyed first.
            m_asked = true;
            QTimer::singleShot(0, this, [this] {
                const auto make = std::move(m_make);
                // Emptying m_make is what made() reads as done; it also stops later paints from
                // asking again.
                m_make = nullptr;
                QWidget *made = view(make(), m_height);
                // Readers hear the chart by the name its place was given.
                made->setAccessibleName(accessibleName());
                layout()->addWidget(made);
            });
        }
    }

public:
    bool made() const { return !m_make; }

private:
    std::function<QChart *()> m_make;
    int m_height;
    bool m_asked = false;
};

} // namespace

QWidget *deferredView(std::function<QChart *()> make, int height)
{
    return new DeferredView(std::move(make), height);
}

bool chartsShownIn(const QWidget *root)
{
    const QList<DeferredView *> places = root->findChildren<DeferredView *>();
    // Places that are hidden or scrolled out of view don't count as waiting, and a root without
    // places gives true.
    return std::all_of(places.cbegin(), places.cend(), [](const DeferredView *place) {
        return place->made() || !place->isVisible() || place->visibleRegion().isEmpty();
    });
}

} // namespace MoneyChartAxes

#include "MoneyChartAxes.moc"
