/*
 * Supplies the code behind the company records: one RB_JSON_DECODE entry per record, naming the
 * members to read, and the text that shows a tour in a list. The names have to match the struct
 * members in the header, so renaming a member there means changing its entry here too.
 */
#include "company/CompanyRecords.h"

#include "core/JsonFields.h"

using namespace Qt::StringLiterals;

RB_JSON_DECODE(CompanyRegional, region, paper, distanceUnit, dateOrder)

RB_JSON_DECODE(CompanyInvoicing, legalName, address, country, vatId, taxNumber, email, phone, bankName, iban, bic,
               accountHolder, prefix, nextNumber, paymentDays, smallBusiness, footer, vatRate)

RB_JSON_DECODE(CompanyInfo, id, name, role, pdfAccess, hasLogo, logoUrl, xrvLink, regional, invoicing, issuerReady)

RB_JSON_DECODE(CompanyTourRef, id, name, artist, startDate, endDate, archived, nPeople)

RB_JSON_DECODE(CompanyMember, userId, name, email, role, canCreateTours, lastLogin, tours)

RB_JSON_DECODE(CompanyInvite, id, email, name, role, expiresAt, createdAt)

RB_JSON_DECODE(CompanyTeam, me, role, members, invites, tours, emailVerified)

RB_JSON_DECODE(CompanyInviteResult, link, email, mailed, message, team)

RB_JSON_DECODE(CompanyArtistRef, id, name)

RB_JSON_DECODE(CompanyArtist, id, name, website, homeBase, notes, hasLogo, archived, xrv, nTours, nNow, nUpcoming,
               nArchivedTours, nextStart, logoUrl, tours, mergeInto, message)

RB_JSON_DECODE(CompanyArtistsResponse, artists, nArchived)

RB_JSON_DECODE(CompanyDayType, id, name, color, sort, nUsed)

RB_JSON_DECODE(CompanyDayTypesResponse, dayTypes)

RB_JSON_DECODE(CompanyInvoice, id, number, status, issueDate, customer, artist, tour, gross, currency, proforma, pdf)

RB_JSON_DECODE(CompanyBilling, invoices, invoicesCsv)

QString CompanyTourRef::label() const
{
    // An artist that is unset and one that is an empty text both give the name alone, so no label
    // starts with a dash. Artist "Nova" and name "Spring" give "Nova – Spring".
    if (artist && !artist->isEmpty())
        return *artist + QStringLiteral(" – ") + name;
    return name;
}
