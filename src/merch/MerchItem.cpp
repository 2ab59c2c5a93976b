/*
 * Ties the merch item, its supplier, the editor's choices and the item list to the names of the
 * fields decoded from JSON.
 */
#include "merch/MerchItem.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(MerchSupplier, id, name, company, email)

RB_JSON_DECODE(MerchItemOptions, kinds, goods, sized, defaultSizes, suppliers, currency, artists, shared, multi,
               seeCost)

RB_JSON_DECODE(MerchItem, id, name, kind, goods, price, cost, archived, artistId, artistName, supplierId,
               supplierName, supplierCompany, leadDays, minQty, kindLabel, variants, options)

RB_JSON_DECODE(MerchItemsResponse, items, options, rights)
