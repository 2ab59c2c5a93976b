#include "core/Tour.h"

#include "core/JsonFields.h"

namespace {

// An absent text hashes apart from every present one, the empty text included.
size_t hashOptional(const std::optional<QString> &value, size_t seed) noexcept
{
    return value ? qHashMulti(seed, true, *value) : qHash(false, seed);
}

} // namespace

RB_JSON_DECODE(Tour, id, name, artist, startDate, endDate)

size_t qHash(const Tour &tour, size_t seed) noexcept
{
    seed = qHashMulti(seed, tour.id, tour.name);
    seed = hashOptional(tour.artist, seed);
    return qHashMulti(seed, tour.startDate, tour.endDate);
}

RB_JSON_DECODE(ToursResponse, tours)
