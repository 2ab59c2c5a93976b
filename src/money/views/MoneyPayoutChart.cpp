/*
 * Draws the payout of each show as a bar in the colour of its state. currency() settles on one
 * currency, bars() turns the matching shows into labelled values, and scale() picks the states
 * that occur, with their colours. charted() is the common filter, so charts() counts the same
 * shows that bars() returns. The constructor asks charts() first, hides the widget when there are
 * too few, and otherwise hands over a function that later joins bars, states and axes into the
 * chart.
 */
#include "money/views/MoneyPayoutChart.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBText.h"
#include "money/MoneyChartFmt.h"
#include "money/views/MoneyChartAxes.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QCategoryAxis>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

// Whether a show has a bar: a payout in the main currency, and not cancelled.
bool charted(const MoneyRow &row, const std::optional<QString> &main)
{
    // The total is tested for being there, not for its size, so a payout of zero still counts as a
    // bar.
    return row.result && row.result->total && row.status != u"cancelled"_s && row.currency == main;
}

} // namespace

std::optional<QString> MoneyPayoutChart::currency(const QList<MoneyTotal> &totals)
{
    std::optional<QString> best;
    // Starting below zero lets a currency with a count of 0, or none, win when nothing better
    // follows. The strict comparison keeps the earlier one on a tie: counts of 2, 5 and 5 choose
    // the second.
    qint64 most = -1;
    for (const MoneyTotal &total : totals) {
        if (total.n.value_or(0) > most) {
            most = total.n.value_or(0);
            best = total.currency;
        }
    }
    return best;
}

QList<MoneyPayoutChart::Bar> MoneyPayoutChart::bars(const QList<MoneyRow> &rows, const QList<MoneyTotal> &totals,
                                                    bool multi, const QString &today)
{
    const std::optional<QString> main = currency(totals);
    QList<Bar> out;
    for (const MoneyRow &row : rows) {
        if (!charted(row, main))
            continue;
        Bar bar;
        bar.id = row.id();
        bar.value = *row.result->total;
        // The order decides: settled beats an estimate, and an estimate beats the date. A show
        // dated today is no longer upcoming and so counts as open. The translated word is also the
        // key that scale() and the chart compare with, so the same lookups must be used there.
        bar.kind = row.settled ? L10n::t("settled")
                   : row.source == u"estimate"_s ? L10n::t("estimate")
                   : today < row.date ? L10n::t("upcoming")
                                      : L10n::t("open");
        bar.label = MoneyChartFmt::day(row.date);
        if (multi) {
            if (const auto artist = row.artist.label())
                bar.label += u" · "_s + *artist;
        }
        out << bar;
    }
    return out;
}

QList<QPair<QString, QColor>> MoneyPayoutChart::scale(const QList<Bar> &bars)
{
    const QList<QPair<QString, QColor>> all{
        {L10n::t("settled"), RB::accent()},
        {L10n::t("open"), RB::warning()},
        {L10n::t("upcoming"), withAlpha(RB::secondaryLabel(), 0.45)},
        {L10n::t("estimate"), withAlpha(RB::secondaryLabel(), 0.22)},
    };
    QList<QPair<QString, QColor>> out;
    for (const auto &entry : all) {
        // A state without a bar is left out, which keeps it from the legend as well. The match is
        // on the translated word set by bars().
        if (std::any_of(bars.cbegin(), bars.cend(), [&](const Bar &bar) { return bar.kind == entry.first; }))
            out << entry;
    }
    return out;
}

bool MoneyPayoutChart::charts(const QList<MoneyRow> &rows, const QList<MoneyTotal> &totals)
{
    const std::optional<QString> main = currency(totals);
    return main && std::count_if(rows.cbegin(), rows.cend(), [&main](const MoneyRow &row) { return charted(row, main); }) >= 3;
}

MoneyPayoutChart::MoneyPayoutChart(const QList<MoneyRow> &rows, const QList<MoneyTotal> &totals, bool multi, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = RBBox::column(this);
    const std::optional<QString> main = currency(totals);
    m_hasChart = charts(rows, totals);
    if (!m_hasChart) {
        hide();
        return;
    }

    // The chart itself, and its bars with their labels, are made once its place is seen (a
    // long tour's axis is slow to lay out; a chart below the fold costs nothing).
    QWidget *view = MoneyChartAxes::deferredView(
        [rows, totals, multi, today = DayFormat::todayISO()] {
            // This runs after the constructor may have returned, so the rows, the totals and
            // today's date were captured as copies. The date stays that of the widget's creation.
            const QList<Bar> shown = bars(rows, totals, multi, today);
            QChart *chart = MoneyChartAxes::chart();
            auto *series = new QStackedBarSeries;
            QStringList labels;
            for (const Bar &bar : shown) {
                // The axis reads its labels as rich text: an artist's name shows as typed.
                QString label = RBText::chartLabel(bar.label);
                // Each pass adds one more invisible zero-width space until the label is unique, so
                // a third show with the same label ends up with two of them.
                while (labels.contains(label))
                    label += QChar(0x200B); // the axis needs distinct categories; two shows may share a day
                labels << label;
            }
            // One set per state, so every bar takes its state's colour and the legend lists the states.
            for (const auto &[kind, color] : scale(shown)) {
                auto *set = new QBarSet(RBText::chartLabel(kind));
                set->setColor(color);
                set->setBorderColor(color);
                // Each set needs one value per show to stay in line with the labels. Shows of 500
                // settled and 300 open give the sets 500, 0 and 0, 300, so just one part of each
                // stack has any height.
                for (const Bar &bar : shown)
                    *set << (bar.kind == kind ? bar.value : 0.0);
                series->append(set);
            }
            series->setBarWidth(0.6);
            chart->addSeries(series);

            auto *x = new QBarCategoryAxis;
            x->append(labels);
            x->setTitleText(L10n::t("Show"));
            x->setTitleVisible(false);
            // The range takes in zero and reaches at least 1, so payouts that are all zero still
            // leave an axis with some length. Payouts of -200 and 900 give -200 to 900.
            double low = 0, high = 1;
            for (const Bar &bar : shown) {
                low = std::min(low, bar.value);
                high = std::max(high, bar.value);
            }
            QCategoryAxis *y = MoneyChartAxes::amountAxis(low, high);
            y->setObjectName(u"amountAxis"_s);
            y->setTitleText(L10n::t("Payout"));
            y->setTitleVisible(false);
            MoneyChartAxes::style(x);
            MoneyChartAxes::style(y);
            x->setGridLineVisible(false);
            // The axes have to belong to the chart, as the series already does, before
            // attachAxis() can join them.
            chart->addAxis(x, Qt::AlignBottom);
            chart->addAxis(y, Qt::AlignLeft);
            MoneyChartAxes::roomForEndLabel(chart, y, Qt::AlignLeft);
            // Attaching may widen the axis to the series' own range; the round ticks hold.
            const double lowest = y->min(), highest = y->max();
            series->attachAxis(x);
            series->attachAxis(y);
            y->setRange(lowest, highest);
            return chart;
        },
        Fs::scaled(200));
    // The currency has a value here: charts() is false without one, and the constructor has then
    // returned already.
    const QString title = L10n::t("Payout per show") + u" ("_s + *main + u')';
    layout->addWidget(new RBCard(title, u"chart.bar"_s, 16, view));
}
