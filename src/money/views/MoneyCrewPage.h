#pragma once

#include "money/MoneyBudget.h"

#include "money/views/MoneyPage.h"

class AppStore;

// The fees of the crew and band as the budget works them out: each member's days, fee and
// per-diem sums and total, and the sum of all; a user who may change the budget opens a
// member's rates from here. The page follows the model's budget.
class MoneyCrewPage : public MoneyListPage {
    Q_OBJECT

public:
    explicit MoneyCrewPage(AppStore &store, QWidget *parent = nullptr);

    // "Tour manager · 3 show, 2 off, 2 travel days".
    static QString daysLine(const MoneyCrewPay &crew);
    // "Fees 2,100.00 + Per diems 245.00", or nothing without sums.
    static std::optional<QString> sumsLine(const MoneyCrewPay &crew);

private:
    MoneyPage *build() override;
    // The page shows the budget alone.
    int followedRevision() const override;
    QWidget *crewRow(const MoneyCrewPay &crew, const MoneyBudget &budget);

};
