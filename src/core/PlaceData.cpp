#include "core/PlaceData.h"

PlaceData PlaceData::decode(const Json::Object &o)
{
    return PlaceData{
        o.optional<QString>(QStringLiteral("type")),
        o.optional<QString>(QStringLiteral("venue")),
        o.optional<QString>(QStringLiteral("city")),
        o.optional<QString>(QStringLiteral("address")),
        o.optional<QString>(QStringLiteral("tz")),
        o.optional<QList<QString>>(QStringLiteral("dayTypes")),
    };
}
