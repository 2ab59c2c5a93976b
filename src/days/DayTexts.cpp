#include "days/DayTexts.h"

namespace {

// English key → German text, each key once.
constexpr L10nPair kDeDaySheet[] = {
    {"Duration", "Dauer"},
    {"No day types", "Keine Tagestypen"},
    {"The day sheet could not be downloaded: the answer was not a PDF.",
     "Das Day Sheet ließ sich nicht laden: Die Antwort war kein PDF."},
};

} // namespace

std::span<const L10nPair> dayTexts()
{
    return kDeDaySheet;
}
