/*
 * Builds the money overview from what MoneyModel holds: a block of figures for each currency, a
 * warning about missing deals, a row of buttons, then a lower column with the budget card, the
 * payout chart and a note on rights. The constructor makes the upper parts at once and may leave
 * the lower column empty at a remembered height. eventFilter() then decides from resizes and
 * paints when makeLater() fills it and when releaseLaterHeight() lets it take its own height.
 * Afterwards follow() compares the model with what was built and swaps single parts in place, so
 * the rest of the page stays as it is.
 */
#include "money/views/MoneyOverviewPage.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RBActionButton.h"
#include "design/Fs.h"
#include "design/RBBox.h"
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
#include "design/RBTabOrder.h"
#include "design/RBWidgets.h"
#include "money/MoneyFmt.h"
#include "money/MoneyModel.h"
#include "money/views/MoneyBudgetChart.h"
#include "money/views/MoneyKit.h"
#include "money/views/MoneyPage.h"
#include "money/views/MoneyPayoutChart.h"

#include <QtCore/QTimer>
#include <QtGui/QKeySequence>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The number goes in after translation, so both translated texts must keep "%d" in the plural. The
// singular carries its own "1", and 0 takes the plural: "from 0 shows with deal".
QString counted(qint64 n, const char *one, const char *many)
{
    return n == 1 ? L10n::t(one) : L10n::t(many).replace(u"%d"_s, QString::number(n));
}

} // namespace

// Three figures stand for every currency, and up to two more follow when they have something to
// say. With n = 12 and nSettled = 0 the third reads "0 / 12" over "no show settled yet" instead of
// an amount.
QList<FinStat> MoneyOverviewPage::totalStats(const MoneyTotal &total, qint64 n, qint64 nSettled)
{
    const QString &c = total.currency;
    QList<FinStat> stats{
        {L10n::t("Expected"), MoneyFmt::amount(total.expected, c), counted(n, "from 1 show with deal", "from %d shows with deal"), {}},
        {L10n::t("Guarantee"), MoneyFmt::amount(total.guarantee, c), {}, {}},
        {L10n::t("Settled"), QString::number(nSettled) + u" / "_s + QString::number(n),
         nSettled < 1 ? L10n::t("no show settled yet") : MoneyFmt::amount(total.settled, c), {}},
    };
    // Tested against zero rather than for being positive, so a negative open amount is listed too.
    // Absent and zero both leave the figure out.
    if (total.open && *total.open != 0)
        stats.append({L10n::t("Still open"), MoneyFmt::amount(total.open, c), L10n::t("after settlement"), RBTone(RBTone::Warning)});
    if (total.commission && *total.commission != 0)
        stats.append({L10n::t("Commissions"), MoneyFmt::amount(total.commission, c), L10n::t("agency + management"), {}});
    return stats;
}

// The sign is set here and the amount is formatted from its absolute value, so a negative number
// can't show two signs: -120 gives U+2212 followed by the amount for 120. Zero gets no sign, and a
// missing value is a dash.
QString MoneyOverviewPage::signedAmount(std::optional<double> value, const QString &currency)
{
    if (!value)
        return u"–"_s;
    const QString sign = *value > 0 ? u"+"_s : *value < 0 ? QString(QChar(0x2212)) : QString();
    return sign + MoneyFmt::amount(std::fabs(*value), currency);
}

// These figures serve twice: they are shown in the card, and follow() compares them with the ones
// last shown to decide whether the card can stay.
QList<FinStat> MoneyOverviewPage::budgetStats(const MoneyBudget &budget)
{
    const QString &c = budget.base;
    // A missing value and zero both keep the normal colour; the danger tone starts below zero.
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

// Nothing is returned for a missing count or one below 1, which tells the constructor to add no
// warning.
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
    m_content = RBBox::column(content, 16);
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
        // The place for the buttons is noted even when there is no row yet, so that follow() can
        // insert one later above the lower column. With shows, two currencies and a warning it is
        // 2 + 1 = 3.
        m_partsAt = m_content->count();
        // Remembered so that follow() can tell when the offer has changed.
        m_newInvoice = offersNewInvoice(overview->rights);
        if (QWidget *row = actions(overview->rights))
            replacePart(m_actions, row, m_content, m_partsAt);
        // The budget card, the payout chart and the note on rights, below the first screen of
        // the page, are made right after the page is first painted (before it, when the first
        // screen reaches them) when it is known how high they stand: until then their empty
        // column holds that height. The first page of a run makes them at once.
        m_later = moneyColumn(m_content->spacing(), &m_laterColumn);
        m_later->setObjectName(u"moneyOverviewLater"_s);
        m_content->addWidget(m_later);
        m_later->installEventFilter(this);
        // The noted height counts only for the same parts, text scale and language. The width
        // isn't known before the page is laid out, so eventFilter() checks it at the first resize.
        const LaterHeight &known = laterHeight();
        if (known.height > 0 && known.shape == laterShape() && known.scale == Fs::textScale() && known.german == L10n::isGerman()) {
            m_later->setFixedHeight(known.height);
            m_laterHeld = true;
            // The content is watched just while a height is held: its resizes and paints decide
            // when the parts are made.
            content->installEventFilter(this);
        } else {
            makeLater();
        }
    } else {
        m_laterMade = true;
    }
    const std::optional<Tour> tour = store.selectedTour();
    auto *outer = RBBox::column(this);
    m_page = new MoneyPage(L10n::t("Money"), tour ? std::optional(tour->name) : std::nullopt, std::nullopt, false, content);
    outer->addWidget(m_page);
}

// One note shared by all overview pages. Each finished page overwrites it, so it describes the
// page laid out last.
MoneyOverviewPage::LaterHeight &MoneyOverviewPage::laterHeight()
{
    static LaterHeight known; // for the whole run
    return known;
}

void MoneyOverviewPage::forgetLaterHeightForTesting()
{
    laterHeight() = {};
}

// Names what the lower column would hold, as a key for the noted height. A budget with 4 figures
// and 3 bars, a payout chart and no right to edit give "b4/3", "c" and "r". Absent parts stay in
// the key as empty texts, so the positions don't shift.
QString MoneyOverviewPage::laterShape()
{
    const MoneyModel &model = MoneyModel::shared();
    const std::optional<MoneyOverview> &overview = model.overview();
    if (!overview)
        return {};
    const std::optional<MoneyBudget> &budget = model.budget();
    QStringList out;
    if (!budget)
        out << u"-"_s;
    else if (budget->isEmpty())
        out << (budget->rights.edit ? u"e+"_s : u"e"_s);
    else
        out << u"b"_s + QString::number(budgetStats(*budget).size()) + u'/' + QString::number(MoneyBudgetChart::bars(*budget).size());
    out << (MoneyPayoutChart::charts(overview->rows, overview->totals) ? u"c"_s : QString())
        << (overview->rights.edit ? QString() : u"r"_s);
    return out.join(u'\x1f');
}

// Can be reached from the constructor, from a resize and from the timer queued at a paint; the
// flag makes every call after the first do nothing.
void MoneyOverviewPage::makeLater()
{
    if (m_laterMade)
        return;
    m_laterMade = true;
    const MoneyModel &model = MoneyModel::shared();
    const MoneyOverview &overview = *model.overview();
    // Collected in the order they stand in the column, which is also the order they get in the Tab
    // chain.
    QList<QWidget *> made;
    const auto add = [&](QWidget *part) {
        m_laterColumn->addWidget(part);
        made << part;
    };
    // Noted together with the card, so that follow() reacts just to budgets that arrive after this
    // one.
    m_budgetRevision = model.budgetRevision();
    if (model.budget()) {
        m_budgetCard = budgetCard(*model.budget());
        add(m_budgetCard);
    }
    // Whether there is anything to draw is known once the chart is built. It has no parent yet, so
    // one without a chart must be deleted here.
    auto *chart = new MoneyPayoutChart(overview.rows, overview.totals, overview.rights.multi);
    if (chart->hasChart())
        add(chart);
    else
        delete chart;
    if (!overview.rights.edit)
        add(moneyHint(L10n::t("You can see the numbers but not change them."), u"info.circle"_s));
    if (made.isEmpty()) {
        releaseLaterHeight();
        m_later->hide(); // no room for nothing
        return;
    }
    if (!m_laterHeld)
        return; // made with the page
    // Made later, their controls would come last in the window's Tab order: they follow the
    // control before their column, which was made with the page, as when made with it.
    QWidget *previous = m_later->previousInFocusChain();
    // The focus chain is a ring, so the walk back ends at the column itself if no control before
    // it takes Tab; then the order is left alone.
    while (previous && previous != m_later && !(previous->focusPolicy() & Qt::TabFocus))
        previous = previous->previousInFocusChain();
    if (previous && previous != m_later)
        RBTabOrder::placeAfter(previous, made);
    if (m_later->isVisible()) {
        // Shown inside their column, which keeps its height while they are laid out: nothing
        // moves on the page.
        for (QWidget *part : std::as_const(made)) {
            // Children added to a parent already on screen are not shown at once, so each is shown
            // here, with the column's width set first.
            part->setGeometry(QRect(0, 0, m_later->width(), 1));
            part->show();
        }
        // Lays the parts out now instead of at the next layout event, so they have their places
        // before the next paint.
        m_laterColumn->activate();
    }
}

// Undoes both limits that setFixedHeight() set and stops watching the content. The column keeps
// its own filter, so the resize that follows can note the new height. Calls without a held height
// do nothing, which makes several queued ones harmless.
void MoneyOverviewPage::releaseLaterHeight()
{
    if (!m_laterHeld)
        return;
    m_laterHeld = false;
    m_later->setMinimumHeight(0);
    m_later->setMaximumHeight(QWIDGETSIZE_MAX);
    if (QWidget *content = m_content->parentWidget())
        content->removeEventFilter(this);
}

// Watches two widgets: the lower column, to note its height and see it painted, and the content,
// to choose the moment for making the parts. Events are observed and passed on to the base class.
bool MoneyOverviewPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_later) {
        // A height still held is the noted one, not a measured one, so it is not written back.
        if (event->type() == QEvent::Resize && m_laterMade && !m_laterHeld) {
            // How high the later parts stand, for the next page.
            laterHeight() = {laterShape(), Fs::textScale(), L10n::isGerman(), m_later->width(), m_later->height()};
        } else if (event->type() == QEvent::Paint && m_laterHeld && m_laterMade) {
            // Seen now: the column takes the parts' own height (the one it holds, but for a
            // page that changed meanwhile).
            QTimer::singleShot(0, this, &MoneyOverviewPage::releaseLaterHeight);
        }
        return QWidget::eventFilter(watched, event);
    }
    QWidget *content = m_content ? m_content->parentWidget() : nullptr;
    if (watched == content && m_laterHeld) {
        if (event->type() == QEvent::Resize && !m_laterMade) {
            // Laid out at another width than the height was noted at, or with the first screen
            // reaching the column: the parts now, before the page is painted.
            const auto *page = qobject_cast<QScrollArea *>(m_page);
            // The column's top in viewport coordinates: its place in the scrolled widget less the
            // scroll offset. At 900 unscrolled, a viewport 700 high doesn't reach it and the parts
            // wait for the paint; one 1000 high does, and they are made now.
            const int top = page && page->widget() ? m_later->mapTo(page->widget(), QPoint(0, 0)).y() - page->verticalScrollBar()->value()
                                                   : 0;
            const bool otherWidth = content->width() != laterHeight().width;
            if (otherWidth || !page || top < page->viewport()->height())
                makeLater();
            // Must come after makeLater(), which takes a height no longer held to mean that the
            // parts were made with the page, and would then skip the Tab order and the showing.
            if (otherWidth)
                releaseLaterHeight(); // the parts' own height at this width
        } else if (event->type() == QEvent::Resize && content->width() != static_cast<QResizeEvent *>(event)->oldSize().width()) {
            releaseLaterHeight(); // another width: the parts' own height there
        } else if (event->type() == QEvent::Paint && !m_laterMade && !m_laterQueued) {
            // After the first screen is on the window, not in its paint.
            m_laterQueued = true;
            QTimer::singleShot(0, this, &MoneyOverviewPage::makeLater);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Brings a standing page up to date with the model. Without an overview nothing is touched.
void MoneyOverviewPage::follow()
{
    const MoneyModel &model = MoneyModel::shared();
    if (!model.overview())
        return;
    const MoneyRights &rights = model.overview()->rights;
    if (const bool newInvoice = offersNewInvoice(rights); newInvoice != m_newInvoice) {
        m_newInvoice = newInvoice;
        replacePart(m_actions, actions(rights), m_content, m_partsAt);
    }
    // A budget card still to be made shows the budget as it is then.
    if (m_laterMade && model.budgetRevision() != m_budgetRevision) {
        // The held height was for the old card. It has to go first, or a new card of another
        // height would be squeezed or leave a gap.
        releaseLaterHeight();
        m_budgetRevision = model.budgetRevision();
        const std::optional<MoneyBudget> &budget = model.budget();
        // The same figures: the card stays, and only a chart whose bars changed is made again.
        if (budget && m_budgetCard && m_budgetColumn && !budget->isEmpty() && m_budgetStats == budgetStats(*budget)) {
            if (MoneyBudgetChart::bars(*budget) != m_budgetBars)
                replaceBudgetChart(*budget);
        } else {
            // The card belongs first, above the payout chart and the note. If it was the column's
            // sole part and is now gone, the column is hidden; it shows again when a card returns.
            replacePart(m_budgetCard, budget ? budgetCard(*budget) : nullptr, m_laterColumn, 0);
            m_later->setVisible(m_laterColumn->count() > 0);
        }
    }
}

// A draft is made for one show, so the right alone isn't enough: the invoices must be loaded and
// list at least one show.
bool MoneyOverviewPage::offersNewInvoice(const MoneyRights &rights)
{
    const MoneyModel &model = MoneyModel::shared();
    return rights.invoicesEdit && model.invoices() && !model.invoices()->shows.isEmpty();
}

// Replaces, adds or removes a part, depending on which of the old and new widgets is null. An old
// part hands its place to the new one, so "at" counts just when there was none. The old part is
// hidden at once because deleteLater() waits for the event loop.
void MoneyOverviewPage::replacePart(QWidget *&part, QWidget *now, QBoxLayout *in, int at)
{
    if (part) {
        at = in->indexOf(part);
        in->removeWidget(part);
        part->hide();
        part->deleteLater();
    }
    part = now;
    if (now)
        in->insertWidget(at, now);
}

// Counts the service left out become 0. The currency code heads the block when there are several
// currencies, to tell the blocks apart.
QWidget *MoneyOverviewPage::totals(const MoneyTotal &total, bool multiCurrency)
{
    auto *block = new QWidget;
    auto *layout = RBBox::column(block, 8);
    if (multiCurrency) {
        QLabel *code = RBWidgets::textLabel(total.currency, false);
        code->setFont(Fs::headline());
        layout->addWidget(code);
    }
    layout->addWidget(new FinStatGrid(totalStats(total, total.n.value_or(0), total.nSettled.value_or(0))));
    return block;
}

// Returns null when there is no button to offer, so callers add no empty row that would still take
// up spacing.
QWidget *MoneyOverviewPage::actions(const MoneyRights &rights)
{
    const bool newInvoice = offersNewInvoice(rights);
    const bool tickets = rights.ticketsImport && rights.ai;
    if (!rights.budgetEdit && !tickets && !newInvoice)
        return nullptr;
    auto *row = new QWidget;
    auto *flow = new RBFlowLayout(8, 4, row);
    if (rights.budgetEdit) {
        QPushButton *quick = RBActionButton::make(L10n::t("Quick expense"), u"cart.badge.plus"_s, true);
        quick->setObjectName(u"quickExpense"_s);
        // The tooltip just names the keys; the action in MoneyListView answers them.
        quick->setToolTip(L10n::t("Quick expense") + u" ("_s
                          + QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E).toString(QKeySequence::NativeText) + u')');
        connect(quick, &QPushButton::clicked, this, [] { MoneyModel::shared().setSheet(MoneySheet::forReceipt(std::nullopt)); });
        flow->addWidget(quick);
    }
    if (tickets) {
        QPushButton *read = RBActionButton::make(L10n::t("Read ticket report"), u"sparkles"_s, false);
        read->setObjectName(u"readTickets"_s);
        connect(read, &QPushButton::clicked, this, [] { MoneyModel::shared().setSheet(MoneySheet::forTickets()); });
        flow->addWidget(read);
    }
    if (newInvoice) {
        QPushButton *invoice = RBActionButton::make(L10n::t("New invoice"), u"doc.badge.plus"_s, false);
        invoice->setObjectName(u"newInvoice"_s);
        connect(invoice, &QPushButton::clicked, this, [] { MoneyModel::shared().setSheet(MoneySheet::forNewInvoice()); });
        flow->addWidget(invoice);
    }
    return row;
}

// Also sets the fields follow() relies on. They are reset first, so an empty budget leaves no
// column, chart or figures from an earlier card behind.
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
    // Set before the chart is made, since replaceBudgetChart() appends to this column.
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
    // Kept even when no chart results, so follow() doesn't try again until the bars change.
    m_budgetBars = MoneyBudgetChart::bars(budget);
    auto *chart = new MoneyBudgetChart(budget);
    // The chart is the column's last part, so appending puts a new one where the old one stood.
    if (chart->hasChart()) {
        m_budgetColumn->addWidget(chart);
        m_budgetChart = chart;
    } else {
        delete chart;
    }
}
