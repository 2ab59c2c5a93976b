#include "travel/TravelPlaces.h"

TravelPlaceOption TravelPlaceOption::decode(const Json::Object &o)
{
    QString label = o.required<QString>(QStringLiteral("label"));
    return TravelPlaceOption{std::move(label), o.optional<QString>(QStringLiteral("address")),
                             o.optional<QString>(QStringLiteral("kind"))};
}

TravelRouteSuggestion TravelRouteSuggestion::decode(const Json::Object &o)
{
    TravelRouteSuggestion r;
    r.fromLabel = o.required<QString>(QStringLiteral("fromLabel"));
    r.fromAddress = o.optional<QString>(QStringLiteral("fromAddress"));
    r.toLabel = o.required<QString>(QStringLiteral("toLabel"));
    r.toAddress = o.optional<QString>(QStringLiteral("toAddress"));
    r.toHotel = o.optional<bool>(QStringLiteral("toHotel"));
    return r;
}

TravelPrefill::Values TravelPrefill::Values::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    return Values{text("fromLabel"), text("fromAddress"), text("toLabel"), text("toAddress")};
}

TravelPrefill TravelPrefill::decode(const Json::Object &o)
{
    return TravelPrefill{
        o.optional<Values>(QStringLiteral("values")),
        o.optional<QList<TravelPlaceOption>>(QStringLiteral("places")),
        o.optional<QList<TravelRouteSuggestion>>(QStringLiteral("routes")),
    };
}

TravelRoutePreview TravelRoutePreview::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    TravelRoutePreview p;
    p.ok = o.optional<bool>(QStringLiteral("ok"));
    p.pending = o.optional<bool>(QStringLiteral("pending"));
    p.dist = text("dist");
    p.time = text("time");
    p.minutes = o.optional<qint64>(QStringLiteral("minutes"));
    p.estimate = o.optional<bool>(QStringLiteral("estimate"));
    p.unit = text("unit");
    p.arrive = text("arrive");
    p.plus = o.optional<qint64>(QStringLiteral("plus"));
    return p;
}

TravelPlaceHit TravelPlaceHit::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    TravelPlaceHit h;
    h.label = text("label");
    h.sub = text("sub");
    h.name = text("name");
    h.kind = text("kind");
    h.address = text("address");
    h.city = text("city");
    h.cc = text("cc");
    h.lat = o.optional<double>(QStringLiteral("lat"));
    h.lng = o.optional<double>(QStringLiteral("lng"));
    h.tz = text("tz");
    h.placeId = text("placeId");
    return h;
}

TravelPlaceSearchResponse TravelPlaceSearchResponse::decode(const Json::Object &o)
{
    return TravelPlaceSearchResponse{o.optional<QList<TravelPlaceHit>>(QStringLiteral("results"))};
}

TravelPlaceDetailResponse TravelPlaceDetailResponse::decode(const Json::Object &o)
{
    return TravelPlaceDetailResponse{o.optional<TravelPlaceHit>(QStringLiteral("result"))};
}
