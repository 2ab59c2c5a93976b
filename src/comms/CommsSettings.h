#pragma once

#include "core/Json.h"

#include <optional>

// The user's notification preferences on the service, with the private calendar links.
struct CommsSettings {
    bool changes = false;
    bool reminders = false;
    std::optional<bool> hasPush;
    QString calendarUrl;
    QString calendarWebcal;
    static CommsSettings decode(const Json::Object &o);
    bool operator==(const CommsSettings &) const = default;
};
