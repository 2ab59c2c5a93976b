#include "money/MoneyOverview.h"

#include "money/MoneySelection.h"

std::optional<QString> MoneyArtist::label() const
{
    return short_ ? short_ : name;
}

MoneyArtist MoneyArtist::decode(const Json::Object &o)
{
    MoneyArtist a;
    a.id = o.required<QString>(QStringLiteral("id"));
    a.name = o.optional<QString>(QStringLiteral("name"));
    a.short_ = o.optional<QString>(QStringLiteral("short"));
    a.primary = o.optional<bool>(QStringLiteral("primary"));
    return a;
}

MoneyRights MoneyRights::decode(const Json::Object &o)
{
    MoneyRights r;
    r.use = o.required<bool>(QStringLiteral("use"));
    r.edit = o.required<bool>(QStringLiteral("edit"));
    r.admin = o.required<bool>(QStringLiteral("admin"));
    r.multi = o.required<bool>(QStringLiteral("multi"));
    r.allArtists = o.required<bool>(QStringLiteral("allArtists"));
    r.artists = o.required<QList<MoneyArtist>>(QStringLiteral("artists"));
    r.tourArtists = o.optional<qint64>(QStringLiteral("tourArtists"));
    r.budget = o.required<bool>(QStringLiteral("budget"));
    r.budgetEdit = o.required<bool>(QStringLiteral("budgetEdit"));
    r.invoices = o.required<bool>(QStringLiteral("invoices"));
    r.invoicesEdit = o.required<bool>(QStringLiteral("invoicesEdit"));
    r.countsEdit = o.required<bool>(QStringLiteral("countsEdit"));
    r.ticketsImport = o.required<bool>(QStringLiteral("ticketsImport"));
    r.reopen = o.required<bool>(QStringLiteral("reopen"));
    r.ai = o.required<bool>(QStringLiteral("ai"));
    r.baseCurrency = o.optional<QString>(QStringLiteral("baseCurrency"));
    return r;
}

MoneyTickets MoneyTickets::decode(const Json::Object &o)
{
    MoneyTickets t;
    t.sold = o.optional<qint64>(QStringLiteral("sold"));
    t.comps = o.optional<qint64>(QStringLiteral("comps"));
    t.on = o.optional<QString>(QStringLiteral("on"));
    t.capacity = o.optional<qint64>(QStringLiteral("capacity"));
    t.pct = o.optional<qint64>(QStringLiteral("pct"));
    t.delta = o.optional<qint64>(QStringLiteral("delta"));
    return t;
}

MoneyRowResult MoneyRowResult::decode(const Json::Object &o)
{
    MoneyRowResult r;
    r.total = o.optional<double>(QStringLiteral("total"));
    r.fee = o.optional<double>(QStringLiteral("fee"));
    r.guarantee = o.optional<double>(QStringLiteral("guarantee"));
    r.due = o.optional<double>(QStringLiteral("due"));
    r.open = o.optional<double>(QStringLiteral("open"));
    r.paid = o.optional<double>(QStringLiteral("paid"));
    r.withholding = o.optional<double>(QStringLiteral("withholding"));
    r.agency = o.optional<double>(QStringLiteral("agency"));
    r.management = o.optional<double>(QStringLiteral("management"));
    r.artistNet = o.optional<double>(QStringLiteral("artistNet"));
    return r;
}

QString MoneyRow::id() const
{
    return MoneySelection::showKey(date, artist.id);
}

MoneyRow MoneyRow::decode(const Json::Object &o)
{
    MoneyRow r;
    r.date = o.required<QString>(QStringLiteral("date"));
    r.city = o.optional<QString>(QStringLiteral("city"));
    r.place = o.optional<QString>(QStringLiteral("place"));
    r.status = o.optional<QString>(QStringLiteral("status"));
    r.artist = o.required<MoneyArtist>(QStringLiteral("artist"));
    r.hasDeal = o.required<bool>(QStringLiteral("hasDeal"));
    r.summary = o.optional<QString>(QStringLiteral("summary"));
    r.dealType = o.optional<QString>(QStringLiteral("dealType"));
    r.contractStatus = o.optional<QString>(QStringLiteral("contractStatus"));
    r.currency = o.optional<QString>(QStringLiteral("currency"));
    r.tickets = o.optional<MoneyTickets>(QStringLiteral("tickets"));
    r.source = o.optional<QString>(QStringLiteral("source"));
    r.settled = o.required<bool>(QStringLiteral("settled"));
    r.result = o.optional<MoneyRowResult>(QStringLiteral("result"));
    return r;
}

MoneyTotal MoneyTotal::decode(const Json::Object &o)
{
    MoneyTotal t;
    t.currency = o.required<QString>(QStringLiteral("currency"));
    t.guarantee = o.optional<double>(QStringLiteral("guarantee"));
    t.expected = o.optional<double>(QStringLiteral("expected"));
    t.settled = o.optional<double>(QStringLiteral("settled"));
    t.open = o.optional<double>(QStringLiteral("open"));
    t.commission = o.optional<double>(QStringLiteral("commission"));
    t.n = o.optional<qint64>(QStringLiteral("n"));
    t.nSettled = o.optional<qint64>(QStringLiteral("nSettled"));
    return t;
}

MoneyOverview MoneyOverview::decode(const Json::Object &o)
{
    MoneyOverview v;
    v.rights = o.required<MoneyRights>(QStringLiteral("rights"));
    v.rows = o.required<QList<MoneyRow>>(QStringLiteral("rows"));
    v.totals = o.required<QList<MoneyTotal>>(QStringLiteral("totals"));
    v.noDeal = o.optional<qint64>(QStringLiteral("noDeal"));
    return v;
}
