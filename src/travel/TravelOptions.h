#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// A crew member the travel editors offer as passenger or rider.
struct TravelMember {
    QString id;
    std::optional<QString> name, role, group, groupColor;
    std::optional<bool> connected;

    static TravelMember decode(const Json::Object &o);
    bool operator==(const TravelMember &) const = default;
};

// An audience group or tag.
struct TravelGroup {
    QString id, key;
    std::optional<QString> name, initials, color;

    static TravelGroup decode(const Json::Object &o);
    bool operator==(const TravelGroup &) const = default;
};

// One day of the tour, as the ground-trip editor offers it.
struct TravelDay {
    QString date;
    std::optional<QString> type, place, city;

    static TravelDay decode(const Json::Object &o);
    bool operator==(const TravelDay &) const = default;
};

// A key with its label: vehicle types, room types.
struct TravelKeyLabel {
    QString key, label;

    static TravelKeyLabel decode(const Json::Object &o);
    bool operator==(const TravelKeyLabel &) const = default;
};

// A hotel amenity a stay can record.
struct TravelAmenityDef {
    QString id, name;
    std::optional<QString> hint;

    static TravelAmenityDef decode(const Json::Object &o);
    bool operator==(const TravelAmenityDef &) const = default;
};

// The editing options of a tour: rights, members, groups, tags, days, vehicle and room types,
// amenities.
struct TravelOptions {
    std::optional<bool> canTravel, canLodging, admin, flightLookup;
    std::optional<QList<TravelMember>> members;
    std::optional<QList<TravelGroup>> groups, tags;
    std::optional<QList<TravelDay>> days;
    std::optional<QList<TravelKeyLabel>> vehicles, roomTypes;
    std::optional<QList<TravelAmenityDef>> amenities;

    static TravelOptions decode(const Json::Object &o);
};
