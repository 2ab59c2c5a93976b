#include "money/views/MoneyBudgetChart.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBText.h"
#include "money/views/MoneyChartAxes.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QCategoryAxis>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

QList<MoneyBudgetChart::Bar> MoneyBudgetChart::bars(const MoneyBudget &budget)
{
    QList<Bar> out;
    const auto some = [](const std::optional<double> &v) { return v && *v != 0; };
    for (const MoneyCat &cat : budget.cats) {
        if (!some(cat.planned) && !some(cat.actual))
            continue;
        const QString label = L10n::t(cat.label);
        out << Bar{cat.key + u"-p"_s, label, L10n::t("Planned"), cat.planned.value_or(0)};
        out << Bar{cat.key + u"-a"_s, label, L10n::t("Actual"), cat.actual.value_or(0)};
    }
    return out;
}

int MoneyBudgetChart::chartHeight(qsizetype barCount)
{
    return Fs::scaled(double(barCount) / 2 * 34 + 56);
}

QColor MoneyBudgetChart::plannedColor()
{
    QColor color = RB::secondaryLabel();
    color.setAlphaF(float(color.alphaF() * 0.35));
    return color;
}

QColor MoneyBudgetChart::actualColor()
{
    return RB::accent();
}

MoneyBudgetChart::MoneyBudgetChart(const MoneyBudget &budget, QWidget *parent) : QWidget(parent)
{
    auto *layout = RBBox::column(this);
    const QList<Bar> shown = bars(budget);
    m_hasChart = !shown.isEmpty();
    if (!m_hasChart) {
        hide();
        return;
    }

    // The chart itself is made once its place is seen.
    QWidget *place = MoneyChartAxes::deferredView(
        [shown, base = budget.base] {
            QChart *chart = MoneyChartAxes::chart();
            auto *series = new QHorizontalBarSeries;
            auto *planned = new QBarSet(L10n::t("Planned"));
            auto *actual = new QBarSet(L10n::t("Actual"));
            planned->setColor(plannedColor());
            planned->setBorderColor(plannedColor());
            actual->setColor(actualColor());
            actual->setBorderColor(actualColor());
            QStringList labels;
            // A horizontal series draws its first category at the bottom; the list reads from the top.
            for (qsizetype i = shown.size() - 2; i >= 0; i -= 2) {
                // The axis reads its labels as rich text: a category shows as it is named.
                QString label = RBText::chartLabel(shown.at(i).cat);
                while (labels.contains(label))
                    label += QChar(0x200B); // two categories may share a label; the axis needs distinct ones
                labels << label;
                *planned << shown.at(i).value;
                *actual << shown.at(i + 1).value;
            }
            // A horizontal series stacks its sets from the bottom up: planned, appended last, stands on top.
            series->append(actual);
            series->append(planned);
            series->setBarWidth(0.8);
            chart->addSeries(series);

            auto *y = new QBarCategoryAxis;
            y->append(labels);
            y->setTitleText(L10n::t("Category"));
            y->setTitleVisible(false);
            y->setGridLineVisible(false);
            const double top = std::max_element(shown.cbegin(), shown.cend(), [](const Bar &a, const Bar &b) { return a.value < b.value; })->value;
            const double bottom = std::min_element(shown.cbegin(), shown.cend(), [](const Bar &a, const Bar &b) { return a.value < b.value; })->value;
            QCategoryAxis *x = MoneyChartAxes::amountAxis(std::min(0.0, bottom), std::max(top, 1.0));
            x->setObjectName(u"amountAxis"_s);
            x->setTitleText(base);
            x->setTitleVisible(false);
            MoneyChartAxes::style(x);
            MoneyChartAxes::style(y);
            chart->addAxis(x, Qt::AlignBottom);
            chart->addAxis(y, Qt::AlignLeft);
            MoneyChartAxes::roomForEndLabel(chart, x, Qt::AlignBottom);
            // Attaching may widen the axis to the series' own range; the round ticks hold.
            const double lowest = x->min(), highest = x->max();
            series->attachAxis(x);
            x->setRange(lowest, highest);
            series->attachAxis(y);
            return chart;
        },
        chartHeight(shown.size()));
    place->setAccessibleName(L10n::t("Budget"));
    layout->addWidget(place);
}
