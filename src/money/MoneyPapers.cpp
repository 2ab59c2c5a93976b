#include "money/MoneyPapers.h"

using namespace Qt::StringLiterals;

MoneyPaperDoc MoneyPaperDoc::decode(const Json::Object &o)
{
    MoneyPaperDoc d;
    d.id = o.required<QString>(u"id"_s);
    d.name = o.required<QString>(u"name"_s);
    d.status = o.optional<QString>(u"status"_s);
    d.mime = o.optional<QString>(u"mime"_s);
    d.url = o.required<QString>(u"url"_s);
    return d;
}

MoneyPaperCell MoneyPaperCell::decode(const Json::Object &o)
{
    MoneyPaperCell c;
    c.kind = o.required<QString>(u"kind"_s);
    c.status = o.optional<QString>(u"status"_s);
    c.n = o.required<qint64>(u"n"_s);
    c.docs = o.required<QList<MoneyPaperDoc>>(u"docs"_s);
    return c;
}

MoneyPaperRow MoneyPaperRow::decode(const Json::Object &o)
{
    MoneyPaperRow r;
    r.date = o.required<QString>(u"date"_s);
    r.city = o.optional<QString>(u"city"_s);
    r.place = o.optional<QString>(u"place"_s);
    r.type = o.optional<QString>(u"type"_s);
    r.status = o.optional<QString>(u"status"_s);
    r.isShow = o.required<bool>(u"isShow"_s);
    r.cells = o.required<QList<MoneyPaperCell>>(u"cells"_s);
    if (auto states = o.optional<QList<QString>>(u"contractStates"_s))
        r.contractStates = QStringList(*states);
    return r;
}

MoneyPaperTotal MoneyPaperTotal::decode(const Json::Object &o)
{
    MoneyPaperTotal t;
    t.kind = o.required<QString>(u"kind"_s);
    t.done = o.required<qint64>(u"done"_s);
    t.any = o.required<qint64>(u"any"_s);
    return t;
}

MoneyPapers MoneyPapers::decode(const Json::Object &o)
{
    MoneyPapers p;
    p.rows = o.required<QList<MoneyPaperRow>>(u"rows"_s);
    p.shows = o.optional<qint64>(u"shows"_s);
    p.totals = o.required<QList<MoneyPaperTotal>>(u"totals"_s);
    p.kinds = o.required<QList<MoneyKeyLabel>>(u"kinds"_s);
    p.statuses = o.required<QList<MoneyKeyLabel>>(u"statuses"_s);
    return p;
}
