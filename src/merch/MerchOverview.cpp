#include "merch/MerchOverview.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(MerchTotals, pieces, att, n, gross, perHead, net, profit, cogs)

RB_JSON_DECODE(MerchByArtist, key, name, pieces, gross, net, profit, cogs)

RB_JSON_DECODE(MerchShowRow, date, city, place, state, result, attendance, cancelled)

MerchOrder MerchOrder::decode(const Json::Object &o)
{
    MerchOrder r;
    RB_JSON_READ(o, r, id, status);
    r.supplierId = o.optional<QString>(QStringLiteral("supplierId"));
    RB_JSON_READ(o, r, supplierName, supplierCompany, supplierEmail, artistId, artistName, deliverDay, deliverTo,
                 notes, tracking, pieces, createdAt, orderedAt, arrivedAt);
    return r;
}

RB_JSON_DECODE(MerchOverview, currency, rights, hasItems, totals, byArtist, stock, shows, upcoming, fill,
               pendingCapacity, defaults, canSettings, orders)
