#pragma once

#include "core/Json.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// One note of a day as the service hands it out for editing.
struct NoteData {
    QString id;
    std::optional<QString> title;
    std::optional<QString> body;
    bool restricted = false; // only the chosen audience sees the note
    QStringList audience;
    std::optional<bool> canEdit;

    static NoteData decode(const Json::Object &o);
    bool operator==(const NoteData &) const = default;
};
