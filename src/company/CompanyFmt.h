#pragma once

#include "company/CompanyRecords.h"
#include "design/RBTone.h"

#include <QtCore/QString>

// The texts the company screens make of their records.
namespace CompanyFmt {

// A tour manager's tours joined with ", "; "No tours yet" when there are none. Translated.
QString memberTours(const CompanyMember &member);
// The symbol of a member row's role.
QString roleSymbol(const QString &role);
// A member's or invitation's title: the name when there is one (not empty), else the e-mail.
QString personTitle(const std::optional<QString> &name, const QString &email);

// "3 tours · now on tour · 2 upcoming · Berlin".
QString artistSummary(const CompanyArtist &artist);

// "Not used yet", "used on 1 day", "used on 4 days"; translated.
QString usedText(qint64 nUsed);

struct Status {
    QString label; // translated
    RBTone tone;
};
// The pill of an invoice: "Pro forma" before any status.
Status invoiceStatus(const CompanyInvoice &invoice);
// "Invoice RE-7.pdf", "Invoice draft.pdf" (never translated; the store cleans the name).
QString invoiceFileName(const CompanyInvoice &invoice);

} // namespace CompanyFmt
