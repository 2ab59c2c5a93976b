#include "plan/PlanPage.h"

const QList<PlanPage> &PlanPage::allCases()
{
    static const QList<PlanPage> cases{routing, tour, tourbook, bunks, gear, imports, ai, designer};
    return cases;
}

std::optional<PlanPage> PlanPage::fromRawValue(const QString &rawValue)
{
    for (const PlanPage page : allCases()) {
        if (page.rawValue() == rawValue)
            return page;
    }
    return std::nullopt;
}

QString PlanPage::rawValue() const
{
    switch (m_value) {
    case routing:
        return QStringLiteral("routing");
    case tour:
        return QStringLiteral("tour");
    case tourbook:
        return QStringLiteral("tourbook");
    case bunks:
        return QStringLiteral("bunks");
    case gear:
        return QStringLiteral("gear");
    case imports:
        return QStringLiteral("imports");
    case ai:
        return QStringLiteral("ai");
    case designer:
        return QStringLiteral("designer");
    }
    return QString();
}
