#pragma once

#include "design/FinStatGrid.h"
#include "money/MoneyBudget.h"
#include "money/MoneyOverview.h"

#include <QtWidgets/QWidget>

class AppStore;

// The first page of the money section: the totals per currency, a warning about shows without
// a deal, the quick actions the user may take, the budget in brief and the payout chart.
class MoneyOverviewPage : public QWidget {
    Q_OBJECT

public:
    explicit MoneyOverviewPage(AppStore &store, QWidget *parent = nullptr);

    // The figures of one currency: expected, guarantee, settled, and when not 0 still open and
    // commissions.
    static QList<FinStat> totalStats(const MoneyTotal &total, qint64 n, qint64 nSettled);
    // The budget card's four figures.
    static QList<FinStat> budgetStats(const MoneyBudget &budget);
    // "+1,200.00 EUR", "−300.00 EUR", "0.00 EUR", or "–" for nothing.
    static QString signedAmount(std::optional<double> value, const QString &currency);
    // "1 show has no deal yet." / "%d shows have no deal yet.", or nothing below 1.
    static std::optional<QString> noDealText(std::optional<qint64> noDeal);

private:
    QWidget *totals(const MoneyTotal &total, bool multiCurrency);
    QWidget *actions(const MoneyRights &rights);
    QWidget *budgetCard(const MoneyBudget &budget);
};
