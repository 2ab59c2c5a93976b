#include "money/MoneyTicketReport.h"

using namespace Qt::StringLiterals;

MoneyTicketRow MoneyTicketRow::decode(const Json::Object &o)
{
    MoneyTicketRow r;
    r.date = o.optional<QString>(u"date"_s);
    r.city = o.optional<QString>(u"city"_s);
    r.venue = o.optional<QString>(u"venue"_s);
    r.sold = o.optional<qint64>(u"sold"_s);
    r.comps = o.optional<qint64>(u"comps"_s);
    r.gross = o.optional<QString>(u"gross"_s);
    r.capacity = o.optional<qint64>(u"capacity"_s);
    r.currency = o.optional<QString>(u"currency"_s);
    r.day = o.optional<QString>(u"day"_s);
    r.match = o.optional<QString>(u"match"_s);
    return r;
}

MoneyTicketShow MoneyTicketShow::decode(const Json::Object &o)
{
    MoneyTicketShow s;
    s.date = o.required<QString>(u"date"_s);
    s.city = o.optional<QString>(u"city"_s);
    s.place = o.optional<QString>(u"place"_s);
    return s;
}

MoneyTicketRead MoneyTicketRead::decode(const Json::Object &o)
{
    MoneyTicketRead r;
    r.reportDate = o.optional<QString>(u"reportDate"_s);
    r.rows = o.required<QList<MoneyTicketRow>>(u"rows"_s);
    r.shows = o.required<QList<MoneyTicketShow>>(u"shows"_s);
    return r;
}

MoneyTicketApplied MoneyTicketApplied::decode(const Json::Object &o)
{
    MoneyTicketApplied a;
    a.added = o.required<qint64>(u"added"_s);
    return a;
}
