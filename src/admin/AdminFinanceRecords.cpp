#include "admin/AdminFinanceRecords.h"

#include "account/AccountFmt.h"

using namespace Qt::StringLiterals;

AdminMonth AdminMonth::decode(const Json::Object &o)
{
    return AdminMonth{o.required<qint64>(u"m"_s),   o.required<qint64>(u"in"_s),    o.required<qint64>(u"out"_s),
                      o.required<qint64>(u"net"_s), o.required<qint64>(u"inPct"_s), o.required<qint64>(u"outPct"_s)};
}

AdminShare AdminShare::decode(const Json::Object &o)
{
    return AdminShare{o.required<QString>(u"name"_s), o.required<qint64>(u"cents"_s), o.required<qint64>(u"pct"_s)};
}

AdminFinanceSummary AdminFinanceSummary::decode(const Json::Object &o)
{
    AdminFinanceSummary s;
    s.year = o.required<qint64>(u"year"_s);
    s.income = o.required<qint64>(u"income"_s);
    s.expense = o.required<qint64>(u"expense"_s);
    s.result = o.required<qint64>(u"result"_s);
    s.avgMonth = o.optional<qint64>(u"avgMonth"_s);
    s.openIn = o.required<qint64>(u"openIn"_s);
    s.nOpenIn = o.required<qint64>(u"nOpenIn"_s);
    s.openOut = o.required<qint64>(u"openOut"_s);
    s.nOpenOut = o.required<qint64>(u"nOpenOut"_s);
    s.months = o.required<QList<AdminMonth>>(u"months"_s);
    s.sources = o.required<QList<AdminShare>>(u"sources"_s);
    s.sinks = o.required<QList<AdminShare>>(u"sinks"_s);
    s.fixedOut = o.required<qint64>(u"fixedOut"_s);
    s.fixedIn = o.required<qint64>(u"fixedIn"_s);
    s.mrr = o.required<qint64>(u"mrr"_s);
    s.arr = o.required<qint64>(u"arr"_s);
    s.nPaying = o.required<qint64>(u"nPaying"_s);
    s.fixedVsMrr = o.required<qint64>(u"fixedVsMrr"_s);
    s.nOtherCurrency = o.required<qint64>(u"nOtherCurrency"_s);
    return s;
}

QString AdminFinRow::id() const
{
    return src + u':' + rawId.text().value_or(QString());
}

std::optional<qint64> AdminFinRow::entryId() const
{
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
    r.rawId = o.required<JSONValue>(u"id"_s);
    r.src = o.required<QString>(u"src"_s);
    r.kind = o.required<QString>(u"kind"_s);
    r.amountCents = o.required<qint64>(u"amountCents"_s);
    r.currency = o.required<QString>(u"currency"_s);
    r.day = o.required<QString>(u"day"_s);
    r.status = o.required<QString>(u"status"_s);
    r.due = o.optional<QString>(u"due"_s);
    r.label = o.optional<QString>(u"label"_s);
    r.party = o.optional<QString>(u"party"_s);
    r.category = o.optional<QString>(u"category"_s);
    r.orgId = o.optional<QString>(u"orgId"_s);
    r.orgName = o.optional<QString>(u"orgName"_s);
    r.method = o.optional<QString>(u"method"_s);
    r.invoiceNo = o.optional<QString>(u"invoiceNo"_s);
    r.vat = o.optional<double>(u"vat"_s);
    r.docUrl = o.optional<QString>(u"docUrl"_s);
    r.notes = o.optional<QString>(u"notes"_s);
    return r;
}

AdminRecurring AdminRecurring::decode(const Json::Object &o)
{
    AdminRecurring r;
    r.id = o.required<qint64>(u"id"_s);
    r.label = o.required<QString>(u"label"_s);
    r.amountCents = o.required<qint64>(u"amountCents"_s);
    r.interval = o.required<QString>(u"interval"_s);
    r.kind = o.required<QString>(u"kind"_s);
    r.category = o.optional<QString>(u"category"_s);
    r.party = o.optional<QString>(u"party"_s);
    r.vat = o.optional<double>(u"vat"_s);
    r.start = o.optional<QString>(u"start"_s);
    r.end = o.optional<QString>(u"end"_s);
    r.active = o.required<bool>(u"active"_s);
    r.perMonth = o.required<qint64>(u"perMonth"_s);
    r.bookedNow = o.required<bool>(u"bookedNow"_s);
    r.lastBooked = o.optional<QString>(u"lastBooked"_s);
    return r;
}

AdminFinance AdminFinance::decode(const Json::Object &o)
{
    AdminFinance f;
    f.year = o.required<qint64>(u"year"_s);
    f.years = o.required<QList<qint64>>(u"years"_s);
    f.show = o.required<QString>(u"show"_s);
    f.summary = o.required<AdminFinanceSummary>(u"summary"_s);
    f.rows = o.required<QList<AdminFinRow>>(u"rows"_s);
    f.recurring = o.required<QList<AdminRecurring>>(u"recurring"_s);
    f.categories = QStringList(o.required<QList<QString>>(u"categories"_s));
    f.intervals = o.required<QList<AdminKeyLabel>>(u"intervals"_s);
    f.orgs = o.required<QList<CompanyArtistRef>>(u"orgs"_s);
    f.csv = o.required<QString>(u"csv"_s);
    f.xlsx = o.required<QString>(u"xlsx"_s);
    return f;
}
