#include "merch/MerchSheet.h"

MerchVariant MerchVariant::decode(const Json::Object &o)
{
    MerchVariant v;
    v.id = o.required<QString>(QStringLiteral("id"));
    v.itemId = o.optional<QString>(QStringLiteral("itemId"));
    v.label = o.required<QString>(QStringLiteral("label"));
    v.sort = o.optional<qint64>(QStringLiteral("sort"));
    v.openingStock = o.optional<qint64>(QStringLiteral("openingStock"));
    v.itemName = o.optional<QString>(QStringLiteral("itemName"));
    v.kind = o.optional<QString>(QStringLiteral("kind"));
    v.goods = o.optional<QString>(QStringLiteral("goods"));
    v.price = o.optional<double>(QStringLiteral("price"));
    v.cost = o.optional<double>(QStringLiteral("cost"));
    v.supplierId = o.optional<QString>(QStringLiteral("supplierId"));
    v.leadDays = o.optional<qint64>(QStringLiteral("leadDays"));
    v.minQty = o.optional<qint64>(QStringLiteral("minQty"));
    v.artistId = o.optional<QString>(QStringLiteral("artistId"));
    v.nCounts = o.optional<qint64>(QStringLiteral("nCounts"));
    return v;
}

MerchSheetDay MerchSheetDay::decode(const Json::Object &o)
{
    return MerchSheetDay{o.optional<QString>(QStringLiteral("city")), o.optional<QString>(QStringLiteral("place")),
                         o.optional<QString>(QStringLiteral("type")), o.optional<QString>(QStringLiteral("status"))};
}

MerchSheetShow MerchSheetShow::decode(const Json::Object &o)
{
    MerchSheetShow s;
    s.attendance = o.optional<qint64>(QStringLiteral("attendance"));
    s.notes = o.optional<QString>(QStringLiteral("notes"));
    s.tillTotal = o.optional<double>(QStringLiteral("tillTotal"));
    s.feeSoft = o.optional<double>(QStringLiteral("feeSoft"));
    s.feeHard = o.optional<double>(QStringLiteral("feeHard"));
    s.taxPct = o.optional<double>(QStringLiteral("taxPct"));
    s.cardPct = o.optional<double>(QStringLiteral("cardPct"));
    return s;
}

MerchSheetRow MerchSheetRow::decode(const Json::Object &o)
{
    MerchSheetRow r;
    r.variant = o.required<MerchVariant>(QStringLiteral("variant"));
    r.countIn = o.optional<qint64>(QStringLiteral("in"));
    r.added = o.optional<qint64>(QStringLiteral("added"));
    r.comps = o.optional<qint64>(QStringLiteral("comps"));
    r.out = o.optional<qint64>(QStringLiteral("out"));
    r.carried = o.optional<bool>(QStringLiteral("carried"));
    r.source = o.optional<QString>(QStringLiteral("source"));
    r.sold = o.optional<qint64>(QStringLiteral("sold"));
    r.needsOut = o.optional<bool>(QStringLiteral("needsOut"));
    return r;
}

MerchSheet MerchSheet::decode(const Json::Object &o)
{
    MerchSheet s;
    s.date = o.required<QString>(QStringLiteral("date"));
    s.day = o.optional<MerchSheetDay>(QStringLiteral("day"));
    s.rows = o.required<QList<MerchSheetRow>>(QStringLiteral("rows"));
    s.show = o.optional<MerchSheetShow>(QStringLiteral("show"));
    s.result = o.optional<MerchSettle>(QStringLiteral("result"));
    s.missing = o.required<qint64>(QStringLiteral("missing"));
    s.saved = o.required<bool>(QStringLiteral("saved"));
    s.defaults = o.optional<MerchDefaults>(QStringLiteral("defaults"));
    s.currency = o.required<QString>(QStringLiteral("currency"));
    s.rights = o.required<MerchRights>(QStringLiteral("rights"));
    return s;
}
