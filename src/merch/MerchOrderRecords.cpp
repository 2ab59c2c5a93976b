/*
 * Defines the JSON decoders of the supplier order records, each by the list of members to read; a
 * member added to a struct has to be listed here as well.
 */
#include "merch/MerchOrderRecords.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(MerchOrderLine, variantId, itemName, label, qty)

RB_JSON_DECODE(MerchOrderDetail, id, status, supplierId, supplierName, supplierCompany, supplierEmail, artistName,
               deliverDay, deliverTo, notes, tracking, lines, total, subject, body, mailto, multi, tourStart, tourEnd)

RB_JSON_DECODE(MerchOrderRow, variant, stock, onOrder, forecast, suggest)

RB_JSON_DECODE(MerchDest, key, date, label, kind, text, late)

RB_JSON_DECODE(MerchOrderForm, suppliers, supplier, rows, lead, minDate, options, currency, rights)
