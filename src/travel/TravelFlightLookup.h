#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The reply of the flight search by number and day.
struct TravelFlightLookup {
    // One scheduled leg the search found.
    struct Hit {
        std::optional<QString> number, airline, from, to, fromName, toName, depDate, depTime, arrDate, arrTime,
            terminal, arrTerminal, aircraft, tail;

        static Hit decode(const Json::Object &o);
        bool operator==(const Hit &) const = default;
    };

    std::optional<bool> ok;
    std::optional<QString> code, message;
    std::optional<Hit> flight;
    std::optional<QList<Hit>> flights;

    static TravelFlightLookup decode(const Json::Object &o);
};
