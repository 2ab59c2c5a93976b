/*
 * Decodes the choices that the travel editors offer from JSON objects. Records either list their
 * fields for RB_JSON_DECODE or read them by hand with required and optional.
 */
#include "travel/TravelOptions.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(TravelMember, id, name, role, group, groupColor, connected)

TravelGroup TravelGroup::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    QString id = o.required<QString>(QStringLiteral("id"));
    QString key = o.required<QString>(QStringLiteral("key"));
    // Aggregate initialisation goes by position, so the values must keep the order in which
    // TravelGroup declares its members; two swapped texts would still compile and land in the
    // wrong fields.
    return TravelGroup{std::move(id), std::move(key), text("name"), text("initials"), text("color")};
}

RB_JSON_DECODE(TravelDay, date, type, place, city)

TravelKeyLabel TravelKeyLabel::decode(const Json::Object &o)
{
    QString key = o.required<QString>(QStringLiteral("key"));
    return TravelKeyLabel{std::move(key), o.required<QString>(QStringLiteral("label"))};
}

TravelAmenityDef TravelAmenityDef::decode(const Json::Object &o)
{
    QString id = o.required<QString>(QStringLiteral("id"));
    QString name = o.required<QString>(QStringLiteral("name"));
    return TravelAmenityDef{std::move(id), std::move(name), o.optional<QString>(QStringLiteral("hint"))};
}

RB_JSON_DECODE(TravelOptions, canTravel, canLodging, admin, flightLookup, members, groups, tags, days, vehicles,
               roomTypes, amenities)
