#pragma once

#include "core/Json.h"
#include "merch/MerchRights.h"
#include "merch/MerchSheet.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// A supplier from the address book; identified by its id.
struct MerchSupplier {
    QString id;
    std::optional<QString> name;
    std::optional<QString> company;
    std::optional<QString> email;

    static MerchSupplier decode(const Json::Object &o);
    bool operator==(const MerchSupplier &) const = default;
};

// The choices of the item editor.
struct MerchItemOptions {
    QList<MerchKeyLabel> kinds;
    QList<MerchKeyLabel> goods;
    QStringList sized;   // kinds that come in standard sizes
    QString defaultSizes; // comma-separated
    QList<MerchSupplier> suppliers;
    QString currency;
    QList<MerchArtist> artists;
    bool shared = false;
    bool multi = false;
    bool seeCost = false;

    static MerchItemOptions decode(const Json::Object &o);
    bool operator==(const MerchItemOptions &) const = default;
};

// One merch item of a tour with its sizes; identified by its id.
struct MerchItem {
    QString id;
    QString name;
    QString kind;
    QString goods;
    std::optional<double> price;
    std::optional<double> cost;
    std::optional<bool> archived;
    std::optional<QString> artistId;
    std::optional<QString> artistName;
    std::optional<QString> supplierId;
    std::optional<QString> supplierName;
    std::optional<QString> supplierCompany;
    std::optional<qint64> leadDays;
    std::optional<qint64> minQty;
    std::optional<QString> kindLabel;
    QList<MerchVariant> variants;
    std::optional<MerchItemOptions> options; // as the answer for a single item carries them

    static MerchItem decode(const Json::Object &o);
    bool operator==(const MerchItem &) const = default;
};

// The merch items of a tour, in the service's order, archived ones included.
struct MerchItemsResponse {
    QList<MerchItem> items;
    MerchItemOptions options;
    MerchRights rights;

    static MerchItemsResponse decode(const Json::Object &o);
    bool operator==(const MerchItemsResponse &) const = default;
};
