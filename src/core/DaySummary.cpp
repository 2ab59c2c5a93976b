/*
 * Decodes a tour's day list and hashes its days field by field.
 */
#include "core/DaySummary.h"

#include "core/JsonFields.h"

namespace {

// An absent value hashes apart from every present one.
template <class T>
size_t hashOptional(const std::optional<T> &value, size_t seed) noexcept
{
    return value ? qHashMulti(seed, true, *value) : qHash(false, seed);
}

} // namespace

RB_JSON_DECODE(DaySummary, date, type, place, city, hidden, status)

size_t qHash(const DaySummary &day, size_t seed) noexcept
{
    // Takes in the same six fields as the defaulted ==, each result seeding the next, so equal
    // days hash alike.
    seed = qHash(day.date, seed);
    seed = hashOptional(day.type, seed);
    seed = hashOptional(day.place, seed);
    seed = hashOptional(day.city, seed);
    seed = hashOptional(day.hidden, seed);
    return hashOptional(day.status, seed);
}

RB_JSON_DECODE(DaysResponse, hideOffDays, days)
