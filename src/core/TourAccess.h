#pragma once

#include "core/Json.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

// The signed-in user's rights in one tour.
struct TourAccess {
    QString perm; // the permission level as the service names it; kept, never interpreted
    bool admin = false;
    bool pdf = false;
    bool edit = false; // every area counts as granted
    // The right per area name ("schedule", "travel", "lodging", "notes", "contacts",
    // "documents", "advancing", "merch", "money"), sent under "can". Names are matched
    // exactly; a missing name is not granted. A null right is dropped, so it is not granted.
    QMap<QString, bool> areas;
    std::optional<QString> memberId;

    static TourAccess decode(const Json::Object &o);
    bool operator==(const TourAccess &) const = default;
};
