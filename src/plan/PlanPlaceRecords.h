#pragma once

#include "core/JSONValue.h"
#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The hits of the place search, as the routing page's place sheet lists them. Every field of a
// hit may be missing; the coordinates come as numbers or as texts.
struct PlanPlaceHit {
    std::optional<QString> label;
    std::optional<QString> sub;
    std::optional<QString> name;
    std::optional<QString> kind; // "city" for a city rather than a venue
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> cc;
    std::optional<JSONValue> lat;
    std::optional<JSONValue> lng;
    std::optional<QString> tz;

    // Label, second line, address and the coordinates as shown, those present joined by "|";
    // empty for a hit with none of them (such hits count as one item in a list).
    QString id() const;

    static PlanPlaceHit decode(const Json::Object &o);
    bool operator==(const PlanPlaceHit &) const = default;
};

struct PlanPlaceHits {
    QList<PlanPlaceHit> results;

    static PlanPlaceHits decode(const Json::Object &o);
};
