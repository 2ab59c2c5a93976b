#include "merch/MerchStock.h"

MerchUpcoming MerchUpcoming::decode(const Json::Object &o)
{
    return MerchUpcoming{o.required<QString>(QStringLiteral("date")), o.optional<QString>(QStringLiteral("city")),
                         o.optional<qint64>(QStringLiteral("expected"))};
}

MerchForecast MerchForecast::decode(const Json::Object &o)
{
    MerchForecast f;
    f.state = o.required<QString>(QStringLiteral("state"));
    f.lastOk = o.optional<MerchUpcoming>(QStringLiteral("lastOk"));
    f.shortAt = o.optional<MerchUpcoming>(QStringLiteral("shortAt"));
    f.missing = o.optional<qint64>(QStringLiteral("missing"));
    f.needAll = o.optional<qint64>(QStringLiteral("needAll"));
    f.showsLeft = o.optional<qint64>(QStringLiteral("showsLeft"));
    f.showsOk = o.optional<qint64>(QStringLiteral("showsOk"));
    return f;
}

MerchStockRow MerchStockRow::decode(const Json::Object &o)
{
    MerchStockRow r;
    r.variant = o.required<MerchVariant>(QStringLiteral("variant"));
    r.artist = o.optional<QString>(QStringLiteral("artist"));
    r.stock = o.required<qint64>(QStringLiteral("stock"));
    r.sold = o.required<qint64>(QStringLiteral("sold"));
    r.onOrder = o.required<qint64>(QStringLiteral("onOrder"));
    r.per100 = o.optional<double>(QStringLiteral("per100"));
    r.forecast = o.required<MerchForecast>(QStringLiteral("forecast"));
    return r;
}
