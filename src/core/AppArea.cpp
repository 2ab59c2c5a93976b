/*
 * Converts the areas to fixed texts and back, with rawValue() as the single source for lookup and
 * hash.
 */
#include "core/AppArea.h"

const QList<AppArea> &AppArea::allCases()
{
    // An area missing from this list would never be found by fromRawValue().
    static const QList<AppArea> cases{inbox, company};
    return cases;
}

std::optional<AppArea> AppArea::fromRawValue(const QString &rawValue)
{
    for (const AppArea area : allCases()) {
        if (area.rawValue() == rawValue)
            return area;
    }
    return std::nullopt;
}

QString AppArea::rawValue() const
{
    switch (m_value) {
    case inbox:
        return QStringLiteral("inbox");
    case company:
        return QStringLiteral("company");
    }
    return QString();
}

size_t qHash(AppArea area, size_t seed) noexcept
{
    return qHash(area.rawValue(), seed);
}
