#include "days/DayTexts.h"

namespace {

// English key → German text, each key once.
constexpr L10nPair kDeDaySheet[] = {
    {"Duration", "Dauer"},
    {"No day types", "Keine Tagestypen"},
    // The service's name of the off day type, as touring German says it. (The company's
    // "Off" for the day-sheet PDF reads the same; "Aus" would call off days switched off.)
    {"Off", "Off"},
    {"The day sheet could not be downloaded: the answer was not a PDF.",
     "Das Day Sheet ließ sich nicht laden: Die Antwort war kein PDF."},
};

} // namespace

std::span<const L10nPair> dayTexts()
{
    return kDeDaySheet;
}
