#include "plan/PlanPlaceRecords.h"

#include <QtCore/QStringList>

QString PlanPlaceHit::id() const
{
    QStringList parts;
    for (const std::optional<QString> &text : {label, sub, address})
        if (text)
            parts << *text;
    for (const std::optional<JSONValue> &coordinate : {lat, lng})
        if (coordinate)
            if (const std::optional<QString> shown = coordinate->text())
                parts << *shown;
    return parts.join(QLatin1Char('|'));
}

PlanPlaceHit PlanPlaceHit::decode(const Json::Object &o)
{
    PlanPlaceHit h;
    h.label = o.optional<QString>(QStringLiteral("label"));
    h.sub = o.optional<QString>(QStringLiteral("sub"));
    h.name = o.optional<QString>(QStringLiteral("name"));
    h.kind = o.optional<QString>(QStringLiteral("kind"));
    h.address = o.optional<QString>(QStringLiteral("address"));
    h.city = o.optional<QString>(QStringLiteral("city"));
    h.cc = o.optional<QString>(QStringLiteral("cc"));
    h.lat = o.optional<JSONValue>(QStringLiteral("lat"));
    h.lng = o.optional<JSONValue>(QStringLiteral("lng"));
    h.tz = o.optional<QString>(QStringLiteral("tz"));
    return h;
}

PlanPlaceHits PlanPlaceHits::decode(const Json::Object &o)
{
    return PlanPlaceHits{o.required<QList<PlanPlaceHit>>(QStringLiteral("results"))};
}
