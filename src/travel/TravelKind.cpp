#include "travel/TravelKind.h"

#include "core/L10n.h"
#include "core/Names.h"

const QList<TravelKind> &TravelKind::allCases()
{
    static const QList<TravelKind> cases{all, flights, trains, drives, transfers, hotels};
    return cases;
}

QString TravelKind::rawValue() const
{
    static constexpr const char *words[]{"all", "flights", "trains", "drives", "transfers", "hotels"};
    return Names::word(words, m_value);
}

QString TravelKind::emptyTitle() const
{
    static constexpr const char *titles[]{"No travel or hotels yet.", "No flights yet.",    "No trains yet.",
                                          "No drives yet.",           "No transfers yet.", "No hotels yet."};
    return L10n::t(Names::of(titles, m_value));
}

QString TravelKind::selectHint() const
{
    static constexpr const char *hints[]{"Select a flight, transfer or hotel", "Select a flight", "Select a train",
                                         "Select a drive", "Select a transfer", "Select a night"};
    return L10n::t(Names::of(hints, m_value));
}
