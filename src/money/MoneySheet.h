/*
 * Describes the open money editor as a kind plus the record it edits. The static factories each
 * pair a kind with the payload type that belongs to it, and the private constructor keeps other
 * code from mixing them. identity() relies on that pairing when it reads the record. The record is
 * copied in, so later changes to the source do not reach an open sheet.
 */
#pragma once

#include "money/MoneyBudget.h"
#include "money/MoneyInvoice.h"
#include "money/MoneyShow.h"

#include <QtCore/QString>

#include <optional>
#include <variant>

// The editor sheet open in the money section; at most one at a time. Its identity tells the
// detail column which sheet it presents.
class MoneySheet {
public:
    enum Kind { deal, count, settlement, line, pay, receipt, invoice, newInvoice, tickets, copyBudget };

    static MoneySheet forDeal(const MoneyShow &show) { return MoneySheet(deal, show); }
    static MoneySheet forCount(const MoneyShow &show) { return MoneySheet(count, show); }
    static MoneySheet forSettlement(const MoneyShow &show) { return MoneySheet(settlement, show); }
    // None opens a new line.
    static MoneySheet forLine(const std::optional<MoneyLine> &l);
    static MoneySheet forPay(const MoneyCrewPay &p) { return MoneySheet(pay, p); }
    // None opens a new receipt.
    static MoneySheet forReceipt(const std::optional<MoneyReceipt> &r);
    static MoneySheet forInvoice(const MoneyInvoice &i) { return MoneySheet(invoice, i); }
    static MoneySheet forNewInvoice() { return MoneySheet(newInvoice, std::monostate()); }
    static MoneySheet forTickets() { return MoneySheet(tickets, std::monostate()); }
    static MoneySheet forCopyBudget() { return MoneySheet(copyBudget, std::monostate()); }

    Kind kind() const { return m_kind; }
    // "count-show:2025-06-01|a7", "line-new", "receipt-r3", "tickets" …
    QString identity() const;

    // Each accessor gives null when the payload is of another type or absent. The pointer leads
    // into this sheet, so it must not be used after the sheet is destroyed or assigned to.
    const MoneyShow *show() const { return std::get_if<MoneyShow>(&m_payload); }
    const MoneyLine *moneyLine() const { return std::get_if<MoneyLine>(&m_payload); }
    const MoneyCrewPay *crewPay() const { return std::get_if<MoneyCrewPay>(&m_payload); }
    const MoneyReceipt *moneyReceipt() const { return std::get_if<MoneyReceipt>(&m_payload); }
    const MoneyInvoice *moneyInvoice() const { return std::get_if<MoneyInvoice>(&m_payload); }

private:
    using Payload = std::variant<std::monostate, MoneyShow, MoneyLine, MoneyCrewPay, MoneyReceipt, MoneyInvoice>;
    MoneySheet(Kind kind, Payload payload) : m_kind(kind), m_payload(std::move(payload)) {}

    Kind m_kind;
    // Holds monostate when there is no record: a new line or receipt, or a kind that needs none.
    Payload m_payload;
};
