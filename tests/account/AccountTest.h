#pragma once
// Shared by the account tests.

#include "standin/StandinServer.h"

#include <memory>

namespace AccountTest {

// The core dataset served on a free port with an empty inbox, and a fresh start against it:
// no settings, keychain item or cache, the account model empty. Null when it can't bind.
std::unique_ptr<standin::Server> startServer();

} // namespace AccountTest
