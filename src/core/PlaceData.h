#pragma once

#include "core/Json.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The place and type of one day as the service hands them out for editing.
struct PlaceData {
    std::optional<QString> type;
    std::optional<QString> venue;
    std::optional<QString> city;
    std::optional<QString> address;
    std::optional<QString> tz;
    std::optional<QStringList> dayTypes;

    static PlaceData decode(const Json::Object &o);
    bool operator==(const PlaceData &) const = default;
};
