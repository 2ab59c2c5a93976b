/*
 * Ties each area to one lower-case word and hashes an area by that word, so equal areas hash
 * alike.
 */
#include "core/AppArea.h"

#include "core/Names.h"

const QList<AppArea> &AppArea::allCases()
{
    static const QList<AppArea> cases{inbox, company};
    return cases;
}

QString AppArea::rawValue() const
{
    static constexpr const char *words[]{"inbox", "company"};
    return Names::word(words, m_value);
}

size_t qHash(AppArea area, size_t seed) noexcept
{
    return qHash(area.rawValue(), seed);
}
