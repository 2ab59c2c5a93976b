#pragma once

#include "core/Json.h"
#include "merch/MerchRights.h"
#include "merch/MerchSettle.h"
#include "merch/MerchStock.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The totals of a tour's counted shows.
struct MerchTotals {
    qint64 pieces = 0;
    std::optional<qint64> att;
    std::optional<qint64> n; // counted shows
    std::optional<double> gross;
    std::optional<double> perHead;
    std::optional<double> net;
    std::optional<double> profit;
    std::optional<double> cogs;

    static MerchTotals decode(const Json::Object &o);
    bool operator==(const MerchTotals &) const = default;
};

// The same figures for one artist; "shared" is the key of the items all artists share.
struct MerchByArtist {
    QString key;
    std::optional<QString> name;
    qint64 pieces = 0;
    std::optional<double> gross;
    std::optional<double> net;
    std::optional<double> profit;
    std::optional<double> cogs;

    static MerchByArtist decode(const Json::Object &o);
    bool operator==(const MerchByArtist &) const = default;
};

// One show of the tour with its count state; identified by its day.
struct MerchShowRow {
    QString date;
    std::optional<QString> city;
    std::optional<QString> place;
    QString state; // "done", "partial", anything else: not counted
    std::optional<MerchSettle> result;
    std::optional<qint64> attendance;
    std::optional<bool> cancelled;

    static MerchShowRow decode(const Json::Object &o);
    bool operator==(const MerchShowRow &) const = default;
};

// One supplier order as the overview lists it; identified by its id.
struct MerchOrder {
    QString id;
    QString status; // "ordered", "shipped", "arrived"; anything else is a draft
    std::optional<QString> supplierId;
    std::optional<QString> supplierName;
    std::optional<QString> supplierCompany;
    std::optional<QString> supplierEmail;
    std::optional<QString> artistId;
    std::optional<QString> artistName;
    std::optional<QString> deliverDay;
    std::optional<QString> deliverTo;
    std::optional<QString> notes;
    std::optional<QString> tracking;
    std::optional<qint64> pieces;
    std::optional<QString> createdAt;
    std::optional<QString> orderedAt;
    std::optional<QString> arrivedAt;

    static MerchOrder decode(const Json::Object &o);
    bool operator==(const MerchOrder &) const = default;
};

// The merch overview of a tour (GET …/merch), every figure computed by the service.
struct MerchOverview {
    std::optional<QString> currency;
    std::optional<MerchRights> rights;
    std::optional<bool> hasItems;
    std::optional<MerchTotals> totals;
    std::optional<QList<MerchByArtist>> byArtist;
    std::optional<QList<MerchStockRow>> stock;
    std::optional<QList<MerchShowRow>> shows;
    std::optional<QList<MerchUpcoming>> upcoming;
    std::optional<double> fill;
    std::optional<qint64> pendingCapacity;
    std::optional<MerchDefaults> defaults;
    std::optional<bool> canSettings;
    std::optional<QList<MerchOrder>> orders;

    static MerchOverview decode(const Json::Object &o);
    bool operator==(const MerchOverview &) const = default;
};
