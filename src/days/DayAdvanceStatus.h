#pragma once

#include "core/DayAdvanceInfo.h"
#include "design/RBTone.h"

#include <QtCore/QString>

// How a day's advancing status reads on the day sheet: "Done", or "Not started", "Sent to
// venue", "In progress" with the count of points ("· 3 of 5"), and its tone.
namespace DayAdvanceStatus {

QString label(const DayAdvanceInfo &info);
RBTone tone(const DayAdvanceInfo &info);

} // namespace DayAdvanceStatus
