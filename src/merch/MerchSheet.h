#pragma once

#include "core/Json.h"
#include "merch/MerchRights.h"
#include "merch/MerchSettle.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One size of a merch item, with the fields of its item, as every merch answer names a size
// (stock rows, items, order rows, count rows). Identified by its id.
struct MerchVariant {
    QString id;
    std::optional<QString> itemId;
    QString label;
    std::optional<qint64> sort;
    std::optional<qint64> openingStock;
    std::optional<QString> itemName;
    std::optional<QString> kind;
    std::optional<QString> goods; // "soft" or "hard": which venue cut applies
    std::optional<double> price;
    std::optional<double> cost;
    std::optional<QString> supplierId;
    std::optional<qint64> leadDays;
    std::optional<qint64> minQty;
    std::optional<QString> artistId;
    std::optional<qint64> nCounts;

    static MerchVariant decode(const Json::Object &o);
    bool operator==(const MerchVariant &) const = default;
};

// Where a count's day takes place.
struct MerchSheetDay {
    std::optional<QString> city;
    std::optional<QString> place;
    std::optional<QString> type;
    std::optional<QString> status;

    static MerchSheetDay decode(const Json::Object &o);
    bool operator==(const MerchSheetDay &) const = default;
};

// The show fields of a count; an absent rate means the tour's default applies.
struct MerchSheetShow {
    std::optional<qint64> attendance;
    std::optional<QString> notes;
    std::optional<double> tillTotal;
    std::optional<double> feeSoft;
    std::optional<double> feeHard;
    std::optional<double> taxPct;
    std::optional<double> cardPct;

    static MerchSheetShow decode(const Json::Object &o);
    bool operator==(const MerchSheetShow &) const = default;
};

// One size on a show's count: In, Added, Comps and Out, and what the service made of them.
struct MerchSheetRow {
    MerchVariant variant;
    std::optional<qint64> countIn; // the service's key is "in"
    std::optional<qint64> added;
    std::optional<qint64> comps;
    std::optional<qint64> out;
    std::optional<bool> carried;
    std::optional<QString> source; // "previous show", else the opening stock
    std::optional<qint64> sold;
    std::optional<bool> needsOut;

    static MerchSheetRow decode(const Json::Object &o);
    bool operator==(const MerchSheetRow &) const = default;
};

// One show's merch count (GET …/merch/day/<day>).
struct MerchSheet {
    QString date;
    std::optional<MerchSheetDay> day;
    QList<MerchSheetRow> rows;
    std::optional<MerchSheetShow> show;
    std::optional<MerchSettle> result;
    qint64 missing = 0; // sizes not counted out yet
    bool saved = false;
    std::optional<MerchDefaults> defaults;
    QString currency;
    MerchRights rights;

    static MerchSheet decode(const Json::Object &o);
};
