/*
 * Turns company records into the short texts, symbols and status pills shown for them. The
 * functions keep nothing between calls and do not depend on each other, so they can be called in
 * any order. Missing optional fields get a default, and unknown roles or statuses end in a plain
 * fallback.
 */
#include "company/CompanyFmt.h"

#include "account/AccountFmt.h"
#include "core/L10n.h"

using namespace Qt::StringLiterals;

namespace CompanyFmt {

QString memberTours(const CompanyMember &member)
{
    QStringList parts;
    for (const CompanyTourRef &tour : member.tours.value_or(QList<CompanyTourRef>()))
        parts.append(tour.label());
    if (parts.isEmpty())
        return L10n::t("No tours yet");
    return parts.join(u", "_s);
}

QString roleSymbol(const QString &role)
{
    if (role == u"owner"_s)
        return u"crown"_s;
    if (role == u"admin"_s)
        return u"person.badge.key"_s;
    return u"person"_s;
}

QString personTitle(const std::optional<QString> &name, const QString &email)
{
    if (name && !name->isEmpty())
        return *name;
    return email;
}

QString artistSummary(const CompanyArtist &artist)
{
    QList<std::optional<QString>> parts;
    parts.append(accountCount(artist.nTours.value_or(0), "tour", "tours"));
    if (artist.nNow.value_or(0) > 0)
        parts.append(L10n::t("now on tour"));
    // A count above zero proves that the optional is set, so reading it directly is safe; a
    // missing count is taken as 0 and adds no part.
    if (artist.nUpcoming.value_or(0) > 0)
        parts.append(QString::number(*artist.nUpcoming) + u' ' + L10n::t("upcoming"));
    parts.append(artist.homeBase);
    return accountJoin(parts);
}

QString usedText(qint64 nUsed)
{
    if (nUsed == 0)
        return L10n::t("Not used yet");
    if (nUsed == 1)
        return L10n::t("used on 1 day");
    // The number is put in after translation, so a translated text must keep "%d": with 4 it
    // becomes "used on 4 days".
    return L10n::t("used on %d days").replace(u"%d"_s, QString::number(nUsed));
}

Status invoiceStatus(const CompanyInvoice &invoice)
{
    // Checked first, so a pro forma invoice with status "paid" still reads "Pro forma".
    if (invoice.proforma.value_or(false))
        return {L10n::t("Pro forma"), RBTone::Neutral};
    const QString status = invoice.status.value_or(QString());
    if (status == u"issued"_s)
        return {L10n::t("Issued"), RBTone::Info};
    if (status == u"sent"_s)
        return {L10n::t("Sent"), RBTone::Info};
    if (status == u"paid"_s)
        return {L10n::t("Paid"), RBTone::Accent};
    if (status == u"cancelled"_s)
        return {L10n::t("Cancelled"), RBTone::Neutral};
    // Reached by a missing status as well as an unknown one.
    return {L10n::t("Draft"), RBTone::Neutral};
}

QString invoiceFileName(const CompanyInvoice &invoice)
{
    return u"Invoice "_s + invoice.number.value_or(u"draft"_s) + u".pdf"_s;
}

} // namespace CompanyFmt
