#pragma once

// What the application does around its windows: the stored colour mode is in force before
// any window draws, and the application ends when its last window closes.
namespace AppDelegate {

// Applies the setting "appearance" ("system" when absent).
void applicationDidFinishLaunching();

bool applicationShouldTerminateAfterLastWindowClosed();

} // namespace AppDelegate
