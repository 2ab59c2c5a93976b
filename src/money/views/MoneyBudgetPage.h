#pragma once

#include "design/FinStatGrid.h"
#include "money/MoneyBudget.h"

#include "money/views/MoneyPage.h"

#include <QCoroTask>

#include <optional>

class AppStore;
class QVBoxLayout;

// The tour's budget: six key figures, the notes on what they leave out, the planned and actual
// amounts per category with their chart, and the budget lines; an empty budget offers to start
// from typical lines, a single line or an earlier tour. The page follows the model's budget and
// keeps the error of its last write across the reloads that follow it.
class MoneyBudgetPage : public MoneyListPage {
    Q_OBJECT

public:
    explicit MoneyBudgetPage(AppStore &store, QWidget *parent = nullptr);

    // The six key figures: planned costs, spent, left, expected fees, planned result, result
    // so far.
    static QList<FinStat> stats(const MoneyBudget &budget);
    // "2,500.00 settled", or nothing while nothing is settled.
    static std::optional<QString> incomeCaption(const MoneyBudget &budget);

    // Asks the service for the typical lines of a tour budget, then reloads.
    QCoro::Task<> addTemplate();
    // Deletes a line after the confirmation, then reloads.
    QCoro::Task<> remove(MoneyLine line);
    void confirmRemove(const MoneyLine &line);

    const std::optional<QString> &error() const { return m_error; }

private:
    MoneyPage *build() override;
    // The page shows the budget alone.
    int followedRevision() const override;
    void fill(QVBoxLayout *layout, const MoneyBudget &budget);
    void emptyBudget(QVBoxLayout *layout, const MoneyBudget &budget);
    QWidget *errorLine() const;
    QWidget *categoryCard(const MoneyBudget &budget);
    QWidget *linesCard(const MoneyBudget &budget);
    QWidget *lineRow(const MoneyLine &line, const MoneyBudget &budget);
    QCoro::Task<> write(QString suffix, QString method);

    AppStore &m_store;
    std::optional<QString> m_error;
};
