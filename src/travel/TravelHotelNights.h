#pragma once

#include "core/Json.h"
#include "travel/TravelHotel.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// One stay that covers a night; its id is the stay's id in the travel overview.
struct TravelNightHotel {
    QString id;
    std::optional<QString> name, address, city, checkIn, checkOut, checkInTime, checkOutTime, confirmation;
    std::optional<qint64> nRooming;
    std::optional<TravelMyRoom> myRoom;

    static TravelNightHotel decode(const Json::Object &o);
    bool operator==(const TravelNightHotel &) const = default;

    std::optional<QString> fullAddress() const { return travelFullAddress(address, city); }
};

// One night of the tour: its day, place, state and the stays that cover it.
struct TravelNight {
    QString date;
    std::optional<QString> type, color, city, venue, state;
    std::optional<QStringList> bus;
    std::optional<bool> past;
    std::optional<QList<TravelNightHotel>> hotels;

    static TravelNight decode(const Json::Object &o);
    bool operator==(const TravelNight &) const = default;

    QList<TravelNightHotel> hotelList() const { return hotels.value_or(QList<TravelNightHotel>()); }
    // City and venue joined by " · "; "–" when neither is there.
    QString place() const;
    // The state as sent; without one "missing" for a night without stays, else "hotel".
    QString effectiveState() const;
};

// Where the crew sleeps, night by night, with the counts of the summary.
struct TravelHotelNights {
    std::optional<bool> editor;
    std::optional<qint64> nHotel, nBus, nMissing, nNeed;
    std::optional<QList<TravelNight>> nights;

    bool operator==(const TravelHotelNights &) const = default;

    static TravelHotelNights decode(const Json::Object &o);
};
