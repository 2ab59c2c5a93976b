#pragma once

class AppStore;

// Sign-out empties every Comms model and the poller's memory of the newest item, so that the
// next user never sees the last one's inbox, messages, conversation or schedule.
namespace CommsSession {

void bind(AppStore &store);
void resetAll();

} // namespace CommsSession
