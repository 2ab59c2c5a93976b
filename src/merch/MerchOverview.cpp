#include "merch/MerchOverview.h"

MerchTotals MerchTotals::decode(const Json::Object &o)
{
    MerchTotals t;
    t.pieces = o.required<qint64>(QStringLiteral("pieces"));
    t.att = o.optional<qint64>(QStringLiteral("att"));
    t.n = o.optional<qint64>(QStringLiteral("n"));
    t.gross = o.optional<double>(QStringLiteral("gross"));
    t.perHead = o.optional<double>(QStringLiteral("perHead"));
    t.net = o.optional<double>(QStringLiteral("net"));
    t.profit = o.optional<double>(QStringLiteral("profit"));
    t.cogs = o.optional<double>(QStringLiteral("cogs"));
    return t;
}

MerchByArtist MerchByArtist::decode(const Json::Object &o)
{
    MerchByArtist a;
    a.key = o.required<QString>(QStringLiteral("key"));
    a.name = o.optional<QString>(QStringLiteral("name"));
    a.pieces = o.required<qint64>(QStringLiteral("pieces"));
    a.gross = o.optional<double>(QStringLiteral("gross"));
    a.net = o.optional<double>(QStringLiteral("net"));
    a.profit = o.optional<double>(QStringLiteral("profit"));
    a.cogs = o.optional<double>(QStringLiteral("cogs"));
    return a;
}

MerchShowRow MerchShowRow::decode(const Json::Object &o)
{
    MerchShowRow s;
    s.date = o.required<QString>(QStringLiteral("date"));
    s.city = o.optional<QString>(QStringLiteral("city"));
    s.place = o.optional<QString>(QStringLiteral("place"));
    s.state = o.required<QString>(QStringLiteral("state"));
    s.result = o.optional<MerchSettle>(QStringLiteral("result"));
    s.attendance = o.optional<qint64>(QStringLiteral("attendance"));
    s.cancelled = o.optional<bool>(QStringLiteral("cancelled"));
    return s;
}

MerchOrder MerchOrder::decode(const Json::Object &o)
{
    MerchOrder r;
    r.id = o.required<QString>(QStringLiteral("id"));
    r.status = o.required<QString>(QStringLiteral("status"));
    r.supplierId = o.optional<QString>(QStringLiteral("supplierId"));
    r.supplierName = o.optional<QString>(QStringLiteral("supplierName"));
    r.supplierCompany = o.optional<QString>(QStringLiteral("supplierCompany"));
    r.supplierEmail = o.optional<QString>(QStringLiteral("supplierEmail"));
    r.artistId = o.optional<QString>(QStringLiteral("artistId"));
    r.artistName = o.optional<QString>(QStringLiteral("artistName"));
    r.deliverDay = o.optional<QString>(QStringLiteral("deliverDay"));
    r.deliverTo = o.optional<QString>(QStringLiteral("deliverTo"));
    r.notes = o.optional<QString>(QStringLiteral("notes"));
    r.tracking = o.optional<QString>(QStringLiteral("tracking"));
    r.pieces = o.optional<qint64>(QStringLiteral("pieces"));
    r.createdAt = o.optional<QString>(QStringLiteral("createdAt"));
    r.orderedAt = o.optional<QString>(QStringLiteral("orderedAt"));
    r.arrivedAt = o.optional<QString>(QStringLiteral("arrivedAt"));
    return r;
}

MerchOverview MerchOverview::decode(const Json::Object &o)
{
    MerchOverview v;
    v.currency = o.optional<QString>(QStringLiteral("currency"));
    v.rights = o.optional<MerchRights>(QStringLiteral("rights"));
    v.hasItems = o.optional<bool>(QStringLiteral("hasItems"));
    v.totals = o.optional<MerchTotals>(QStringLiteral("totals"));
    v.byArtist = o.optional<QList<MerchByArtist>>(QStringLiteral("byArtist"));
    v.stock = o.optional<QList<MerchStockRow>>(QStringLiteral("stock"));
    v.shows = o.optional<QList<MerchShowRow>>(QStringLiteral("shows"));
    v.upcoming = o.optional<QList<MerchUpcoming>>(QStringLiteral("upcoming"));
    v.fill = o.optional<double>(QStringLiteral("fill"));
    v.pendingCapacity = o.optional<qint64>(QStringLiteral("pendingCapacity"));
    v.defaults = o.optional<MerchDefaults>(QStringLiteral("defaults"));
    v.canSettings = o.optional<bool>(QStringLiteral("canSettings"));
    v.orders = o.optional<QList<MerchOrder>>(QStringLiteral("orders"));
    return v;
}
