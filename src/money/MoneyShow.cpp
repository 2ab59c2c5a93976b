/*
 * Reads the money of one show from JSON into the structs of the header. The decoder of MoneyShow
 * stands at the top and takes in the deal, settlement, counts, box office, result and merch, whose
 * own decoders are listed before it. The field lists name struct members, so a member that is
 * added or renamed in the header has to be changed here too.
 */
#include "money/MoneyShow.h"

#include "core/JsonFields.h"

#include "money/MoneySelection.h"

RB_JSON_DECODE(MoneyDeal, dealType, currency, guarantee, percent, breakEven, production, buyouts, deposit,
               depositPaid, withholdingPct, agencyPct, managementPct, merchTerms, notes, contractStatus,
               contractSentOn, contractSignedOn)

RB_JSON_DECODE(MoneyDealType, key, label, hint)

RB_JSON_DECODE(MoneyExtra, label, amount)

RB_JSON_DECODE(MoneySettlement, sold, comps, gross, ticketTax, ticketFees, expenses, paidCash, paidTransfer, notes,
               settledAt, extras, settled)

RB_JSON_DECODE(MoneyCount, id, countedOn, sold, comps, gross, note, source, delta, pct)

RB_JSON_DECODE(MoneyDetails, capacity, ticketPrice, currency, promoterName)

RB_JSON_DECODE(MoneyBox, gross, tax, fees, net, expenses, after)

RB_JSON_DECODE(MoneyResultExtra, label, amount)

RB_JSON_DECODE(MoneyResult, type, guarantee, percent, pct, whtPct, door, split, bonus, fee, versusWon, production,
               buyouts, extras, total, withholding, deposit, depositOpen, due, paid, open, agency, agencyPct,
               management, managementPct, artistNet)

RB_JSON_DECODE(MoneyMerchItem, name, sold, gross)

RB_JSON_DECODE(MoneyMerch, currency, pieces, gross, net, venueCut, items)

RB_JSON_DECODE(MoneyShowRights, edit, countsEdit, reopen)

RB_JSON_DECODE(MoneyPDF, settlement, dealMemo)

QString MoneyShow::showKey() const
{
    // The date goes in exactly as received: "2025-06-01" and artist "a7" give
    // "show:2025-06-01|a7". An overview row matches this key only if it carries the same date
    // text.
    return MoneySelection::showKey(date, artist.id);
}

RB_JSON_DECODE(MoneyShow, date, artist, city, place, status, type, currency, deal, settlement, counts, details, box,
               source, result, merch, dealTypes, maxExtras, pdf, rights)
