#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// A saved schedule of a tour that the schedule tools copy onto days.
struct ScheduleTemplate {
    struct Item {
        QString name;
        std::optional<QString> start; // as the service stores it
        std::optional<QString> end;

        static Item decode(const Json::Object &o);
        bool operator==(const Item &) const = default;
    };

    QString id;
    QString name;
    std::optional<int> nItems;
    std::optional<bool> mayManage; // only a template the user may manage can be deleted
    std::optional<QList<Item>> items;

    // The number of items: nItems, else the length of items, else 0.
    int count() const;

    static ScheduleTemplate decode(const Json::Object &o);
    bool operator==(const ScheduleTemplate &) const = default;
};

size_t qHash(const ScheduleTemplate::Item &value, size_t seed = 0) noexcept;
size_t qHash(const ScheduleTemplate &value, size_t seed = 0) noexcept;
