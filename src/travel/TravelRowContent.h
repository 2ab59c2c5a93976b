#pragma once

#include "design/RBTone.h"
#include "travel/TravelFlight.h"
#include "travel/TravelHotel.h"
#include "travel/TravelHotelNights.h"
#include "travel/TravelTransfer.h"

#include <QtCore/QString>

#include <optional>

// What one row of the travel list or of the nights list shows, worked out from its record
// without widgets: the symbol, title, status pill, "when" line (highlighted while `whenDay`
// is today) and sub line.
struct TravelRowContent {
    struct Pill {
        QString text;
        RBTone tone;
        bool operator==(const Pill &) const = default;
    };

    QString icon;
    std::optional<RBTone> iconTone;
    QString title;
    std::optional<Pill> pill;
    bool dimmed = false;
    std::optional<QString> whenDay;
    QString whenText;
    std::optional<QString> sub;
    QString tooltip;

    static TravelRowContent of(const TravelFlight &f);
    static TravelRowContent of(const TravelTransfer &x);
    static TravelRowContent of(const TravelHotel &h, const QString &today);
    static TravelRowContent of(const TravelNight &n, const QString &today);

    bool operator==(const TravelRowContent &) const = default;

    // Whether the when line is today's.
    bool highlighted(const QString &today) const { return whenDay && *whenDay == today; }
};
