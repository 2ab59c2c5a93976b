/*
 * Holds a single slot for the travel overview decoded ahead of its first use; prepare() and take()
 * both name the cache file through fileOf(), so a copy prepared for a tour is looked up under the
 * same file.
 */
#include "travel/TravelKeptOverview.h"

#include "core/Cache.h"
#include "core/KeptAhead.h"

namespace {

// Lives for the whole run.
KeptAhead<TravelOverview> &ahead()
{
    static auto *copy = new KeptAhead<TravelOverview>;
    return *copy;
}

QString fileOf(const QString &tour)
{
    return Cache::file(QStringLiteral("travel-") + tour);
}

} // namespace

namespace TravelKeptOverview {

void prepare()
{
    if (const QString tour = keptSessionTour(); !tour.isEmpty())
        prepare(tour);
}

void prepare(const QString &tour)
{
    ahead().prepare(tour, fileOf(tour));
}

std::optional<TravelOverview> take(const QString &tour)
{
    return ahead().take(tour, fileOf(tour));
}

void drop()
{
    ahead().drop();
}

bool isPrepared()
{
    return ahead().isPrepared();
}

} // namespace TravelKeptOverview
