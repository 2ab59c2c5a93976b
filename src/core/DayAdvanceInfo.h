#pragma once

#include "core/Json.h"

#include <QtCore/QString>

// The advancing status of a day's show, as the day sheet carries it. All three fields are
// required whenever the status is there at all.
struct DayAdvanceInfo {
    QString status; // the advancing status keyword
    qint64 done = 0;  // checklist points done
    qint64 total = 0; // checklist points in all

    static DayAdvanceInfo decode(const Json::Object &o);
    bool operator==(const DayAdvanceInfo &) const = default;
};
