#include "travel/TravelFlightLookup.h"

TravelFlightLookup::Hit TravelFlightLookup::Hit::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    return Hit{text("number"),  text("airline"), text("from"),     text("to"),          text("fromName"),
               text("toName"),  text("depDate"), text("depTime"),  text("arrDate"),     text("arrTime"),
               text("terminal"), text("arrTerminal"), text("aircraft"), text("tail")};
}

TravelFlightLookup TravelFlightLookup::decode(const Json::Object &o)
{
    return TravelFlightLookup{
        o.optional<bool>(QStringLiteral("ok")),
        o.optional<QString>(QStringLiteral("code")),
        o.optional<QString>(QStringLiteral("message")),
        o.optional<Hit>(QStringLiteral("flight")),
        o.optional<QList<Hit>>(QStringLiteral("flights")),
    };
}
