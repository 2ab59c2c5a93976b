#include "merch/MerchOrderRecords.h"

MerchOrderLine MerchOrderLine::decode(const Json::Object &o)
{
    return MerchOrderLine{o.required<QString>(QStringLiteral("variantId")), o.required<QString>(QStringLiteral("itemName")),
                          o.required<QString>(QStringLiteral("label")), o.required<qint64>(QStringLiteral("qty"))};
}

MerchOrderDetail MerchOrderDetail::decode(const Json::Object &o)
{
    MerchOrderDetail d;
    d.id = o.required<QString>(QStringLiteral("id"));
    d.status = o.required<QString>(QStringLiteral("status"));
    d.supplierId = o.optional<QString>(QStringLiteral("supplierId"));
    d.supplierName = o.optional<QString>(QStringLiteral("supplierName"));
    d.supplierCompany = o.optional<QString>(QStringLiteral("supplierCompany"));
    d.supplierEmail = o.optional<QString>(QStringLiteral("supplierEmail"));
    d.artistName = o.optional<QString>(QStringLiteral("artistName"));
    d.deliverDay = o.optional<QString>(QStringLiteral("deliverDay"));
    d.deliverTo = o.optional<QString>(QStringLiteral("deliverTo"));
    d.notes = o.optional<QString>(QStringLiteral("notes"));
    d.tracking = o.optional<QString>(QStringLiteral("tracking"));
    d.lines = o.required<QList<MerchOrderLine>>(QStringLiteral("lines"));
    d.total = o.required<qint64>(QStringLiteral("total"));
    d.subject = o.required<QString>(QStringLiteral("subject"));
    d.body = o.required<QString>(QStringLiteral("body"));
    d.mailto = o.required<QString>(QStringLiteral("mailto"));
    d.multi = o.required<bool>(QStringLiteral("multi"));
    d.tourStart = o.required<QString>(QStringLiteral("tourStart"));
    d.tourEnd = o.required<QString>(QStringLiteral("tourEnd"));
    return d;
}

MerchOrderRow MerchOrderRow::decode(const Json::Object &o)
{
    MerchOrderRow r;
    r.variant = o.required<MerchVariant>(QStringLiteral("variant"));
    r.stock = o.required<qint64>(QStringLiteral("stock"));
    r.onOrder = o.required<qint64>(QStringLiteral("onOrder"));
    r.forecast = o.required<MerchForecast>(QStringLiteral("forecast"));
    r.suggest = o.required<qint64>(QStringLiteral("suggest"));
    return r;
}

MerchDest MerchDest::decode(const Json::Object &o)
{
    MerchDest d;
    d.key = o.required<QString>(QStringLiteral("key"));
    d.date = o.required<QString>(QStringLiteral("date"));
    d.label = o.optional<QString>(QStringLiteral("label"));
    d.kind = o.required<QString>(QStringLiteral("kind"));
    d.text = o.optional<QString>(QStringLiteral("text"));
    d.late = o.required<bool>(QStringLiteral("late"));
    return d;
}

MerchOrderForm MerchOrderForm::decode(const Json::Object &o)
{
    MerchOrderForm f;
    f.suppliers = o.required<QList<MerchSupplier>>(QStringLiteral("suppliers"));
    f.supplier = o.optional<MerchSupplier>(QStringLiteral("supplier"));
    f.rows = o.required<QList<MerchOrderRow>>(QStringLiteral("rows"));
    f.lead = o.required<qint64>(QStringLiteral("lead"));
    f.minDate = o.optional<QString>(QStringLiteral("minDate"));
    f.options = o.required<QList<MerchDest>>(QStringLiteral("options"));
    f.currency = o.required<QString>(QStringLiteral("currency"));
    f.rights = o.required<MerchRights>(QStringLiteral("rights"));
    return f;
}
