#pragma once

#include "core/Json.h"
#include "travel/TravelFlight.h"
#include "travel/TravelHotel.h"
#include "travel/TravelTransfer.h"

#include <QtCore/QList>

#include <optional>

// The travel of one tour in one answer: the viewer's rights, flights, ground trips and hotel
// stays. One malformed element anywhere fails the whole answer.
struct TravelOverview {
    std::optional<bool> canTravel, canLodging, admin, flightLookup;
    std::optional<QList<TravelFlight>> flights;
    std::optional<QList<TravelTransfer>> transfers;
    std::optional<QList<TravelHotel>> lodgings;

    bool operator==(const TravelOverview &) const = default;

    static TravelOverview decode(const Json::Object &o);
};

// The reply of a flight, ground-trip or hotel save.
struct TravelSaved {
    std::optional<QString> id;

    static TravelSaved decode(const Json::Object &o);

    // The row chosen after a save, as `prefix` and the record's id: the one the reply names,
    // else the one edited (`edited`; none for a new one). A reply that does not decode still
    // follows a write that happened.
    static std::optional<QString> selection(const QByteArray &reply, const QString &prefix,
                                            const std::optional<QString> &edited);
};
