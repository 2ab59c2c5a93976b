#pragma once

#include "core/Json.h"

#include <QtCore/QString>

#include <optional>

// A key with its English label (and a hint): the choices the service offers for a picker.
struct PlanKeyLabel {
    QString key;
    QString label;
    std::optional<QString> hint;

    static PlanKeyLabel decode(const Json::Object &o);
    bool operator==(const PlanKeyLabel &) const = default;
};
