#pragma once

#include "core/Json.h"
#include "travel/TravelAudience.h"
#include "travel/TravelOptions.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// One amenity of a hotel stay (Wi-Fi, gym, …) with its hours and free information.
struct TravelAmenity {
    QString id;
    std::optional<QString> name, hours, info, from, to;

    static TravelAmenity decode(const Json::Object &o);
    bool operator==(const TravelAmenity &) const = default;

    // The symbol of the amenity's key; "star" for keys the table does not know.
    QString icon() const;
};

// The signed-in user's own room in a stay.
struct TravelMyRoom {
    std::optional<QString> room, roomType;
    std::optional<QStringList> mates;

    static TravelMyRoom decode(const Json::Object &o);
    bool operator==(const TravelMyRoom &) const = default;
};

// One room of a stay's room list with the people in it.
struct TravelRoom {
    std::optional<QString> room, roomType;
    std::optional<QStringList> people;

    static TravelRoom decode(const Json::Object &o);
    bool operator==(const TravelRoom &) const = default;
};

// One hotel stay (the service calls it a lodging).
struct TravelHotel {
    QString id;
    std::optional<QString> name, address, city, phone, confirmation, notes, checkIn, checkOut, checkInTime,
        checkOutTime;
    std::optional<qint64> nights;
    std::optional<double> lat, lng;
    std::optional<QList<TravelAmenity>> amenities;
    std::optional<TravelMyRoom> myRoom;
    std::optional<QList<TravelRoom>> rooms;
    std::optional<qint64> nRooming;
    std::optional<QList<TravelAudience>> audience;
    std::optional<bool> canEdit;

    static TravelHotel decode(const Json::Object &o);
    bool operator==(const TravelHotel &) const = default;

    // Address and city, the present non-empty ones joined by ", "; absent when none is.
    std::optional<QString> fullAddress() const;
};

// The reply the room-list editor reads when it opens.
struct TravelRoomsForm {
    struct Member {
        QString memberId;
        std::optional<QString> name, role, group, groupColor;
        std::optional<bool> selected;
        std::optional<QString> room, roomType;

        static Member decode(const Json::Object &o);
        bool operator==(const Member &) const = default;
    };
    struct Guest {
        std::optional<QString> name, room, roomType;

        static Guest decode(const Json::Object &o);
        bool operator==(const Guest &) const = default;
    };

    std::optional<QString> hotel, checkIn, checkOut;
    std::optional<QList<Member>> members;
    std::optional<QList<Guest>> guests;
    std::optional<QList<TravelKeyLabel>> roomTypes;
    std::optional<qint64> maxGuests;

    static TravelRoomsForm decode(const Json::Object &o);
};

// Address and city joined by ", ", leaving out absent and empty ones (shared by stays and the
// stays of a night).
std::optional<QString> travelFullAddress(const std::optional<QString> &address, const std::optional<QString> &city);
