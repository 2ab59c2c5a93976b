#pragma once

#include "core/Json.h"
#include "merch/MerchSheet.h"

#include <QtCore/QString>

#include <optional>

// One upcoming show the forecast counts on; `expected` is absent while the show has no
// capacity yet. Only the first ten characters of `date` are a day.
struct MerchUpcoming {
    QString date;
    std::optional<QString> city;
    std::optional<qint64> expected;

    static MerchUpcoming decode(const Json::Object &o);
    bool operator==(const MerchUpcoming &) const = default;
};

// How long the stock of one size lasts: "ok" for the rest of the tour, "short" when it runs
// out; any other state shows as no forecast.
struct MerchForecast {
    QString state;
    std::optional<MerchUpcoming> lastOk;
    std::optional<MerchUpcoming> shortAt;
    std::optional<qint64> missing;
    std::optional<qint64> needAll;
    std::optional<qint64> showsLeft;
    std::optional<qint64> showsOk;

    static MerchForecast decode(const Json::Object &o);
    bool operator==(const MerchForecast &) const = default;
};

// One size with its stock, sales, pieces on order and forecast; identified by the size's id.
struct MerchStockRow {
    MerchVariant variant;
    std::optional<QString> artist; // absent for an item shared by all artists
    qint64 stock = 0;
    qint64 sold = 0;
    qint64 onOrder = 0;
    std::optional<double> per100; // pieces sold per 100 visitors
    MerchForecast forecast;

    static MerchStockRow decode(const Json::Object &o);
    bool operator==(const MerchStockRow &) const = default;
};
