#include "core/AudienceOption.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(AudienceOption, id, key, name, color)

size_t qHash(const AudienceOption &v, size_t seed) noexcept
{
    seed = qHashMulti(seed, v.id, v.key, v.name);
    // An absent colour hashes apart from every present one, the empty text included.
    return v.color ? qHashMulti(seed, true, *v.color) : qHash(false, seed);
}
