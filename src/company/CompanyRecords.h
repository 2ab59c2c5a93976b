/*
 * Plain value records that carry the company area's data from JSON to the screens. An optional
 * member keeps "not sent" apart from an empty text, a zero or false, and the code that reads the
 * record picks the fallback. The records nest by value: a team holds members, invites and tours,
 * and an artist holds tours and merge targets, so an inner struct has to be defined above the one
 * that uses it. Where operator== is defaulted it compares all members, nested lists included.
 */
#pragma once

#include "core/Json.h"

#include <QtCore/QList>

#include <optional>

// The answers of the company paths under "/api/v1/company". Roles, statuses and template keys
// are kept as sent; each screen decides how to show an unknown one.

struct CompanyRegional {
    std::optional<QString> region, paper, distanceUnit, dateOrder;
    static CompanyRegional decode(const Json::Object &o);
    bool operator==(const CompanyRegional &) const = default;
};

// The invoicing details as stored, gaps left open. CompanySettingsDraft::fill turns the gaps into
// form texts: no prefix becomes "RE-", no nextNumber "1" and no paymentDays "14".
struct CompanyInvoicing {
    std::optional<QString> legalName, address, country, vatId, taxNumber, email, phone, bankName, iban, bic,
        accountHolder, prefix;
    std::optional<qint64> nextNumber, paymentDays;
    std::optional<bool> smallBusiness;
    std::optional<QString> footer;
    // No rate and a rate of 0 are different: fill shows the first as a blank field and the second
    // as "0".
    std::optional<double> vatRate;
    static CompanyInvoicing decode(const Json::Object &o);
    bool operator==(const CompanyInvoicing &) const = default;
};

struct CompanyInfo {
    QString id, name, role, pdfAccess;
    bool hasLogo = false;
    QString logoUrl;
    bool xrvLink = false;
    CompanyRegional regional;
    CompanyInvoicing invoicing;
    bool issuerReady = false;
    static CompanyInfo decode(const Json::Object &o);
};

struct CompanyTourRef {
    QString id, name;
    std::optional<QString> artist, startDate, endDate;
    // The team draft and the artist sheet both read an unset flag as not archived.
    std::optional<bool> archived;
    std::optional<qint64> nPeople;
    static CompanyTourRef decode(const Json::Object &o);
    // The tour as its team and the console list it: "Artist – Name", or the name alone.
    QString label() const;
    bool operator==(const CompanyTourRef &) const = default;
};

struct CompanyMember {
    QString userId;
    std::optional<QString> name;
    QString email, role;
    std::optional<bool> canCreateTours;
    std::optional<QString> lastLogin;
    // CompanyTeamDraft::of treats an unset list like an empty one, while operator== still tells
    // the two apart.
    std::optional<QList<CompanyTourRef>> tours;
    static CompanyMember decode(const Json::Object &o);
    bool operator==(const CompanyMember &) const = default;
};

struct CompanyInvite {
    QString id, email;
    std::optional<QString> name;
    QString role;
    std::optional<QString> expiresAt, createdAt;
    static CompanyInvite decode(const Json::Object &o);
    bool operator==(const CompanyInvite &) const = default;
};

struct CompanyTeam {
    QString me, role;
    QList<CompanyMember> members;
    QList<CompanyInvite> invites;
    QList<CompanyTourRef> tours;
    bool emailVerified = false;
    static CompanyTeam decode(const Json::Object &o);
};

struct CompanyInviteResult {
    QString link, email;
    std::optional<bool> mailed;
    std::optional<QString> message;
    CompanyTeam team;
    static CompanyInviteResult decode(const Json::Object &o);
};

struct CompanyArtistRef {
    QString id, name;
    static CompanyArtistRef decode(const Json::Object &o);
    bool operator==(const CompanyArtistRef &) const = default;
};

struct CompanyArtist {
    QString id, name;
    std::optional<QString> website, homeBase, notes;
    bool hasLogo = false;
    bool archived = false;
    std::optional<bool> xrv;
    std::optional<qint64> nTours, nNow, nUpcoming, nArchivedTours;
    std::optional<QString> nextStart, logoUrl;
    std::optional<QList<CompanyTourRef>> tours;
    // The artists this one can be merged into. The artist sheet offers no merge at all when the
    // list is unset or empty.
    std::optional<QList<CompanyArtistRef>> mergeInto;
    // Takes part in operator==, so two answers about the same artist with different messages
    // compare unequal.
    std::optional<QString> message;
    static CompanyArtist decode(const Json::Object &o);
    bool operator==(const CompanyArtist &) const = default;
};

struct CompanyArtistsResponse {
    QList<CompanyArtist> artists;
    qint64 nArchived = 0;
    static CompanyArtistsResponse decode(const Json::Object &o);
};

struct CompanyDayType {
    QString id, name, color;
    qint64 sort = 0;
    qint64 nUsed = 0;
    static CompanyDayType decode(const Json::Object &o);
    bool operator==(const CompanyDayType &) const = default;
};

struct CompanyDayTypesResponse {
    QList<CompanyDayType> dayTypes;
    static CompanyDayTypesResponse decode(const Json::Object &o);
};

// Only the id and pdf are plain texts. An invoice without a number or a gross amount keeps that
// gap instead of turning it into "" or 0.
struct CompanyInvoice {
    QString id;
    std::optional<QString> number, status, issueDate, customer, artist, tour;
    std::optional<double> gross;
    std::optional<QString> currency;
    std::optional<bool> proforma;
    QString pdf;
    static CompanyInvoice decode(const Json::Object &o);
    bool operator==(const CompanyInvoice &) const = default;
};

struct CompanyBilling {
    QList<CompanyInvoice> invoices;
    QString invoicesCsv;
    static CompanyBilling decode(const Json::Object &o);
};
