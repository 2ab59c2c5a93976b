#include "core/DaySummary.h"

namespace {

// An absent value hashes apart from every present one.
template <class T>
size_t hashOptional(const std::optional<T> &value, size_t seed) noexcept
{
    return value ? qHashMulti(seed, true, *value) : qHash(false, seed);
}

} // namespace

DaySummary DaySummary::decode(const Json::Object &o)
{
    return DaySummary{
        o.required<QString>(QStringLiteral("date")),
        o.optional<QString>(QStringLiteral("type")),
        o.optional<QString>(QStringLiteral("place")),
        o.optional<QString>(QStringLiteral("city")),
        o.optional<JSONValue>(QStringLiteral("hidden")),
        o.optional<QString>(QStringLiteral("status")),
    };
}

size_t qHash(const DaySummary &day, size_t seed) noexcept
{
    seed = qHash(day.date, seed);
    seed = hashOptional(day.type, seed);
    seed = hashOptional(day.place, seed);
    seed = hashOptional(day.city, seed);
    seed = hashOptional(day.hidden, seed);
    return hashOptional(day.status, seed);
}

DaysResponse DaysResponse::decode(const Json::Object &o)
{
    return DaysResponse{
        o.optional<JSONValue>(QStringLiteral("hideOffDays")),
        o.required<QList<DaySummary>>(QStringLiteral("days")),
    };
}
