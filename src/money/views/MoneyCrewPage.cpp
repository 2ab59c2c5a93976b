/*
 * Shows what each person on the tour earns: a row with role, day counts, sums and total, then a
 * total for everyone. The constructor triggers the first build, and build() hands a callback to
 * moneyBudgetPage() that fills the layout from the budget it receives. With edit rights, a row's
 * button and a double click both open the pay sheet through the model.
 */
#include "money/views/MoneyCrewPage.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBCard.h"
#include "design/RBEmptyState.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "money/MoneyFmt.h"
#include "money/MoneyModel.h"
#include "money/MoneyText.h"
#include "money/views/MoneyKit.h"
#include "money/views/MoneyPage.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

// A role "Drums" with 10 show days, 2 off and no travel count gives "Drums · 10 show, 2 off, 0
// travel days"; without a role the line starts at the counts.
QString MoneyCrewPage::daysLine(const MoneyCrewPay &crew)
{
    const MoneyPayDays days = crew.days.value_or(MoneyPayDays{});
    QStringList parts;
    if (crew.role && !crew.role->isEmpty())
        parts << *crew.role;
    parts << MoneyText::format("%d show, %d off, %d travel days",
                               {QString::number(days.show.value_or(0)), QString::number(days.off.value_or(0)),
                                QString::number(days.travel.value_or(0))});
    return parts.join(u" · "_s);
}

// Gives nothing when the budget carries no sums for this person, and crewRow() then leaves the
// line out, rather than showing zeros.
std::optional<QString> MoneyCrewPage::sumsLine(const MoneyCrewPay &crew)
{
    if (!crew.sum)
        return std::nullopt;
    return L10n::t("Fees") + u' ' + MoneyFmt::num(crew.sum->fees) + u" + "_s + L10n::t("Per diems") + u' '
           + MoneyFmt::num(crew.sum->perDiems);
}

MoneyCrewPage::MoneyCrewPage(AppStore &, QWidget *parent) : MoneyListPage(parent)
{
    // Called here and not left to a base constructor, where a virtual call would not yet reach
    // this class's build().
    rebuild();
}

MoneyPage *MoneyCrewPage::build()
{
    return moneyBudgetPage(L10n::t("Crew & band fees"),
                           L10n::t("Rate per show day (incl. rehearsal and press days), per day off and per travel day, plus per diem for every tour day. The days come from the routing."),
                           [this](QVBoxLayout *layout, const MoneyBudget &budget) {
        // An empty crew ends the callback early, so neither the card nor a total row is made.
        if (budget.crew.isEmpty()) {
            auto *panel = new RBSurface(12);
            auto *panelLayout = new QVBoxLayout(panel);
            panelLayout->addWidget(new RBEmptyState(u"person.2"_s, L10n::t("Nobody on the tour yet."), std::nullopt,
                                                    std::nullopt, QString(), true));
            layout->addWidget(panel);
            return;
        }
        QVBoxLayout *column = nullptr;
        QWidget *body = moneyColumn(0, &column);
        body->setObjectName(u"crewRows"_s);
        for (const MoneyCrewPay &crew : budget.crew) {
            column->addWidget(crewRow(crew, budget));
            // The divider follows the last row too, which sets the rows off from the total.
            column->addWidget(moneyDivider());
        }
        // A total that is absent or exactly 0 gets no row, so the card then ends with the last
        // person.
        if (budget.crewTotal && *budget.crewTotal != 0) {
            auto *total = new QWidget;
            total->setObjectName(u"crewTotal"_s);
            auto *row = new QHBoxLayout(total);
            row->setContentsMargins(0, 8, 0, 0);
            row->addWidget(moneyText(L10n::t("Crew & band in total"), Fs::headline(), RB::label()), 1);
            row->addSpacing(8);
            row->addWidget(moneyText(MoneyFmt::amount(budget.crewTotal, budget.base), Fs::headline(), RB::label()));
            column->addWidget(total);
        }
        layout->addWidget(new RBCard(std::nullopt, QString(), 16, body));
    });
}

QWidget *MoneyCrewPage::crewRow(const MoneyCrewPay &crew, const MoneyBudget &budget)
{
    QHBoxLayout *layout = nullptr;
    MoneyClickRow *row = moneyListRow(u"crew:"_s + crew.memberId, 8, 8, &layout);
    QVBoxLayout *textColumn = nullptr;
    QWidget *texts = moneyColumn(1, &textColumn);
    textColumn->addWidget(moneyText(crew.name.value_or(u"–"_s), Fs::weighted(Fs::callout(), QFont::Medium), RB::label()));
    textColumn->addWidget(moneyText(daysLine(crew), Fs::caption(), RB::secondaryLabel(), true));
    if (const auto sums = sumsLine(crew))
        textColumn->addWidget(moneyText(*sums, Fs::caption(), RB::secondaryLabel(), true));
    layout->addWidget(texts, 1);
    layout->addSpacing(8);
    // Both the sums and the total inside them may be absent; either way an empty optional goes to
    // amount(), not a zero.
    const std::optional<double> total = crew.sum ? crew.sum->total : std::nullopt;
    layout->addWidget(moneyText(MoneyFmt::amount(total, budget.base), Fs::callout(), RB::label()), 0, Qt::AlignTop);
    // Without the right to edit, the row has neither button nor double-click handler and only
    // displays.
    if (budget.rights.edit) {
        // Holds its own copy of the person, because the click comes long after the loop's
        // reference and the budget behind it may have been replaced by a reload.
        const auto open = [crew] { MoneyModel::shared().setSheet(MoneySheet::forPay(crew)); };
        auto *edit = new QToolButton;
        edit->setObjectName(u"editPay"_s);
        edit->setIcon(RBSymbol::icon(u"pencil"_s));
        edit->setToolTip(L10n::t("Edit"));
        edit->setAccessibleName(L10n::t("Edit"));
        // Every row's button is named "Edit", so the description carries the person's name to tell
        // them apart for a screen reader.
        edit->setAccessibleDescription(crew.name.value_or(QString()));
        edit->setAutoRaise(true);
        connect(edit, &QToolButton::clicked, this, open);
        layout->addWidget(edit, 0, Qt::AlignTop);
        connect(row, &MoneyClickRow::doubleClicked, this, open);
        RBAccessible::nameAfter(row, crew.name.value_or(QString()));
    }
    return row;
}

// Everything shown here comes from the budget, so its revision is the one to follow.
int MoneyCrewPage::followedRevision() const
{
    return MoneyModel::shared().budgetRevision();
}
