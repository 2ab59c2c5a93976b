#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

// The figures the service works out from a tour's money, as the stand-in keeps it in a
// "money/*.json" file (see MoneyRoutes.cpp): the box office and payout of each show, the list's
// rows and totals, the settlement column of the contracts matrix and the budget.
namespace standin {

// An amount as the service reads it: a number, or a text with either decimal mark (with both,
// the later one is the mark), blanks and a typographic minus; `fallback` when it reads none.
double amountOf(const QJsonValue &value, double fallback);

// Works out one show's box office ("box", "source") and payout ("result") from its deal,
// settlement, ticket counts and facts, and each count's "delta" and "pct". Amounts are kept to
// the cent. Without a settlement the box office is estimated from the latest count, with the
// show's tax, fee and cost shares as its figures gave them (kept under "_estimate").
void settleShow(QJsonObject &show);

// Brings the rest of the file in line with the show of `key` ("<day>|<artist id>"): its row in
// the list, the list's totals and shows without a deal, the settlement column of the contracts
// matrix, and the budget's fees and results.
void followShow(QJsonObject &money, const QString &key);

// Works out every show and everything that follows from them (a file whose figures the
// fixture leaves to the service).
void settleMoney(QJsonObject &money);

// The budget's figures from its lines, receipts and crew fees: the category sums, the totals,
// what is left and the results against the fees.
void settleBudget(QJsonObject &budget);

} // namespace standin
