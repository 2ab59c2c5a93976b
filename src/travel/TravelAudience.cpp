#include "travel/TravelAudience.h"

TravelAudience TravelAudience::decode(const Json::Object &o)
{
    return TravelAudience{
        o.required<QString>(QStringLiteral("key")),
        o.optional<QString>(QStringLiteral("kind")),
        o.optional<QString>(QStringLiteral("name")),
        o.optional<QString>(QStringLiteral("label")),
        o.optional<QString>(QStringLiteral("color")),
    };
}
