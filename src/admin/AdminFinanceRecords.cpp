/*
 * Decodes the bookkeeping answer into its records and derives a row's identities from its origin
 * and raw identifier. AdminFinance is the outermost record and contains the others.
 */
#include "admin/AdminFinanceRecords.h"

#include "core/JsonFields.h"

#include "account/AccountFmt.h"

using namespace Qt::StringLiterals;

AdminMonth AdminMonth::decode(const Json::Object &o)
{
    // Filled by position, so this order has to follow the field declarations: the key "in" lands
    // in income, the second field.
    return AdminMonth{o.required<qint64>(u"m"_s),   o.required<qint64>(u"in"_s),    o.required<qint64>(u"out"_s),
                      o.required<qint64>(u"net"_s), o.required<qint64>(u"inPct"_s), o.required<qint64>(u"outPct"_s)};
}

RB_JSON_DECODE(AdminShare, name, cents, pct)

RB_JSON_DECODE(AdminFinanceSummary, year, income, expense, result, avgMonth, openIn, nOpenIn, openOut, nOpenOut,
               months, sources, sinks, fixedOut, fixedIn, mrr, arr, nPaying, fixedVsMrr, nOtherCurrency)

QString AdminFinRow::id() const
{
    // Origin "own" with identifier 42 gives "own:42"; an identifier without a text form leaves
    // just "own:".
    return src + u':' + rawId.text().value_or(QString());
}

std::optional<qint64> AdminFinRow::entryId() const
{
    // The origin is checked first, because another origin's identifier may also be a number and
    // would then address the wrong booking.
    if (src != u"own"_s)
        return std::nullopt;
    const std::optional<QString> text = rawId.text();
    if (!text || text->isEmpty())
        return std::nullopt;
    return accountParseInt(*text);
}

AdminFinRow AdminFinRow::decode(const Json::Object &o)
{
    AdminFinRow r;
    // Read by hand because the key "id" and the field rawId differ in name; id() is a method here.
    r.rawId = o.required<JSONValue>(u"id"_s);
    RB_JSON_READ(o, r, src, kind, amountCents, currency, day, status, due, label, party, category, orgId, orgName,
                 method, invoiceNo, vat, docUrl, notes);
    return r;
}

RB_JSON_DECODE(AdminRecurring, id, label, amountCents, interval, kind, category, party, vat, start, end, active,
               perMonth, bookedNow, lastBooked)

AdminFinance AdminFinance::decode(const Json::Object &o)
{
    AdminFinance f;
    RB_JSON_READ(o, f, year, years, show, summary, rows, recurring);
    f.categories = QStringList(o.required<QList<QString>>(u"categories"_s));
    RB_JSON_READ(o, f, intervals, orgs, csv, xlsx);
    return f;
}
