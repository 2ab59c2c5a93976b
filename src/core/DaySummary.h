#pragma once

#include "core/JSONValue.h"
#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One day of a tour's day list; identified by its date.
struct DaySummary {
    QString date; // "yyyy-MM-dd"
    std::optional<QString> type; // free text; screens look for words such as "show" or "travel"
    std::optional<QString> place;
    std::optional<QString> city;
    std::optional<JSONValue> hidden; // flag: an off day the day list may leave out
    std::optional<QString> status;   // e.g. "cancelled"

    const QString &id() const { return date; }

    static DaySummary decode(const Json::Object &o);
    bool operator==(const DaySummary &) const = default;
};

size_t qHash(const DaySummary &day, size_t seed = 0) noexcept;

// The answer of a tour's day list, in the service's order.
struct DaysResponse {
    std::optional<JSONValue> hideOffDays; // the tour's setting; absent is left to the reader
    QList<DaySummary> days;

    static DaysResponse decode(const Json::Object &o);
};
