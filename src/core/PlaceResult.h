#pragma once

#include "core/JSONValue.h"
#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One hit of the place search.
struct PlaceResult {
    std::optional<QString> label;
    std::optional<QString> sub;
    std::optional<QString> name;
    std::optional<QString> kind; // "city" marks a city rather than a venue
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> cc;
    std::optional<JSONValue> lat; // number or text
    std::optional<JSONValue> lng;
    std::optional<QString> tz;

    // The present values of label, sub, address and the texts of lat and lng, joined by "|".
    QString id() const;

    static PlaceResult decode(const Json::Object &o);
    bool operator==(const PlaceResult &) const = default;
};

size_t qHash(const PlaceResult &value, size_t seed = 0) noexcept;

// The answer of the place search.
struct PlaceSearchResponse {
    QList<PlaceResult> results;

    static PlaceSearchResponse decode(const Json::Object &o);
};
