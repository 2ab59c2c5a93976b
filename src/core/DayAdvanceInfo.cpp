#include "core/DayAdvanceInfo.h"

DayAdvanceInfo DayAdvanceInfo::decode(const Json::Object &o)
{
    return DayAdvanceInfo{
        o.required<QString>(QStringLiteral("status")),
        o.required<qint64>(QStringLiteral("done")),
        o.required<qint64>(QStringLiteral("total")),
    };
}
