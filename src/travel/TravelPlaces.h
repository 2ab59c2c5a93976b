#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The replies of the helpers the travel editors ask while a form is filled: the ground-trip
// prefill, the route preview, and the place search and detail of the hotel editor.

// One place of a day, offered as a one-click start or destination.
struct TravelPlaceOption {
    QString label;
    std::optional<QString> address, kind;

    static TravelPlaceOption decode(const Json::Object &o);
    bool operator==(const TravelPlaceOption &) const = default;
};

// One quick route.
struct TravelRouteSuggestion {
    QString fromLabel;
    std::optional<QString> fromAddress;
    QString toLabel;
    std::optional<QString> toAddress;
    std::optional<bool> toHotel;

    static TravelRouteSuggestion decode(const Json::Object &o);
    bool operator==(const TravelRouteSuggestion &) const = default;
};

// The prefill of a new ground trip for a day and mode.
struct TravelPrefill {
    struct Values {
        std::optional<QString> fromLabel, fromAddress, toLabel, toAddress;
        static Values decode(const Json::Object &o);
    };

    std::optional<Values> values;
    std::optional<QList<TravelPlaceOption>> places;
    std::optional<QList<TravelRouteSuggestion>> routes;

    static TravelPrefill decode(const Json::Object &o);
};

// The route between a start and a destination, or word that it is still being worked out.
struct TravelRoutePreview {
    std::optional<bool> ok, pending;
    std::optional<QString> dist, time;
    std::optional<qint64> minutes;
    std::optional<bool> estimate;
    std::optional<QString> unit, arrive;
    std::optional<qint64> plus;

    static TravelRoutePreview decode(const Json::Object &o);
    bool operator==(const TravelRoutePreview &) const = default;
};

// One hit of the place search, or the detail of one.
struct TravelPlaceHit {
    std::optional<QString> label, sub, name, kind, address, city, cc;
    std::optional<double> lat, lng;
    std::optional<QString> tz, placeId;

    static TravelPlaceHit decode(const Json::Object &o);
    bool operator==(const TravelPlaceHit &) const = default;
};

struct TravelPlaceSearchResponse {
    std::optional<QList<TravelPlaceHit>> results;
    static TravelPlaceSearchResponse decode(const Json::Object &o);
};

struct TravelPlaceDetailResponse {
    std::optional<TravelPlaceHit> result;
    static TravelPlaceDetailResponse decode(const Json::Object &o);
};
