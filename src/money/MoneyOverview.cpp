/*
 * Turns the JSON of a tour's money overview into plain value structs, nested from the overview
 * down to its rows and each row's artist, tickets and result, and gives every row the key that
 * selects its show.
 */
#include "money/MoneyOverview.h"

#include "core/JsonFields.h"

#include "money/MoneySelection.h"

std::optional<QString> MoneyArtist::label() const
{
    return short_ ? short_ : name;
}

MoneyArtist MoneyArtist::decode(const Json::Object &o)
{
    MoneyArtist a;
    RB_JSON_READ(o, a, id, name);
    // The word short is a C++ keyword, so the member name differs from the JSON key and this field
    // is read by hand.
    a.short_ = o.optional<QString>(QStringLiteral("short"));
    RB_JSON_READ(o, a, primary);
    return a;
}

RB_JSON_DECODE(MoneyRights, use, edit, admin, multi, allArtists, artists, tourArtists, budget, budgetEdit, invoices,
               invoicesEdit, countsEdit, ticketsImport, reopen, ai, baseCurrency)

RB_JSON_DECODE(MoneyTickets, sold, comps, on, capacity, pct, delta)

RB_JSON_DECODE(MoneyRowResult, total, fee, guarantee, due, open, paid, withholding, agency, management, artistNet)

QString MoneyRow::id() const
{
    // Uses the same builder as MoneyShow::showKey(), so a row and its show get equal keys.
    return MoneySelection::showKey(date, artist.id);
}

RB_JSON_DECODE(MoneyRow, date, city, place, status, artist, hasDeal, summary, dealType, contractStatus, currency,
               tickets, source, settled, result)

RB_JSON_DECODE(MoneyTotal, currency, guarantee, expected, settled, open, commission, n, nSettled)

RB_JSON_DECODE(MoneyOverview, rights, rows, totals, noDeal)
