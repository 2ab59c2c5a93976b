#pragma once

#include "travel/TravelHotelNights.h"

class AppStore;
class QWidget;

// The page of one night: the stay's full hotel page when one stay of the overview covers the
// night alone; else the day with "Open day", a card per stay with "Open hotel", or a card that
// explains the night (bus, last day, no hotel) with "Add hotel".
namespace TravelNightDetail {

QWidget *create(AppStore &store, const TravelNight &night);

} // namespace TravelNightDetail
