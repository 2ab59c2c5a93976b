/*
 * Defines the JSON decoders of the tour overview and of the totals, artist figures, show rows and
 * orders nested in it. A member added to one of these structs is read only once its list here
 * names it.
 */
#include "merch/MerchOverview.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(MerchTotals, pieces, att, n, gross, perHead, net, profit, cogs)

RB_JSON_DECODE(MerchByArtist, key, name, pieces, gross, net, profit, cogs)

RB_JSON_DECODE(MerchShowRow, date, city, place, state, result, attendance, cancelled)

RB_JSON_DECODE(MerchOrder, id, status, supplierId, supplierName, supplierCompany, supplierEmail, artistId, artistName,
               deliverDay, deliverTo, notes, tracking, pieces, createdAt, orderedAt, arrivedAt)

RB_JSON_DECODE(MerchOverview, currency, rights, hasItems, totals, byArtist, stock, shows, upcoming, fill,
               pendingCapacity, defaults, canSettings, orders)
