#include "core/AudienceOption.h"

AudienceOption AudienceOption::decode(const Json::Object &o)
{
    return AudienceOption{
        o.required<QString>(QStringLiteral("id")),
        o.required<QString>(QStringLiteral("key")),
        o.required<QString>(QStringLiteral("name")),
        o.optional<QString>(QStringLiteral("color")),
    };
}

size_t qHash(const AudienceOption &v, size_t seed) noexcept
{
    seed = qHashMulti(seed, v.id, v.key, v.name);
    // An absent colour hashes apart from every present one, the empty text included.
    return v.color ? qHashMulti(seed, true, *v.color) : qHash(false, seed);
}
