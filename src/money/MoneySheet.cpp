/*
 * Makes the two sheets that can open without a record, and gives each sheet a text identity built
 * from its kind and, where it has one, its record's key.
 */
#include "money/MoneySheet.h"

using namespace Qt::StringLiterals;

MoneySheet MoneySheet::forLine(const std::optional<MoneyLine> &l)
{
    return l ? MoneySheet(line, *l) : MoneySheet(line, std::monostate());
}

MoneySheet MoneySheet::forReceipt(const std::optional<MoneyReceipt> &r)
{
    return r ? MoneySheet(receipt, *r) : MoneySheet(receipt, std::monostate());
}

QString MoneySheet::identity() const
{
    // The deal, count, settlement, pay and invoice cases dereference their record without a null
    // check, because their factories require one. A line or receipt sheet may hold none and then
    // ends in "new".
    switch (m_kind) {
    case deal:
        return u"deal-"_s + show()->showKey();
    case count:
        return u"count-"_s + show()->showKey();
    case settlement:
        return u"settlement-"_s + show()->showKey();
    case line:
        return u"line-"_s + (moneyLine() ? moneyLine()->id : u"new"_s);
    case pay:
        return u"pay-"_s + crewPay()->memberId;
    case receipt:
        return u"receipt-"_s + (moneyReceipt() ? moneyReceipt()->id : u"new"_s);
    case invoice:
        return u"invoice-"_s + moneyInvoice()->id;
    case newInvoice:
        return u"newInvoice"_s;
    case tickets:
        return u"tickets"_s;
    case copyBudget:
        return u"copyBudget"_s;
    }
    return QString();
}
