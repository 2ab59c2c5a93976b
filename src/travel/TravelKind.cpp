/*
 * Turns a travel kind into its raw string and its translated texts, and a raw string back into a
 * kind by searching the list of cases.
 */
#include "travel/TravelKind.h"

#include "core/L10n.h"

const QList<TravelKind> &TravelKind::allCases()
{
    static const QList<TravelKind> cases{all, flights, trains, drives, transfers, hotels};
    return cases;
}

// Inverts rawValue() by comparing against each listed case, so a kind left out of allCases() would
// not be found. The match is exact: "flights" gives the kind, "Flights" gives nothing.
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
    // Without a default branch a compiler can warn when a new kind has no string here; the empty
    // string below is reached just for a value outside the enumeration.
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

QString TravelKind::emptyTitle() const
{
    switch (m_value) {
    case all:
        return L10n::t("No travel or hotels yet.");
    case flights:
        return L10n::t("No flights yet.");
    case trains:
        return L10n::t("No trains yet.");
    case drives:
        return L10n::t("No drives yet.");
    case transfers:
        return L10n::t("No transfers yet.");
    case hotels:
        return L10n::t("No hotels yet.");
    }
    return QString();
}

QString TravelKind::selectHint() const
{
    switch (m_value) {
    case all:
        return L10n::t("Select a flight, transfer or hotel");
    case flights:
        return L10n::t("Select a flight");
    case trains:
        return L10n::t("Select a train");
    case drives:
        return L10n::t("Select a drive");
    case transfers:
        return L10n::t("Select a transfer");
    case hotels:
        return L10n::t("Select a night");
    }
    return QString();
}
