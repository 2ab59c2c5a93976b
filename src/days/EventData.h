#pragma once

#include "core/Json.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// One schedule item as the service hands it out for editing.
struct EventData {
    QString id;
    std::optional<QString> day;
    QString name;
    std::optional<QString> note;
    std::optional<QString> start;
    std::optional<QString> end;
    bool tbc = false;
    std::optional<QString> dayPart; // "", "same" or "next"
    bool changed = false;           // marked as changed at short notice
    QStringList audience;           // audience keys; empty: everyone
    std::optional<bool> canEdit;

    static EventData decode(const Json::Object &o);
    bool operator==(const EventData &) const = default;
};
