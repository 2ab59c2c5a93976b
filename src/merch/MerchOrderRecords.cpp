#include "merch/MerchOrderRecords.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(MerchOrderLine, variantId, itemName, label, qty)

MerchOrderDetail MerchOrderDetail::decode(const Json::Object &o)
{
    MerchOrderDetail d;
    RB_JSON_READ(o, d, id, status, supplierId, supplierName, supplierCompany, supplierEmail, artistName, deliverDay,
                 deliverTo, notes, tracking, lines, total);
    d.subject = o.required<QString>(QStringLiteral("subject"));
    RB_JSON_READ(o, d, body, mailto, multi, tourStart, tourEnd);
    return d;
}

RB_JSON_DECODE(MerchOrderRow, variant, stock, onOrder, forecast, suggest)

RB_JSON_DECODE(MerchDest, key, date, label, kind, text, late)

MerchOrderForm MerchOrderForm::decode(const Json::Object &o)
{
    MerchOrderForm f;
    RB_JSON_READ(o, f, suppliers, supplier, rows, lead);
    f.minDate = o.optional<QString>(QStringLiteral("minDate"));
    RB_JSON_READ(o, f, options, currency, rights);
    return f;
}
