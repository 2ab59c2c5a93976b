#pragma once

#include "comms/CommsItem.h"

#include <QCoroTask>

#include <optional>

class AppStore;

// How the inbox leads into the rest of the app: opening a notification's target, naming the
// screen on show as a web path, and bringing the main window to the front.
namespace CommsNavigation {

// Shows the target and returns true, or returns false when it cannot be shown here (no
// target, an unknown area, a tour the user cannot find after one reload of the tours).
QCoro::Task<bool> open(AppStore &store, std::optional<CommsTarget> target);

// "/tours", "/t/<tour>" or "/t/<tour>/day/<date>" for the days section with a date.
QString currentPath(const AppStore &store);

// Raises the first visible main window (else the first hidden one) and activates it.
void bringToFront();

} // namespace CommsNavigation
