#include "core/PlaceResult.h"

namespace {

template <class T>
size_t hashOptional(const std::optional<T> &value, size_t seed) noexcept
{
    return value ? qHashMulti(seed, true, *value) : qHash(false, seed);
}

} // namespace

QString PlaceResult::id() const
{
    QStringList parts;
    for (const std::optional<QString> &part :
         {label, sub, address, lat ? lat->text() : std::nullopt, lng ? lng->text() : std::nullopt}) {
        if (part)
            parts.append(*part);
    }
    return parts.join(QLatin1Char('|'));
}

PlaceResult PlaceResult::decode(const Json::Object &o)
{
    return PlaceResult{
        o.optional<QString>(QStringLiteral("label")),
        o.optional<QString>(QStringLiteral("sub")),
        o.optional<QString>(QStringLiteral("name")),
        o.optional<QString>(QStringLiteral("kind")),
        o.optional<QString>(QStringLiteral("address")),
        o.optional<QString>(QStringLiteral("city")),
        o.optional<QString>(QStringLiteral("cc")),
        o.optional<JSONValue>(QStringLiteral("lat")),
        o.optional<JSONValue>(QStringLiteral("lng")),
        o.optional<QString>(QStringLiteral("tz")),
    };
}

size_t qHash(const PlaceResult &v, size_t seed) noexcept
{
    for (const auto *text : {&v.label, &v.sub, &v.name, &v.kind, &v.address, &v.city, &v.cc})
        seed = hashOptional(*text, seed);
    seed = hashOptional(v.lat, seed);
    seed = hashOptional(v.lng, seed);
    return hashOptional(v.tz, seed);
}

PlaceSearchResponse PlaceSearchResponse::decode(const Json::Object &o)
{
    return PlaceSearchResponse{o.required<QList<PlaceResult>>(QStringLiteral("results"))};
}
