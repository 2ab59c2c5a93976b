#pragma once

#include "core/Json.h"

#include <QtCore/QString>

#include <optional>

// One entry of the audience of a ground trip or hotel stay: a group, a tag or a single member
// (keys that start with "member:").
struct TravelAudience {
    QString key;
    std::optional<QString> kind, name, label, color;

    static TravelAudience decode(const Json::Object &o);
    bool operator==(const TravelAudience &) const = default;
};
