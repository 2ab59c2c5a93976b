#include "days/EventData.h"

EventData EventData::decode(const Json::Object &o)
{
    return EventData{
        o.required<QString>(QStringLiteral("id")),
        o.optional<QString>(QStringLiteral("day")),
        o.required<QString>(QStringLiteral("name")),
        o.optional<QString>(QStringLiteral("note")),
        o.optional<QString>(QStringLiteral("start")),
        o.optional<QString>(QStringLiteral("end")),
        o.required<bool>(QStringLiteral("tbc")),
        o.optional<QString>(QStringLiteral("dayPart")),
        o.required<bool>(QStringLiteral("changed")),
        o.required<QList<QString>>(QStringLiteral("audience")),
        o.optional<bool>(QStringLiteral("canEdit")),
    };
}
