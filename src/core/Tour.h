#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One tour of the signed-in user; identified by its id.
struct Tour {
    QString id;
    QString name;
    std::optional<QString> artist;
    QString startDate; // first day, "yyyy-MM-dd"
    QString endDate;   // last day (inclusive)

    static Tour decode(const Json::Object &o);
    bool operator==(const Tour &) const = default;
};

size_t qHash(const Tour &tour, size_t seed = 0) noexcept;

// The answer of the tour list, in the service's order.
struct ToursResponse {
    QList<Tour> tours;

    static ToursResponse decode(const Json::Object &o);
};
