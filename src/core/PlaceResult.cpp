/*
 * Decodes place hits and gives each a text id and a hash over the same fields that equality
 * compares.
 */
#include "core/PlaceResult.h"

#include "core/JsonFields.h"

namespace {

template <class T>
size_t hashOptional(const std::optional<T> &value, size_t seed) noexcept
{
    // Hashing the flag too makes an absent value differ from a present empty one.
    return value ? qHashMulti(seed, true, *value) : qHash(false, seed);
}

} // namespace

QString PlaceResult::id() const
{
    QStringList parts;
    for (const std::optional<QString> &part :
         {label, sub, address, lat ? lat->text() : std::nullopt, lng ? lng->text() : std::nullopt}) {
        // Absent parts leave no gap: label "Arena" and address "Main St 1" alone give "Arena|Main
        // St 1".
        if (part)
            parts.append(*part);
    }
    return parts.join(QLatin1Char('|'));
}

RB_JSON_DECODE(PlaceResult, label, sub, name, kind, address, city, cc, lat, lng, tz)

size_t qHash(const PlaceResult &v, size_t seed) noexcept
{
    for (const auto *text : {&v.label, &v.sub, &v.name, &v.kind, &v.address, &v.city, &v.cc})
        seed = hashOptional(*text, seed);
    seed = hashOptional(v.lat, seed);
    seed = hashOptional(v.lng, seed);
    return hashOptional(v.tz, seed);
}

RB_JSON_DECODE(PlaceSearchResponse, results)
