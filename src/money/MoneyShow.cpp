#include "money/MoneyShow.h"

#include "money/MoneySelection.h"

namespace {
QString k(const char *field)
{
    return QString::fromLatin1(field);
}
} // namespace

MoneyDeal MoneyDeal::decode(const Json::Object &o)
{
    MoneyDeal d;
    d.dealType = o.optional<QString>(k("dealType"));
    d.currency = o.optional<QString>(k("currency"));
    d.guarantee = o.optional<double>(k("guarantee"));
    d.percent = o.optional<double>(k("percent"));
    d.breakEven = o.optional<double>(k("breakEven"));
    d.production = o.optional<double>(k("production"));
    d.buyouts = o.optional<double>(k("buyouts"));
    d.deposit = o.optional<double>(k("deposit"));
    d.depositPaid = o.optional<bool>(k("depositPaid"));
    d.withholdingPct = o.optional<double>(k("withholdingPct"));
    d.agencyPct = o.optional<double>(k("agencyPct"));
    d.managementPct = o.optional<double>(k("managementPct"));
    d.merchTerms = o.optional<QString>(k("merchTerms"));
    d.notes = o.optional<QString>(k("notes"));
    d.contractStatus = o.optional<QString>(k("contractStatus"));
    d.contractSentOn = o.optional<QString>(k("contractSentOn"));
    d.contractSignedOn = o.optional<QString>(k("contractSignedOn"));
    return d;
}

MoneyDealType MoneyDealType::decode(const Json::Object &o)
{
    MoneyDealType t;
    t.key = o.required<QString>(k("key"));
    t.label = o.required<QString>(k("label"));
    t.hint = o.optional<QString>(k("hint"));
    return t;
}

MoneyExtra MoneyExtra::decode(const Json::Object &o)
{
    MoneyExtra e;
    e.label = o.optional<QString>(k("label"));
    e.amount = o.optional<JSONValue>(k("amount"));
    return e;
}

MoneySettlement MoneySettlement::decode(const Json::Object &o)
{
    MoneySettlement s;
    s.sold = o.optional<qint64>(k("sold"));
    s.comps = o.optional<qint64>(k("comps"));
    s.gross = o.optional<double>(k("gross"));
    s.ticketTax = o.optional<double>(k("ticketTax"));
    s.ticketFees = o.optional<double>(k("ticketFees"));
    s.expenses = o.optional<double>(k("expenses"));
    s.paidCash = o.optional<double>(k("paidCash"));
    s.paidTransfer = o.optional<double>(k("paidTransfer"));
    s.notes = o.optional<QString>(k("notes"));
    s.settledAt = o.optional<QString>(k("settledAt"));
    s.extras = o.optional<QList<MoneyExtra>>(k("extras"));
    s.settled = o.optional<bool>(k("settled"));
    return s;
}

MoneyCount MoneyCount::decode(const Json::Object &o)
{
    MoneyCount c;
    c.id = o.required<QString>(k("id"));
    c.countedOn = o.optional<QString>(k("countedOn"));
    c.sold = o.optional<qint64>(k("sold"));
    c.comps = o.optional<qint64>(k("comps"));
    c.gross = o.optional<double>(k("gross"));
    c.note = o.optional<QString>(k("note"));
    c.source = o.optional<QString>(k("source"));
    c.delta = o.optional<qint64>(k("delta"));
    c.pct = o.optional<qint64>(k("pct"));
    return c;
}

MoneyDetails MoneyDetails::decode(const Json::Object &o)
{
    MoneyDetails d;
    d.capacity = o.optional<qint64>(k("capacity"));
    d.ticketPrice = o.optional<double>(k("ticketPrice"));
    d.currency = o.optional<QString>(k("currency"));
    d.promoterName = o.optional<QString>(k("promoterName"));
    return d;
}

MoneyBox MoneyBox::decode(const Json::Object &o)
{
    MoneyBox b;
    b.gross = o.optional<double>(k("gross"));
    b.tax = o.optional<double>(k("tax"));
    b.fees = o.optional<double>(k("fees"));
    b.net = o.optional<double>(k("net"));
    b.expenses = o.optional<double>(k("expenses"));
    b.after = o.optional<double>(k("after"));
    return b;
}

MoneyResultExtra MoneyResultExtra::decode(const Json::Object &o)
{
    MoneyResultExtra e;
    e.label = o.optional<QString>(k("label"));
    e.amount = o.optional<double>(k("amount"));
    return e;
}

MoneyResult MoneyResult::decode(const Json::Object &o)
{
    MoneyResult r;
    r.type = o.optional<QString>(k("type"));
    r.guarantee = o.optional<double>(k("guarantee"));
    r.percent = o.optional<double>(k("percent"));
    r.pct = o.optional<QString>(k("pct"));
    r.whtPct = o.optional<QString>(k("whtPct"));
    r.door = o.optional<double>(k("door"));
    r.split = o.optional<double>(k("split"));
    r.bonus = o.optional<double>(k("bonus"));
    r.fee = o.optional<double>(k("fee"));
    r.versusWon = o.optional<QString>(k("versusWon"));
    r.production = o.optional<double>(k("production"));
    r.buyouts = o.optional<double>(k("buyouts"));
    r.extras = o.optional<QList<MoneyResultExtra>>(k("extras"));
    r.total = o.optional<double>(k("total"));
    r.withholding = o.optional<double>(k("withholding"));
    r.deposit = o.optional<double>(k("deposit"));
    r.depositOpen = o.optional<double>(k("depositOpen"));
    r.due = o.optional<double>(k("due"));
    r.paid = o.optional<double>(k("paid"));
    r.open = o.optional<double>(k("open"));
    r.agency = o.optional<double>(k("agency"));
    r.agencyPct = o.optional<QString>(k("agencyPct"));
    r.management = o.optional<double>(k("management"));
    r.managementPct = o.optional<QString>(k("managementPct"));
    r.artistNet = o.optional<double>(k("artistNet"));
    return r;
}

MoneyMerchItem MoneyMerchItem::decode(const Json::Object &o)
{
    MoneyMerchItem i;
    i.name = o.optional<QString>(k("name"));
    i.sold = o.optional<qint64>(k("sold"));
    i.gross = o.optional<double>(k("gross"));
    return i;
}

MoneyMerch MoneyMerch::decode(const Json::Object &o)
{
    MoneyMerch m;
    m.currency = o.optional<QString>(k("currency"));
    m.pieces = o.optional<JSONValue>(k("pieces"));
    m.gross = o.optional<double>(k("gross"));
    m.net = o.optional<double>(k("net"));
    m.venueCut = o.optional<double>(k("venueCut"));
    m.items = o.optional<QList<MoneyMerchItem>>(k("items"));
    return m;
}

MoneyShowRights MoneyShowRights::decode(const Json::Object &o)
{
    MoneyShowRights r;
    r.edit = o.required<bool>(k("edit"));
    r.countsEdit = o.required<bool>(k("countsEdit"));
    r.reopen = o.required<bool>(k("reopen"));
    return r;
}

MoneyPDF MoneyPDF::decode(const Json::Object &o)
{
    MoneyPDF p;
    p.settlement = o.optional<QString>(k("settlement"));
    p.dealMemo = o.optional<QString>(k("dealMemo"));
    return p;
}

QString MoneyShow::showKey() const
{
    return MoneySelection::showKey(date, artist.id);
}

MoneyShow MoneyShow::decode(const Json::Object &o)
{
    MoneyShow s;
    s.date = o.required<QString>(k("date"));
    s.artist = o.required<MoneyArtist>(k("artist"));
    s.city = o.optional<QString>(k("city"));
    s.place = o.optional<QString>(k("place"));
    s.status = o.optional<QString>(k("status"));
    s.type = o.optional<QString>(k("type"));
    s.currency = o.optional<QString>(k("currency"));
    s.deal = o.optional<MoneyDeal>(k("deal"));
    s.settlement = o.optional<MoneySettlement>(k("settlement"));
    s.counts = o.required<QList<MoneyCount>>(k("counts"));
    s.details = o.optional<MoneyDetails>(k("details"));
    s.box = o.optional<MoneyBox>(k("box"));
    s.source = o.optional<QString>(k("source"));
    s.result = o.optional<MoneyResult>(k("result"));
    s.merch = o.optional<MoneyMerch>(k("merch"));
    s.dealTypes = o.required<QList<MoneyDealType>>(k("dealTypes"));
    s.maxExtras = o.optional<qint64>(k("maxExtras"));
    s.pdf = o.optional<MoneyPDF>(k("pdf"));
    s.rights = o.required<MoneyShowRights>(k("rights"));
    return s;
}
