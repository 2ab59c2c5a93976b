#include "travel/TravelKind.h"

const QList<TravelKind> &TravelKind::allCases()
{
    static const QList<TravelKind> cases{all, flights, trains, drives, transfers, hotels};
    return cases;
}

std::optional<TravelKind> TravelKind::fromRawValue(const QString &rawValue)
{
    for (const TravelKind kind : allCases()) {
        if (kind.rawValue() == rawValue)
            return kind;
    }
    return std::nullopt;
}

QString TravelKind::rawValue() const
{
    switch (m_value) {
    case all:
        return QStringLiteral("all");
    case flights:
        return QStringLiteral("flights");
    case trains:
        return QStringLiteral("trains");
    case drives:
        return QStringLiteral("drives");
    case transfers:
        return QStringLiteral("transfers");
    case hotels:
        return QStringLiteral("hotels");
    }
    return QString();
}
