/*
 * Decodes schedule templates and their items, counts the items, and hashes both types over the
 * fields that equality compares.
 */
#include "core/ScheduleTemplate.h"

#include "core/JsonFields.h"

namespace {

// Absent values hash apart from every present one.
template <class T>
size_t hashOptional(const std::optional<T> &value, size_t seed) noexcept
{
    return value ? qHashMulti(seed, true, *value) : qHash(false, seed);
}

} // namespace

RB_JSON_DECODE(ScheduleTemplate::Item, name, start, end)

RB_JSON_DECODE(ScheduleTemplate, id, name, nItems, mayManage, items)

int ScheduleTemplate::count() const
{
    // The stated number wins over the list: nItems 5 with two items present gives 5.
    if (nItems)
        return *nItems;
    return items ? int(items->size()) : 0;
}

size_t qHash(const ScheduleTemplate::Item &v, size_t seed) noexcept
{
    seed = qHash(v.name, seed);
    seed = hashOptional(v.start, seed);
    return hashOptional(v.end, seed);
}

size_t qHash(const ScheduleTemplate &v, size_t seed) noexcept
{
    seed = qHashMulti(seed, v.id, v.name);
    seed = hashOptional(v.nItems, seed);
    seed = hashOptional(v.mayManage, seed);
    if (!v.items)
        return qHash(false, seed);
    // Marks the list as present; otherwise an empty list would add nothing to the hash.
    seed = qHash(true, seed);
    // Each item's hash seeds the next, so the order of items counts, as it does in equality.
    for (const ScheduleTemplate::Item &item : *v.items)
        seed = qHash(item, seed);
    return seed;
}
