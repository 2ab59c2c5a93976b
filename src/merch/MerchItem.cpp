#include "merch/MerchItem.h"

MerchSupplier MerchSupplier::decode(const Json::Object &o)
{
    return MerchSupplier{o.required<QString>(QStringLiteral("id")), o.optional<QString>(QStringLiteral("name")),
                         o.optional<QString>(QStringLiteral("company")), o.optional<QString>(QStringLiteral("email"))};
}

MerchItemOptions MerchItemOptions::decode(const Json::Object &o)
{
    MerchItemOptions p;
    p.kinds = o.required<QList<MerchKeyLabel>>(QStringLiteral("kinds"));
    p.goods = o.required<QList<MerchKeyLabel>>(QStringLiteral("goods"));
    p.sized = o.required<QList<QString>>(QStringLiteral("sized"));
    p.defaultSizes = o.required<QString>(QStringLiteral("defaultSizes"));
    p.suppliers = o.required<QList<MerchSupplier>>(QStringLiteral("suppliers"));
    p.currency = o.required<QString>(QStringLiteral("currency"));
    p.artists = o.required<QList<MerchArtist>>(QStringLiteral("artists"));
    p.shared = o.required<bool>(QStringLiteral("shared"));
    p.multi = o.required<bool>(QStringLiteral("multi"));
    p.seeCost = o.required<bool>(QStringLiteral("seeCost"));
    return p;
}

MerchItem MerchItem::decode(const Json::Object &o)
{
    MerchItem item;
    item.id = o.required<QString>(QStringLiteral("id"));
    item.name = o.required<QString>(QStringLiteral("name"));
    item.kind = o.required<QString>(QStringLiteral("kind"));
    item.goods = o.required<QString>(QStringLiteral("goods"));
    item.price = o.optional<double>(QStringLiteral("price"));
    item.cost = o.optional<double>(QStringLiteral("cost"));
    item.archived = o.optional<bool>(QStringLiteral("archived"));
    item.artistId = o.optional<QString>(QStringLiteral("artistId"));
    item.artistName = o.optional<QString>(QStringLiteral("artistName"));
    item.supplierId = o.optional<QString>(QStringLiteral("supplierId"));
    item.supplierName = o.optional<QString>(QStringLiteral("supplierName"));
    item.supplierCompany = o.optional<QString>(QStringLiteral("supplierCompany"));
    item.leadDays = o.optional<qint64>(QStringLiteral("leadDays"));
    item.minQty = o.optional<qint64>(QStringLiteral("minQty"));
    item.kindLabel = o.optional<QString>(QStringLiteral("kindLabel"));
    item.variants = o.required<QList<MerchVariant>>(QStringLiteral("variants"));
    item.options = o.optional<MerchItemOptions>(QStringLiteral("options"));
    return item;
}

MerchItemsResponse MerchItemsResponse::decode(const Json::Object &o)
{
    MerchItemsResponse response;
    response.items = o.required<QList<MerchItem>>(QStringLiteral("items"));
    response.options = o.required<MerchItemOptions>(QStringLiteral("options"));
    response.rights = o.required<MerchRights>(QStringLiteral("rights"));
    return response;
}
