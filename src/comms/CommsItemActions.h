#pragma once

#include "comms/CommsItem.h"

#include <optional>

// The buttons a notification's page offers, worked out from the item alone.
namespace CommsItemActions {

// "Open day · Fri, 7 Mar", "Open · Crew", "Open tour", "Open my profile", or none.
std::optional<QString> openTitle(const CommsItem &item);
// The web path "Open in browser" opens: the target's path, else the item's url; none for a
// link that is no web page (file:, mailto:…).
std::optional<QString> webPath(const CommsItem &item);

} // namespace CommsItemActions
