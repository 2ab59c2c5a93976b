#include "merch/MerchItem.h"

MerchItem MerchItem::decode(const Json::Object &o)
{
    MerchItem item;
    item.id = o.required<QString>(QStringLiteral("id"));
    return item;
}

MerchItemsResponse MerchItemsResponse::decode(const Json::Object &o)
{
    MerchItemsResponse response;
    response.items = o.required<QList<MerchItem>>(QStringLiteral("items"));
    return response;
}
