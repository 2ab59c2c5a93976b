#include "travel/TravelOverview.h"

TravelOverview TravelOverview::decode(const Json::Object &o)
{
    auto flag = [&o](const char *field) { return o.optional<bool>(QLatin1String(field)); };
    TravelOverview overview;
    overview.canTravel = flag("canTravel");
    overview.canLodging = flag("canLodging");
    overview.admin = flag("admin");
    overview.flightLookup = flag("flightLookup");
    overview.flights = o.optional<QList<TravelFlight>>(QStringLiteral("flights"));
    overview.transfers = o.optional<QList<TravelTransfer>>(QStringLiteral("transfers"));
    overview.lodgings = o.optional<QList<TravelHotel>>(QStringLiteral("lodgings"));
    return overview;
}

TravelSaved TravelSaved::decode(const Json::Object &o)
{
    return TravelSaved{o.optional<QString>(QStringLiteral("id"))};
}
