#pragma once

#include "design/RBTone.h"

#include <QtCore/QString>

#include <optional>

// One figure of a figure grid: title, formatted value, optional caption and tone. Titles are
// distinct within one grid.
struct FinStat {
    QString title;
    QString value;
    std::optional<QString> caption;
    std::optional<RBTone> tone;

    bool operator==(const FinStat &) const = default;
};
