#include "core/Tour.h"

namespace {

// An absent text hashes apart from every present one, the empty text included.
size_t hashOptional(const std::optional<QString> &value, size_t seed) noexcept
{
    return value ? qHashMulti(seed, true, *value) : qHash(false, seed);
}

} // namespace

Tour Tour::decode(const Json::Object &o)
{
    return Tour{
        o.required<QString>(QStringLiteral("id")),
        o.required<QString>(QStringLiteral("name")),
        o.optional<QString>(QStringLiteral("artist")),
        o.required<QString>(QStringLiteral("startDate")),
        o.required<QString>(QStringLiteral("endDate")),
    };
}

size_t qHash(const Tour &tour, size_t seed) noexcept
{
    seed = qHashMulti(seed, tour.id, tour.name);
    seed = hashOptional(tour.artist, seed);
    return qHashMulti(seed, tour.startDate, tour.endDate);
}

ToursResponse ToursResponse::decode(const Json::Object &o)
{
    return ToursResponse{o.required<QList<Tour>>(QStringLiteral("tours"))};
}
