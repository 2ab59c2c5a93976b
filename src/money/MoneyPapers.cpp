/*
 * Reads the contracts-and-riders matrix from JSON: days hold cells, cells hold documents, and
 * totals per kind stand beside them.
 */
#include "money/MoneyPapers.h"

#include "core/JsonFields.h"

using namespace Qt::StringLiterals;

RB_JSON_DECODE(MoneyPaperDoc, id, name, status, mime, url)

RB_JSON_DECODE(MoneyPaperCell, kind, status, n, docs)

MoneyPaperRow MoneyPaperRow::decode(const Json::Object &o)
{
    MoneyPaperRow r;
    RB_JSON_READ(o, r, date, city, place, type, status, isShow, cells);
    // A missing list leaves the member unset, which stays distinct from a list that came empty.
    if (auto states = o.optional<QList<QString>>(u"contractStates"_s))
        r.contractStates = QStringList(*states);
    return r;
}

RB_JSON_DECODE(MoneyPaperTotal, kind, done, any)

RB_JSON_DECODE(MoneyPapers, rows, shows, totals, kinds, statuses)
