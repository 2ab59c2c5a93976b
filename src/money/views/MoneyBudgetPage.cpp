/*
 * Builds the budget page from the model's current budget and sends the changes that need no form.
 * build() hands a callback to moneyBudgetPage(), and the callback fills the page either with
 * figures, notes and two cards or with the empty state. Adding, editing and copying only set a
 * sheet on the shared MoneyModel, while the template and the deletion go through write(). After a
 * write the page is rebuilt and the model reloaded, so widgets are made anew and anything that
 * must outlast a rebuild, such as the last error, has to be a member of the page.
 */
#include "money/views/MoneyBudgetPage.h"

#include "design/Ask.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBEmptyState.h"
#include "design/RBFlowLayout.h"
#include "design/RBInlineMessage.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBMenuButton.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "money/MoneyFmt.h"
#include "money/MoneyModel.h"
#include "money/MoneyText.h"
#include "money/views/MoneyBudgetChart.h"
#include "money/views/MoneyKit.h"
#include "money/views/MoneyOverviewPage.h"
#include "money/views/MoneyPage.h"

#include <QtCore/QPointer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A missing value and 0 both give no tone; only a value below zero, such as -0.01, gives Danger.
// The explicit optional type is needed because RBTone and std::nullopt have no common type for the
// conditional.
std::optional<RBTone> dangerBelowZero(const std::optional<double> &value)
{
    return value && *value < 0 ? std::optional<RBTone>(RBTone::Danger) : std::nullopt;
}

// Dereferences otherCurrencies unchecked, so callers first test that the list is there and not
// empty. With GBP and USD in the list and EUR as base, the first placeholder becomes "GBP, USD"
// and the second "EUR".
QWidget *currencyHint(const MoneyBudget &budget)
{
    return moneyHint(MoneyText::format("Show fees in %@ are not included – the budget counts in %@.",
                                       {budget.otherCurrencies->join(u", "_s), budget.base}),
                     u"info.circle"_s);
}

QPushButton *linkButton(const char *title, const QString &icon)
{
    auto *button = new QPushButton(RBSymbol::icon(icon), L10n::t(title));
    RBLinkButtonStyle::shared()->apply(button);
    button->setFont(Fs::callout());
    return button;
}

// Right-aligned so that the amounts of a table column end at the same edge and can be compared
// down the rows.
QLabel *figure(const QString &text, const QColor &color)
{
    QLabel *label = moneyText(text, Fs::callout(), color);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// Every amount is written in the base currency. Only what is left and the two results can turn to
// the danger tone; the two results also go through signedAmount() instead of the plain amount
// format.
QList<FinStat> MoneyBudgetPage::stats(const MoneyBudget &budget)
{
    const QString &c = budget.base;
    return {
        {L10n::t("Planned costs"), MoneyFmt::amount(budget.planned, c), {}, {}},
        {L10n::t("Spent"), MoneyFmt::amount(budget.actual, c), L10n::t("receipts"), {}},
        {L10n::t("Left"), MoneyFmt::amount(budget.left, c), {}, dangerBelowZero(budget.left)},
        {L10n::t("Expected fees"), MoneyFmt::amount(budget.incomeExpected, c), incomeCaption(budget), {}},
        {L10n::t("Planned result"), MoneyOverviewPage::signedAmount(budget.resultPlanned, c), L10n::t("fees − costs"),
         dangerBelowZero(budget.resultPlanned)},
        {L10n::t("Result so far"), MoneyOverviewPage::signedAmount(budget.resultActual, c), L10n::t("settled − spent"),
         dangerBelowZero(budget.resultActual)},
    };
}

// A missing settled amount counts as 0, so both cases leave the figure without a caption.
std::optional<QString> MoneyBudgetPage::incomeCaption(const MoneyBudget &budget)
{
    const double settled = budget.incomeSettled.value_or(0);
    if (settled == 0)
        return std::nullopt;
    return MoneyFmt::num(settled) + u' ' + L10n::t("settled");
}

// The first build happens in this constructor's body, where virtual calls already reach this
// class's build() and m_store is set. Neither would hold while the base constructor runs.
MoneyBudgetPage::MoneyBudgetPage(AppStore &store, QWidget *parent) : MoneyListPage(parent), m_store(store)
{
    rebuild();
}

MoneyPage *MoneyBudgetPage::build()
{
    return moneyBudgetPage(L10n::t("Budget"),
                           L10n::t("Planned against actual for the whole tour: budget lines, crew fees and every receipt – next to what the shows bring in."),
                           [this](QVBoxLayout *layout, const MoneyBudget &budget) {
                               // The choice is made inside the callback, from the budget passed to
                               // it, so a page that was empty changes to the full layout once a
                               // build sees a budget with content.
                               if (budget.isEmpty())
                                   emptyBudget(layout, budget);
                               else
                                   fill(layout, budget);
                           });
}

// Makes a new widget on each call, owned by the layout's widget once added. The callers test
// m_error first; the fallback to an empty text only keeps the call valid without an error.
QWidget *MoneyBudgetPage::errorLine() const
{
    auto *line = new RBInlineMessage(m_error.value_or(QString()), RBTone::Danger, u"none"_s);
    line->setObjectName(u"budgetError"_s);
    return line;
}

// The notes stand between the figures and the cards, so that the reader meets what the totals
// leave out before the details. Each note appears only when its condition holds.
void MoneyBudgetPage::fill(QVBoxLayout *layout, const MoneyBudget &budget)
{
    auto *figures = new FinStatGrid(stats(budget), 3);
    figures->setObjectName(u"budgetStats"_s);
    layout->addWidget(figures);
    // Null, 0 and negative counts show no warning. A count of 1 takes the singular text; 4 takes
    // the plural one with the 4 filled in.
    if (budget.missingRate && *budget.missingRate >= 1)
        layout->addWidget(new RBInlineMessage(
            MoneyText::counted(*budget.missingRate, "1 receipt in another currency has no exchange rate yet and is not counted.",
                    "%d receipts in another currency have no exchange rate yet and are not counted."),
            RBTone::Warning, u"none"_s));
    if (m_error)
        layout->addWidget(errorLine());
    if (budget.otherCurrencies && !budget.otherCurrencies->isEmpty())
        layout->addWidget(currencyHint(budget));
    if (!budget.rights.edit)
        layout->addWidget(moneyHint(L10n::t("You can see the numbers but not change them."), u"info.circle"_s));
    layout->addWidget(categoryCard(budget));
    layout->addWidget(linesCard(budget));
}

// Takes the place of fill() for an empty budget, so an error of a failed template request must be
// shown here too, or the user would see no answer to the button.
void MoneyBudgetPage::emptyBudget(QVBoxLayout *layout, const MoneyBudget &budget)
{
    if (m_error)
        layout->addWidget(errorLine());
    const bool edit = budget.rights.edit;
    // The two states differ in more than text: only with the edit right is there a button, and it
    // starts the template request directly.
    auto *state = edit ? new RBEmptyState(u"chart.pie"_s, L10n::t("No budget yet"),
                                          L10n::t("Start with the usual lines of a bus tour (nightliner, fuel, hotels, backline …) and fill in the amounts."),
                                          L10n::t("Create budget"), u"plus"_s, true, [this] { addTemplate(); })
                       : new RBEmptyState(u"chart.pie"_s, L10n::t("No budget yet"),
                                          L10n::t("Nobody has planned costs for this tour yet."), std::nullopt, QString(), true);
    state->setObjectName(u"budgetEmpty"_s);
    auto *panel = new RBSurface(12);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 12, 0, 12);
    panelLayout->addWidget(state);
    layout->addWidget(panel);
    if (edit) {
        auto *row = new QWidget;
        auto *flow = new RBFlowLayout(12, 4, row);
        QPushButton *single = linkButton("Add a single line", u"plus"_s);
        single->setObjectName(u"addSingleLine"_s);
        // An empty optional opens the sheet for a new line; the line menu below passes an existing
        // line to the same function to edit it.
        connect(single, &QPushButton::clicked, this, [] { MoneyModel::shared().setSheet(MoneySheet::forLine(std::nullopt)); });
        flow->addWidget(single);
        // Copying is offered only when the budget names at least one source; a null list and an
        // empty one are treated alike.
        if (budget.sources && !budget.sources->isEmpty()) {
            QPushButton *copy = linkButton("Copy from an earlier tour", u"doc.on.doc"_s);
            copy->setObjectName(u"copyBudget"_s);
            connect(copy, &QPushButton::clicked, this, [] { MoneyModel::shared().setSheet(MoneySheet::forCopyBudget()); });
            flow->addWidget(copy);
        }
        layout->addWidget(row);
    }
    if (budget.otherCurrencies && !budget.otherCurrencies->isEmpty())
        layout->addWidget(currencyHint(budget));
}

QWidget *MoneyBudgetPage::categoryCard(const MoneyBudget &budget)
{
    QList<MoneyCat> kept;
    for (const MoneyCat &cat : budget.cats) {
        // A category stays if it has a nonzero amount or at least one receipt. One with two
        // receipts but no amounts is therefore listed here, although MoneyBudgetChart::bars()
        // leaves it out.
        if ((cat.planned && *cat.planned != 0) || (cat.actual && *cat.actual != 0) || cat.nReceipts.value_or(0) > 0)
            kept << cat;
    }
    QWidget *body = nullptr;
    if (kept.isEmpty()) {
        body = moneyText(L10n::t("Nothing planned or spent yet."), Fs::callout(), RB::secondaryLabel(), true);
    } else {
        QVBoxLayout *column = nullptr;
        body = moneyColumn(12, &column);
        auto *chart = new MoneyBudgetChart(budget);
        chart->setObjectName(u"budgetChart"_s);
        // The kept categories may all lack amounts, and then the chart is empty. It has no parent
        // at this point, so it must be deleted by hand when it is not added to the column.
        if (chart->hasChart())
            column->addWidget(chart);
        else
            delete chart;
        auto *table = new QWidget;
        table->setObjectName(u"budgetCategories"_s);
        auto *grid = RBBox::grid(table, 12, 8);
        RBAccessible::setGridTable(table);
        grid->addWidget(moneyColHead(u"Category"_s), 0, 0);
        grid->addWidget(moneyColHead(QString()), 0, 1);
        grid->addWidget(moneyColHead(u"Planned"_s, true), 0, 2);
        grid->addWidget(moneyColHead(u"Actual"_s, true), 0, 3);
        grid->addWidget(moneyColHead(u"Left"_s, true), 0, 4);
        grid->addWidget(moneyDivider(), 1, 0, 1, 5);
        // Row 0 holds the headings and row 1 the divider across all five columns, so categories
        // start at row 2. The heading of column 1 is blank because that column holds the bar.
        int row = 2;
        for (const MoneyCat &cat : kept) {
            QVBoxLayout *nameColumn = nullptr;
            QWidget *name = moneyColumn(1, &nameColumn);
            nameColumn->addWidget(moneyText(L10n::t(cat.label), Fs::weighted(Fs::callout(), QFont::Medium), RB::label(), true));
            if (cat.nReceipts.value_or(0) >= 1)
                nameColumn->addWidget(moneyText(MoneyText::counted(*cat.nReceipts, "1 receipt", "%d receipts"), Fs::caption(),
                                                RB::secondaryLabel()));
            grid->addWidget(name, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
            auto *bar = new QProgressBar;
            const qint64 pct = cat.pct.value_or(0);
            bar->setRange(0, 100);
            // QProgressBar ignores values outside its range, so the percentage is limited first:
            // 130 fills the bar, -5 leaves it empty. The tooltip keeps the real number and reads
            // "130 %".
            bar->setValue(int(std::clamp<qint64>(pct, 0, 100)));
            bar->setTextVisible(false);
            bar->setMinimumWidth(Fs::scaled(60));
            bar->setMaximumHeight(Fs::scaled(6));
            bar->setToolTip(QString::number(pct) + u" %"_s);
            QPalette palette = bar->palette();
            // Tests the unlimited percentage, since the bar's own value never exceeds 100. Exactly
            // 100 keeps the accent colour; 101 turns to danger.
            palette.setColor(QPalette::Highlight, cat.pct && *cat.pct > 100 ? RB::danger() : RB::accent());
            bar->setPalette(palette);
            grid->addWidget(bar, row, 1, Qt::AlignVCenter);
            grid->addWidget(figure(MoneyFmt::num(cat.planned), RB::label()), row, 2);
            grid->addWidget(figure(MoneyFmt::num(cat.actual), RB::label()), row, 3);
            // A negative difference is drawn in the danger colour; zero, positive and missing ones
            // stay secondary.
            grid->addWidget(figure(MoneyFmt::num(cat.diff), cat.diff && *cat.diff < 0 ? RB::danger() : RB::secondaryLabel()), row, 4);
            ++row;
        }
        // The bar column alone stretches, so spare width lengthens the bars and the amounts stay
        // close together.
        grid->setColumnStretch(1, 1);
        column->addWidget(table);
    }
    return new RBCard(L10n::t("By category"), u"square.grid.2x2"_s, 16, body);
}

// Editors get ways to add lines, everyone else only the list or a sentence saying it is empty.
QWidget *MoneyBudgetPage::linesCard(const MoneyBudget &budget)
{
    const bool edit = budget.rights.edit;
    QVBoxLayout *column = nullptr;
    QWidget *body = moneyColumn(0, &column);
    body->setObjectName(u"budgetLines"_s);
    if (budget.lines.isEmpty()) {
        if (edit) {
            column->addWidget(moneyText(L10n::t("Start with the usual lines of a bus tour (nightliner, fuel, hotels, backline …) and fill in the amounts."),
                                        Fs::callout(), RB::secondaryLabel(), true));
            column->addSpacing(8);
            auto *typical = new QPushButton(RBSymbol::icon(u"wand.and.stars"_s), L10n::t("Add typical lines"));
            typical->setObjectName(u"addTypicalLines"_s);
            RBSecondaryButtonStyle::shared()->apply(typical);
            connect(typical, &QPushButton::clicked, this, [this] { addTemplate(); });
            column->addWidget(typical, 0, Qt::AlignLeft);
        } else {
            column->addWidget(moneyText(L10n::t("No budget lines yet."), Fs::callout(), RB::secondaryLabel(), true));
        }
    }
    for (const MoneyLine &line : budget.lines) {
        column->addWidget(lineRow(line, budget));
        column->addWidget(moneyDivider());
    }
    if (edit && budget.sources && !budget.sources->isEmpty()) {
        column->addSpacing(8);
        QPushButton *copy = linkButton("Copy from an earlier tour", u"doc.on.doc"_s);
        // The empty state uses the same object name for its button. A build takes only one of the
        // two branches, so the name stays unique on the page.
        copy->setObjectName(u"copyBudget"_s);
        connect(copy, &QPushButton::clicked, this, [] { MoneyModel::shared().setSheet(MoneySheet::forCopyBudget()); });
        column->addWidget(copy, 0, Qt::AlignLeft);
    }
    // Stays null without the edit right, and the card is then made without a button.
    QPushButton *add = nullptr;
    if (edit) {
        add = new QPushButton(RBSymbol::icon(u"plus"_s), L10n::t("Add line"));
        add->setObjectName(u"addLine"_s);
        RBSecondaryButtonStyle::shared()->apply(add);
        connect(add, &QPushButton::clicked, this, [] { MoneyModel::shared().setSheet(MoneySheet::forLine(std::nullopt)); });
    }
    return new RBCard(L10n::t("Budget lines"), u"list.bullet.rectangle"_s, 16, body, add);
}

QWidget *MoneyBudgetPage::lineRow(const MoneyLine &line, const MoneyBudget &budget)
{
    const bool edit = budget.rights.edit;
    QHBoxLayout *layout = nullptr;
    MoneyClickRow *row = moneyListRow(u"line:"_s + line.id, 4, 8, &layout);
    QVBoxLayout *textColumn = nullptr;
    QWidget *texts = moneyColumn(1, &textColumn);
    QLabel *label = moneyText(line.label, Fs::weighted(Fs::callout(), QFont::Medium), RB::label());
    label->setToolTip(line.label);
    textColumn->addWidget(label);
    // Category and note are joined only when they have text, so a line with one of them shows no
    // stray separator: "Fuel · Ferry" with both, "Fuel" with the category alone.
    QStringList parts;
    const QString category = budget.categoryLabel(line.category);
    if (!category.isEmpty())
        parts << category;
    if (line.note && !line.note->isEmpty())
        parts << *line.note;
    textColumn->addWidget(moneyText(parts.join(u" · "_s), Fs::caption(), RB::secondaryLabel()));
    layout->addWidget(texts, 1);
    layout->addWidget(moneyText(MoneyFmt::amount(line.planned, budget.base), Fs::callout(), RB::label()), 0, Qt::AlignTop);
    if (edit) {
        auto *more = new QToolButton;
        more->setObjectName(u"lineMenu"_s);
        more->setIcon(RBSymbol::icon(u"ellipsis"_s));
        more->setToolTip(L10n::t("More"));
        more->setAccessibleName(L10n::t("More") + u' ' + line.label); // told from the next line's
        more->setAutoRaise(true);
        RBMenuButton::setUp(more);
        // QToolButton::setMenu() does not take ownership, so the button is made the menu's parent
        // and the menu goes with it when the row is rebuilt.
        auto *menu = new QMenu(more);
        // The line is captured by value, here and in the other handlers. They run long after this
        // method has returned, when a reload may have replaced the budget the reference pointed
        // into.
        menu->addAction(L10n::t("Edit"), this, [line] { MoneyModel::shared().setSheet(MoneySheet::forLine(line)); });
        menu->addAction(L10n::t("Delete"), this, [this, line] { confirmRemove(line); });
        more->setMenu(menu);
        layout->addWidget(more, 0, Qt::AlignTop);
        // Double-clicking opens the same sheet as the menu's Edit, and is connected only for those
        // who may edit.
        connect(row, &MoneyClickRow::doubleClicked, this, [line] { MoneyModel::shared().setSheet(MoneySheet::forLine(line)); });
    }
    return row;
}

// Only asks; the deletion is sent from the callback, which holds its own copy of the line while
// the question is open.
void MoneyBudgetPage::confirmRemove(const MoneyLine &line)
{
    Ask::destructive(this, L10n::t("Delete this budget line?"), QString(), L10n::t("Delete"), this,
                     [this, line] { remove(line); });
}

QCoro::Task<> MoneyBudgetPage::addTemplate()
{
    return write(u"/budget/template"_s, u"POST"_s);
}

QCoro::Task<> MoneyBudgetPage::remove(MoneyLine line)
{
    return write(u"/budget/lines/"_s + API::segment(line.id), u"DELETE"_s);
}

// The shared path of the page's writes. The strings are taken by value because the coroutine keeps
// running after its caller's arguments are gone.
QCoro::Task<> MoneyBudgetPage::write(QString suffix, QString method)
{
    const std::optional<QString> base = MoneyModel::base(m_store);
    // Without a base path nothing is sent, the earlier error stays and no reload follows.
    if (!base)
        co_return;
    // The page may be destroyed while the request is under way. The guarded pointer tells whether
    // it still exists, and the reference to the store is taken now because m_store cannot be read
    // through a destroyed page.
    QPointer<MoneyBudgetPage> self = this;
    AppStore &store = m_store;
    // None of these writes has a body.
    const std::optional<QString> error = co_await store.trySend(*base + suffix, method);
    if (self) {
        // Assigned on success as well, which clears the error of an earlier write. The rebuild
        // comes before the reload, so the message shows without waiting for it.
        m_error = error;
        rebuild();
    }
    // Runs after a failed write too, and even if the page is gone, because the model is shared and
    // outlives it. From here on only the local store may be used, not the page's members.
    co_await MoneyModel::shared().load(store);
}

int MoneyBudgetPage::followedRevision() const
{
    return MoneyModel::shared().budgetRevision();
}
