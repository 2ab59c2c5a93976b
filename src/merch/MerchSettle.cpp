#include "merch/MerchSettle.h"

MerchRates MerchRates::decode(const Json::Object &o)
{
    return MerchRates{o.optional<double>(QStringLiteral("feeSoft")), o.optional<double>(QStringLiteral("feeHard")),
                      o.optional<double>(QStringLiteral("taxPct")), o.optional<double>(QStringLiteral("cardPct"))};
}

MerchDefaults MerchDefaults::decode(const Json::Object &o)
{
    return MerchDefaults{o.optional<double>(QStringLiteral("feeSoft")), o.optional<double>(QStringLiteral("feeHard")),
                         o.optional<double>(QStringLiteral("taxPct")), o.optional<double>(QStringLiteral("cardPct")),
                         o.optional<bool>(QStringLiteral("taxIncluded"))};
}

MerchSettle MerchSettle::decode(const Json::Object &o)
{
    MerchSettle s;
    s.pieces = o.required<qint64>(QStringLiteral("pieces"));
    s.unitsPerHead = o.optional<double>(QStringLiteral("unitsPerHead"));
    s.grossCalc = o.optional<double>(QStringLiteral("grossCalc"));
    s.gross = o.optional<double>(QStringLiteral("gross"));
    s.tillUsed = o.optional<bool>(QStringLiteral("tillUsed"));
    s.tillDiff = o.optional<double>(QStringLiteral("tillDiff"));
    s.tax = o.optional<double>(QStringLiteral("tax"));
    s.revenue = o.optional<double>(QStringLiteral("revenue"));
    s.perHead = o.optional<double>(QStringLiteral("perHead"));
    s.feeSoft = o.optional<double>(QStringLiteral("feeSoft"));
    s.feeHard = o.optional<double>(QStringLiteral("feeHard"));
    s.card = o.optional<double>(QStringLiteral("card"));
    s.net = o.optional<double>(QStringLiteral("net"));
    s.profit = o.optional<double>(QStringLiteral("profit"));
    s.cogs = o.optional<double>(QStringLiteral("cogs"));
    s.rates = o.optional<MerchRates>(QStringLiteral("rates"));
    return s;
}
