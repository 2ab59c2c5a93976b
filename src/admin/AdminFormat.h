#pragma once

#include "admin/AdminFinanceRecords.h"
#include "admin/AdminRecords.h"

#include <QtCore/QString>

#include <optional>

// The texts the console builds from its records, kept apart from the widgets so that each
// reads the same wherever it shows. Language-dependent results are worked out at every call.
namespace AdminFormat {

// Cents as the amount text of an editor: a point and two decimals ("12.34", "-5.00").
QString amountText(qint64 cents);
// A VAT rate for an editor: a whole number without decimals ("19"), else its shortest
// decimal text ("7.5"); empty without one.
QString vatText(const std::optional<double> &vat);
// Cents as money in a currency (euros when none is given).
QString money(qint64 cents, const std::optional<QString> &currency = std::nullopt);
// A cost the service writes ready-made ("€12.87") as money is shown in the interface language
// ("12,87 €" in German); a text in any other form as it came.
QString cost(const QString &text);

// The identity of an open editor of the books: "e-new", "e-own:42", "r-new", "r-7".
QString entrySheetId(const std::optional<AdminFinRow> &row);
QString recurringSheetId(const std::optional<AdminRecurring> &rec);

// A booking row: its title ("–" without label and category), its details line, its signed
// amount ("+" for income, "−" otherwise) and its pill text (none for a settled own booking).
QString rowTitle(const AdminFinRow &row);
QString rowDetails(const AdminFinRow &row);
QString rowAmount(const AdminFinRow &row);
std::optional<QString> rowPill(const AdminFinRow &row);

// The translated label of an interval key (the key itself when the books don't know it).
QString intervalText(const AdminFinance &finance, const QString &key);


// How the service sends its mails: "smtp · host:587"; "–" without a transport.
QString mailVia(const AdminMail &mail);

// The message of a write's reply ({"ok", "message"}); none when the reply says none or does
// not decode: the write has happened all the same.
std::optional<QString> replyMessage(const QByteArray &answer);

} // namespace AdminFormat
