#pragma once

#include "travel/TravelHotel.h"

class AppStore;
class TravelDetailPage;

// The page of one hotel stay: your room, the stay, the address with map and phone, the
// amenities, the room list with its CSV (for those who may change the stay), the audience and
// the note.
namespace TravelHotelDetail {

TravelDetailPage *create(AppStore &store, const TravelHotel &hotel);
// "Rooms <name> <check-in>.csv".
QString roomsFileName(const TravelHotel &hotel);

} // namespace TravelHotelDetail
