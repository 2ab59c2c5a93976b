#pragma once

#include "travel/TravelTransfer.h"

class AppStore;
class TravelDetailPage;

// The page of one ground trip (transfer, drive or train): pills, time, route, the vehicle or
// train card, who rides and the notes.
namespace TravelTransferDetail {

TravelDetailPage *create(AppStore &store, const TravelTransfer &trip);

} // namespace TravelTransferDetail
