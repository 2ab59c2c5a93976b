#pragma once

#include "core/Json.h"

#include <QtCore/QString>

#include <optional>

// One audience group or tag of a tour. An item limited to it stores its `key` (never its
// `id`) in the item's audience list.
struct AudienceOption {
    QString id;
    QString key;
    QString name;                 // shown as sent, not translated
    std::optional<QString> color; // as sent; not drawn by the pickers

    static AudienceOption decode(const Json::Object &o);
    bool operator==(const AudienceOption &) const = default;
};

size_t qHash(const AudienceOption &value, size_t seed = 0) noexcept;
