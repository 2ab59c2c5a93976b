#include "money/views/MoneyOverviewPage.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBCard.h"
#include "design/RBEmptyCardLine.h"
#include "design/RBEmptyState.h"
#include "design/RBFlowLayout.h"
#include "design/RBInlineMessage.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "money/MoneyFmt.h"
#include "money/MoneyModel.h"
#include "money/views/MoneyBudgetChart.h"
#include "money/views/MoneyKit.h"
#include "money/views/MoneyPage.h"
#include "money/views/MoneyPayoutChart.h"

#include <QtGui/QKeySequence>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QString counted(qint64 n, const char *one, const char *many)
{
    return n == 1 ? L10n::t(one) : L10n::t(many).replace(u"%d"_s, QString::number(n));
}

QPushButton *button(const char *title, const QString &icon, bool primary)
{
    auto *b = new QPushButton(RBSymbol::icon(icon), L10n::t(title));
    if (primary)
        RBPrimaryButtonStyle::shared()->apply(b);
    else
        RBSecondaryButtonStyle::shared()->apply(b);
    return b;
}

} // namespace

QList<FinStat> MoneyOverviewPage::totalStats(const MoneyTotal &total, qint64 n, qint64 nSettled)
{
    const QString &c = total.currency;
    QList<FinStat> stats{
        {L10n::t("Expected"), MoneyFmt::amount(total.expected, c), counted(n, "from 1 show with deal", "from %d shows with deal"), {}},
        {L10n::t("Guarantee"), MoneyFmt::amount(total.guarantee, c), {}, {}},
        {L10n::t("Settled"), QString::number(nSettled) + u" / "_s + QString::number(n),
         nSettled < 1 ? L10n::t("no show settled yet") : MoneyFmt::amount(total.settled, c), {}},
    };
    if (total.open && *total.open != 0)
        stats.append({L10n::t("Still open"), MoneyFmt::amount(total.open, c), L10n::t("after settlement"), RBTone(RBTone::Warning)});
    if (total.commission && *total.commission != 0)
        stats.append({L10n::t("Commissions"), MoneyFmt::amount(total.commission, c), L10n::t("agency + management"), {}});
    return stats;
}

QString MoneyOverviewPage::signedAmount(std::optional<double> value, const QString &currency)
{
    if (!value)
        return u"–"_s;
    const QString sign = *value > 0 ? u"+"_s : *value < 0 ? QString(QChar(0x2212)) : QString();
    return sign + MoneyFmt::amount(std::fabs(*value), currency);
}

QList<FinStat> MoneyOverviewPage::budgetStats(const MoneyBudget &budget)
{
    const QString &c = budget.base;
    const auto below = [](const std::optional<double> &v) {
        return v && *v < 0 ? std::optional<RBTone>(RBTone::Danger) : std::nullopt;
    };
    return {
        {L10n::t("Planned costs"), MoneyFmt::amount(budget.planned, c), {}, {}},
        {L10n::t("Spent"), MoneyFmt::amount(budget.actual, c), L10n::t("receipts"), {}},
        {L10n::t("Left"), MoneyFmt::amount(budget.left, c), {}, below(budget.left)},
        {L10n::t("Planned result"), signedAmount(budget.resultPlanned, c), L10n::t("fees − costs"), below(budget.resultPlanned)},
    };
}

std::optional<QString> MoneyOverviewPage::noDealText(std::optional<qint64> noDeal)
{
    if (!noDeal || *noDeal < 1)
        return std::nullopt;
    return counted(*noDeal, "1 show has no deal yet.", "%d shows have no deal yet.");
}

MoneyOverviewPage::MoneyOverviewPage(AppStore &store, QWidget *parent) : QWidget(parent)
{
    const MoneyModel &model = MoneyModel::shared();
    auto *content = new QWidget;
    m_content = new QVBoxLayout(content);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(16);
    if (const auto &overview = model.overview()) {
        if (overview->rows.isEmpty()) {
            m_content->addWidget(moneyEmptyCard(
                u"music.mic"_s, L10n::t("No shows yet"),
                L10n::t("Mark days as show days in the routing. Then you can enter the deal and ticket counts for each show here.")));
        }
        for (const MoneyTotal &total : overview->totals)
            m_content->addWidget(totals(total, overview->totals.size() > 1));
        if (const auto warning = noDealText(overview->noDeal))
            m_content->addWidget(new RBInlineMessage(*warning, RBTone::Warning));
        m_partsAt = m_content->count();
        m_newInvoice = offersNewInvoice(overview->rights);
        if (QWidget *row = actions(overview->rights))
            replacePart(m_actions, row, m_partsAt);
        m_budgetRevision = model.budgetRevision();
        if (model.budget())
            replacePart(m_budgetCard, budgetCard(*model.budget()), m_partsAt + (m_actions ? 1 : 0));
        auto *chart = new MoneyPayoutChart(overview->rows, overview->totals, overview->rights.multi);
        if (chart->hasChart())
            m_content->addWidget(chart);
        else
            delete chart;
        if (!overview->rights.edit)
            m_content->addWidget(moneyHint(L10n::t("You can see the numbers but not change them."), u"info.circle"_s));
    }
    const std::optional<Tour> tour = store.selectedTour();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new MoneyPage(L10n::t("Money"), tour ? std::optional(tour->name) : std::nullopt, std::nullopt, false, content));
}

void MoneyOverviewPage::follow()
{
    const MoneyModel &model = MoneyModel::shared();
    if (!model.overview())
        return;
    const MoneyRights &rights = model.overview()->rights;
    if (const bool newInvoice = offersNewInvoice(rights); newInvoice != m_newInvoice) {
        m_newInvoice = newInvoice;
        replacePart(m_actions, actions(rights), m_partsAt);
    }
    if (model.budgetRevision() != m_budgetRevision) {
        m_budgetRevision = model.budgetRevision();
        const std::optional<MoneyBudget> &budget = model.budget();
        // The same figures: the card stays, and only a chart whose bars changed is made again.
        if (budget && m_budgetCard && m_budgetColumn && !budget->isEmpty() && m_budgetStats == budgetStats(*budget)) {
            if (MoneyBudgetChart::bars(*budget) != m_budgetBars)
                replaceBudgetChart(*budget);
        } else {
            replacePart(m_budgetCard, budget ? budgetCard(*budget) : nullptr, m_partsAt + (m_actions ? 1 : 0));
        }
    }
}

bool MoneyOverviewPage::offersNewInvoice(const MoneyRights &rights)
{
    const MoneyModel &model = MoneyModel::shared();
    return rights.invoicesEdit && model.invoices() && !model.invoices()->shows.isEmpty();
}

void MoneyOverviewPage::replacePart(QWidget *&part, QWidget *now, int at)
{
    if (part) {
        at = m_content->indexOf(part);
        m_content->removeWidget(part);
        part->hide();
        part->deleteLater();
    }
    part = now;
    if (now)
        m_content->insertWidget(at, now);
}

QWidget *MoneyOverviewPage::totals(const MoneyTotal &total, bool multiCurrency)
{
    auto *block = new QWidget;
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    if (multiCurrency) {
        QLabel *code = RBWidgets::textLabel(total.currency, false);
        code->setFont(Fs::headline());
        layout->addWidget(code);
    }
    layout->addWidget(new FinStatGrid(totalStats(total, total.n.value_or(0), total.nSettled.value_or(0))));
    return block;
}

QWidget *MoneyOverviewPage::actions(const MoneyRights &rights)
{
    const bool newInvoice = offersNewInvoice(rights);
    const bool tickets = rights.ticketsImport && rights.ai;
    if (!rights.budgetEdit && !tickets && !newInvoice)
        return nullptr;
    auto *row = new QWidget;
    auto *flow = new RBFlowLayout(8, 4, row);
    if (rights.budgetEdit) {
        QPushButton *quick = button("Quick expense", u"cart.badge.plus"_s, true);
        quick->setObjectName(u"quickExpense"_s);
        quick->setToolTip(L10n::t("Quick expense") + u" ("_s
                          + QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E).toString(QKeySequence::NativeText) + u')');
        connect(quick, &QPushButton::clicked, this, [] { MoneyModel::shared().setSheet(MoneySheet::forReceipt(std::nullopt)); });
        flow->addWidget(quick);
    }
    if (tickets) {
        QPushButton *read = button("Read ticket report", u"sparkles"_s, false);
        read->setObjectName(u"readTickets"_s);
        connect(read, &QPushButton::clicked, this, [] { MoneyModel::shared().setSheet(MoneySheet::forTickets()); });
        flow->addWidget(read);
    }
    if (newInvoice) {
        QPushButton *invoice = button("New invoice", u"doc.badge.plus"_s, false);
        invoice->setObjectName(u"newInvoice"_s);
        connect(invoice, &QPushButton::clicked, this, [] { MoneyModel::shared().setSheet(MoneySheet::forNewInvoice()); });
        flow->addWidget(invoice);
    }
    return row;
}

QWidget *MoneyOverviewPage::budgetCard(const MoneyBudget &budget)
{
    const auto openBudget = [] { MoneyModel::shared().setSelection(u"budget"_s); };
    m_budgetColumn = nullptr;
    m_budgetChart = nullptr;
    m_budgetStats.clear();
    if (budget.isEmpty()) {
        auto *line = budget.rights.edit
            ? new RBEmptyCardLine(L10n::t("No budget yet"), L10n::t("Create budget"), u"plus"_s, openBudget)
            : new RBEmptyCardLine(L10n::t("No budget yet"));
        return new RBCard(L10n::t("Budget"), u"chart.pie"_s, 16, line);
    }
    auto *open = new QPushButton(RBSymbol::icon(u"arrow.right"_s), L10n::t("Open budget"));
    open->setObjectName(u"openBudget"_s);
    RBLinkButtonStyle::shared()->apply(open);
    connect(open, &QPushButton::clicked, this, openBudget);
    QVBoxLayout *column = nullptr;
    QWidget *body = moneyColumn(12, &column);
    m_budgetStats = budgetStats(budget);
    column->addWidget(new FinStatGrid(m_budgetStats));
    m_budgetColumn = column;
    m_budgetChart = nullptr;
    replaceBudgetChart(budget);
    return new RBCard(L10n::t("Budget"), u"chart.pie"_s, 16, body, open);
}

void MoneyOverviewPage::replaceBudgetChart(const MoneyBudget &budget)
{
    if (m_budgetChart) {
        m_budgetColumn->removeWidget(m_budgetChart);
        m_budgetChart->hide();
        m_budgetChart->deleteLater();
        m_budgetChart = nullptr;
    }
    m_budgetBars = MoneyBudgetChart::bars(budget);
    auto *chart = new MoneyBudgetChart(budget);
    if (chart->hasChart()) {
        m_budgetColumn->addWidget(chart);
        m_budgetChart = chart;
    } else {
        delete chart;
    }
}
