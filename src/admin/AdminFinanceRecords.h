#pragma once

#include "admin/AdminRecords.h"
#include "company/CompanyRecords.h"
#include "core/JSONValue.h"
#include "core/Json.h"

#include <QtCore/QList>

#include <optional>

// The operators' own books ("/api/v1/admin/finance?year=…"). Amounts are whole cents.

struct AdminMonth {
    qint64 m = 0;
    qint64 income = 0; // sent as "in"
    qint64 out = 0;
    qint64 net = 0;
    qint64 inPct = 0;
    qint64 outPct = 0;
    static AdminMonth decode(const Json::Object &o);
    bool operator==(const AdminMonth &) const = default;
};

struct AdminShare {
    QString name;
    qint64 cents = 0;
    qint64 pct = 0;
    static AdminShare decode(const Json::Object &o);
    bool operator==(const AdminShare &) const = default;
};

struct AdminFinanceSummary {
    qint64 year = 0, income = 0, expense = 0, result = 0;
    std::optional<qint64> avgMonth;
    qint64 openIn = 0, nOpenIn = 0, openOut = 0, nOpenOut = 0;
    QList<AdminMonth> months;
    QList<AdminShare> sources, sinks;
    qint64 fixedOut = 0, fixedIn = 0, mrr = 0, arr = 0, nPaying = 0, fixedVsMrr = 0, nOtherCurrency = 0;
    static AdminFinanceSummary decode(const Json::Object &o);
    bool operator==(const AdminFinanceSummary &) const = default;
};

struct AdminFinRow {
    JSONValue rawId; // a number or a text, as the service sends it
    QString src;     // "own" for a booking of this bookkeeping
    QString kind;
    qint64 amountCents = 0;
    QString currency, day, status;
    std::optional<QString> due, label, party, category, orgId, orgName, method, invoiceNo;
    std::optional<double> vat;
    std::optional<QString> docUrl, notes;

    // "src:" followed by the identifier's display text: rows of different origins may share
    // an identifier.
    QString id() const;
    // The number of an own booking, used in its action paths; nothing for any other row.
    std::optional<qint64> entryId() const;

    static AdminFinRow decode(const Json::Object &o);
    bool operator==(const AdminFinRow &) const = default;
};

struct AdminRecurring {
    qint64 id = 0;
    QString label;
    qint64 amountCents = 0;
    QString interval, kind;
    std::optional<QString> category, party;
    std::optional<double> vat;
    std::optional<QString> start, end;
    bool active = false;
    qint64 perMonth = 0;
    bool bookedNow = false;
    std::optional<QString> lastBooked;
    static AdminRecurring decode(const Json::Object &o);
    bool operator==(const AdminRecurring &) const = default;
};

struct AdminFinance {
    qint64 year = 0;
    QList<qint64> years;
    QString show;
    AdminFinanceSummary summary;
    QList<AdminFinRow> rows;
    QList<AdminRecurring> recurring;
    QStringList categories;
    QList<AdminKeyLabel> intervals;
    QList<CompanyArtistRef> orgs;
    QString csv, xlsx;
    static AdminFinance decode(const Json::Object &o);
    bool operator==(const AdminFinance &) const = default;
};
