/*
 * Decodes the access rows by field name; a row's artist ids are read apart, as a required list.
 */
#include "money/MoneyAccessList.h"

#include "core/JsonFields.h"

using namespace Qt::StringLiterals;

MoneyAccessRow MoneyAccessRow::decode(const Json::Object &o)
{
    MoneyAccessRow r;
    RB_JSON_READ(o, r, memberId, name, group, admin, hasRow, canEdit);
    r.artistIds = QStringList(o.required<QList<QString>>(u"artistIds"_s));
    return r;
}

RB_JSON_DECODE(MoneyAccessList, rows, artists)
