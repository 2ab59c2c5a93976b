#include "travel/TravelOptions.h"

TravelMember TravelMember::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    return TravelMember{o.required<QString>(QStringLiteral("id")), text("name"), text("role"), text("group"),
                        text("groupColor"), o.optional<bool>(QStringLiteral("connected"))};
}

TravelGroup TravelGroup::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    QString id = o.required<QString>(QStringLiteral("id"));
    QString key = o.required<QString>(QStringLiteral("key"));
    return TravelGroup{std::move(id), std::move(key), text("name"), text("initials"), text("color")};
}

TravelDay TravelDay::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    return TravelDay{o.required<QString>(QStringLiteral("date")), text("type"), text("place"), text("city")};
}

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

TravelOptions TravelOptions::decode(const Json::Object &o)
{
    auto flag = [&o](const char *field) { return o.optional<bool>(QLatin1String(field)); };
    TravelOptions options;
    options.canTravel = flag("canTravel");
    options.canLodging = flag("canLodging");
    options.admin = flag("admin");
    options.flightLookup = flag("flightLookup");
    options.members = o.optional<QList<TravelMember>>(QStringLiteral("members"));
    options.groups = o.optional<QList<TravelGroup>>(QStringLiteral("groups"));
    options.tags = o.optional<QList<TravelGroup>>(QStringLiteral("tags"));
    options.days = o.optional<QList<TravelDay>>(QStringLiteral("days"));
    options.vehicles = o.optional<QList<TravelKeyLabel>>(QStringLiteral("vehicles"));
    options.roomTypes = o.optional<QList<TravelKeyLabel>>(QStringLiteral("roomTypes"));
    options.amenities = o.optional<QList<TravelAmenityDef>>(QStringLiteral("amenities"));
    return options;
}
