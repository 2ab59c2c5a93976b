#pragma once

#include "core/Json.h"

#include <optional>

// The rates the service applied to one show, in percent (19 means 19 %).
struct MerchRates {
    std::optional<double> feeSoft;
    std::optional<double> feeHard;
    std::optional<double> taxPct;
    std::optional<double> cardPct;

    static MerchRates decode(const Json::Object &o);
    bool operator==(const MerchRates &) const = default;
};

// The tour's default rates for all shows, in percent.
struct MerchDefaults {
    std::optional<double> feeSoft;
    std::optional<double> feeHard;
    std::optional<double> taxPct;
    std::optional<double> cardPct;
    std::optional<bool> taxIncluded;

    static MerchDefaults decode(const Json::Object &o);
    bool operator==(const MerchDefaults &) const = default;
};

// The merch settlement of one counted show, as the service computed it. Amounts are in the
// tour's merch currency and are never recomputed here.
struct MerchSettle {
    qint64 pieces = 0;
    std::optional<double> unitsPerHead;
    std::optional<double> grossCalc;
    std::optional<double> gross;
    std::optional<bool> tillUsed;
    std::optional<double> tillDiff;
    std::optional<double> tax;
    std::optional<double> revenue;
    std::optional<double> perHead;
    std::optional<double> feeSoft;
    std::optional<double> feeHard;
    std::optional<double> card;
    std::optional<double> net;
    std::optional<double> profit;
    std::optional<double> cogs;
    std::optional<MerchRates> rates;

    static MerchSettle decode(const Json::Object &o);
    bool operator==(const MerchSettle &) const = default;
};
