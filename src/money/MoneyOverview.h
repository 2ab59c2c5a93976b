#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// An artist in the money records (overview rows, shows, invoices, the access list).
struct MoneyArtist {
    QString id;
    std::optional<QString> name;
    std::optional<QString> short_; // "short": rows and chart labels prefer it to the name
    std::optional<bool> primary;

    // The short name, else the name, else nothing.
    std::optional<QString> label() const;

    static MoneyArtist decode(const Json::Object &o);
    bool operator==(const MoneyArtist &) const = default;
};

// What the signed-in user may see and do in the tour's money.
struct MoneyRights {
    bool use = false;
    bool edit = false;
    bool admin = false; // offers the contracts-and-riders and the money access pages
    bool multi = false;
    bool allArtists = false;
    QList<MoneyArtist> artists;
    std::optional<qint64> tourArtists;
    bool budget = false;
    bool budgetEdit = false;
    bool invoices = false;
    bool invoicesEdit = false;
    bool countsEdit = false;
    bool ticketsImport = false;
    bool reopen = false;
    bool ai = false;
    std::optional<QString> baseCurrency;

    static MoneyRights decode(const Json::Object &o);
    bool operator==(const MoneyRights &) const = default;
};

// The ticket state of an overview row.
struct MoneyTickets {
    std::optional<qint64> sold, comps;
    std::optional<QString> on;
    std::optional<qint64> capacity, pct, delta;

    static MoneyTickets decode(const Json::Object &o);
    bool operator==(const MoneyTickets &) const = default;
};

// The short payout of an overview row, in the row's currency.
struct MoneyRowResult {
    std::optional<double> total, fee, guarantee, due, open, paid, withholding, agency, management, artistNet;

    static MoneyRowResult decode(const Json::Object &o);
    bool operator==(const MoneyRowResult &) const = default;
};

// One show of the overview; its identity is the show's selection key.
struct MoneyRow {
    QString date;
    std::optional<QString> city, place, status;
    MoneyArtist artist;
    bool hasDeal = false;
    std::optional<QString> summary, dealType, contractStatus, currency;
    std::optional<MoneyTickets> tickets;
    std::optional<QString> source;
    bool settled = false;
    std::optional<MoneyRowResult> result;

    QString id() const;

    static MoneyRow decode(const Json::Object &o);
    bool operator==(const MoneyRow &) const = default;
};

// The totals of one currency.
struct MoneyTotal {
    QString currency;
    std::optional<double> guarantee, expected, settled, open, commission;
    std::optional<qint64> n, nSettled;

    const QString &id() const { return currency; }

    static MoneyTotal decode(const Json::Object &o);
    bool operator==(const MoneyTotal &) const = default;
};

// The money overview of a tour.
struct MoneyOverview {
    MoneyRights rights;
    QList<MoneyRow> rows;
    QList<MoneyTotal> totals;
    std::optional<qint64> noDeal;

    static MoneyOverview decode(const Json::Object &o);
    bool operator==(const MoneyOverview &) const = default;
};
