/*
 * Defines the JSON decoders of a show's count, its rows and the sizes in them. A count row is read
 * in steps, because its member countIn is filled from a key of another name.
 */
#include "merch/MerchSheet.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(MerchVariant, id, itemId, label, sort, openingStock, itemName, kind, goods, price, cost, supplierId,
               leadDays, minQty, artistId, nCounts)

RB_JSON_DECODE(MerchSheetDay, city, place, type, status)

RB_JSON_DECODE(MerchSheetShow, attendance, notes, tillTotal, feeSoft, feeHard, taxPct, cardPct)

MerchSheetRow MerchSheetRow::decode(const Json::Object &o)
{
    MerchSheetRow r;
    RB_JSON_READ(o, r, variant);
    r.countIn = o.optional<qint64>(QStringLiteral("in"));
    RB_JSON_READ(o, r, added, comps, out, carried, source, sold, needsOut);
    return r;
}

RB_JSON_DECODE(MerchSheet, date, day, rows, show, result, missing, saved, defaults, currency, rights)
