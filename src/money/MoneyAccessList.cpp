#include "money/MoneyAccessList.h"

using namespace Qt::StringLiterals;

MoneyAccessRow MoneyAccessRow::decode(const Json::Object &o)
{
    MoneyAccessRow r;
    r.memberId = o.required<QString>(u"memberId"_s);
    r.name = o.optional<QString>(u"name"_s);
    r.group = o.optional<QString>(u"group"_s);
    r.admin = o.required<bool>(u"admin"_s);
    r.hasRow = o.required<bool>(u"hasRow"_s);
    r.canEdit = o.required<bool>(u"canEdit"_s);
    r.artistIds = QStringList(o.required<QList<QString>>(u"artistIds"_s));
    return r;
}

MoneyAccessList MoneyAccessList::decode(const Json::Object &o)
{
    MoneyAccessList l;
    l.rows = o.required<QList<MoneyAccessRow>>(u"rows"_s);
    l.artists = o.required<QList<MoneyArtist>>(u"artists"_s);
    return l;
}
