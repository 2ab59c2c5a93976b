/*
 * Draws months as pairs of income and expense bars above a legend. The chart constructor does the
 * work once: it turns the list into two bar sets on a shared percent scale, attaches them to axes,
 * wires the hover signal to tooltip() and adds the legend. Nothing updates it afterwards, so new
 * figures need a new widget. With an empty list the bar sets stay null and just the legend
 * appears.
 */
#include "admin/views/AdminMonthChart.h"

#include "admin/AdminFormat.h"
#include "admin/views/AdminFinColor.h"
#include "admin/views/AdminUi.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtWidgets/QGraphicsLayout>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <QtGui/QCursor>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Paints the colour without an outline, at a fixed size so that no layout can stretch it.
class Swatch : public QWidget {
public:
    explicit Swatch(const QColor &color) : m_color(color) { setFixedSize(9, 9); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawRoundedRect(rect(), 2, 2);
    }

private:
    QColor m_color;
};

} // namespace

AdminLegendDot::AdminLegendDot(const QColor &color, const QString &title, QWidget *parent) : QWidget(parent)
{
    auto *line = RBBox::row(this, 4);
    line->addWidget(new Swatch(color));
    QLabel *label = AdminUi::text(title, Fs::caption(), true);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    line->addWidget(label);
}

// The text uses the month's amounts, not its bar percentages, so a bar drawn at the minimum height
// still reports its own sum. The currency is fixed to EUR.
QString AdminMonthChart::tooltip(const AdminMonth &month)
{
    return L10n::t("Income") + u' ' + AdminFormat::money(month.income, u"EUR"_s) + u" · "_s + L10n::t("Expenses")
           + u' ' + AdminFormat::money(month.out, u"EUR"_s);
}

AdminMonthChart::AdminMonthChart(const QList<AdminMonth> &months, QWidget *parent) : QWidget(parent)
{
    auto *column = RBBox::column(this, 8);
    if (!months.isEmpty()) {
        auto *series = new QBarSeries;
        m_income = new QBarSet(L10n::t("Income"));
        m_expense = new QBarSet(L10n::t("Expenses"));
        m_income->setColor(AdminFinColor::income());
        m_income->setBorderColor(Qt::transparent);
        m_expense->setColor(AdminFinColor::expense());
        m_expense->setBorderColor(Qt::transparent);
        QStringList labels;
        // The scale starts at 100 and can only grow: months of 40 and 60 keep 0 to 100, while an
        // inPct of 140 lifts the axis to 140, where a bar of 60 fills about 43% of the height.
        qint64 top = 100;
        for (const AdminMonth &month : months) {
            // The service's heights, never capped; an empty month still shows a sliver.
            m_income->append(double(std::max<qint64>(month.inPct, 1)));
            m_expense->append(double(std::max<qint64>(month.outPct, 1)));
            top = std::max({top, month.inPct, month.outPct});
            labels.append(QString::number(month.m));
        }
        // The order of appending puts income before expense in each group. The width 0.6 covers
        // the pair, so each bar takes 0.3 of a month's slot and 0.4 stays free.
        series->append(m_income);
        series->append(m_expense);
        series->setBarWidth(0.6);
        auto *chart = new QChart;
        chart->addSeries(series);
        chart->legend()->hide();
        chart->setBackgroundVisible(false);
        chart->setMargins(QMargins(0, 0, 0, 0));
        chart->setBackgroundRoundness(0);
        auto *x = new QBarCategoryAxis;
        x->append(labels);
        x->setGridLineVisible(false);
        x->setLineVisible(false);
        x->setLabelsFont(Fs::caption2());
        x->setLabelsColor(RB::secondaryLabel());
        auto *y = new QValueAxis;
        y->setRange(0, double(top));
        y->setVisible(false);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        // Series and axes must both belong to the chart before they can be attached.
        series->attachAxis(x);
        series->attachAxis(y);
        // The hover handler outlives the parameter, so it holds its own list.
        const QList<AdminMonth> copy = months;
        connect(series, &QBarSeries::hovered, this, [copy](bool status, int index, QBarSet *) {
            if (status && index >= 0 && index < copy.size())
                QToolTip::showText(QCursor::pos(), tooltip(copy[index]));
            else
                QToolTip::hideText();
        });
        // The view takes over the chart, and with it the series and both sets, so m_income and
        // m_expense stay valid as long as the view does.
        auto *view = new QChartView(chart);
        view->setObjectName(u"monthChart"_s);
        view->setAccessibleName(L10n::t("Monthly result"));
        view->setRenderHint(QPainter::Antialiasing);
        view->setFrameShape(QFrame::NoFrame);
        view->setStyleSheet(u"background: transparent"_s);
        chart->layout()->setContentsMargins(0, 0, 0, 0);
        view->setFixedHeight(100 + Fs::scaled(10) * 4);
        column->addWidget(view);
    }
    auto *legend = new QHBoxLayout;
    legend->setSpacing(16);
    legend->addStretch(1);
    legend->addWidget(new AdminLegendDot(AdminFinColor::income(), L10n::t("Income")));
    legend->addWidget(new AdminLegendDot(AdminFinColor::expense(), L10n::t("Expenses")));
    legend->addStretch(1);
    column->addLayout(legend);
}
