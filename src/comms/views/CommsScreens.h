#pragma once

// Hands the inbox, the messages section, the tray panel, the settings window's notification
// pane and the inbox's count (provideCommsInbox) to the shell.
void provideCommsScreens();
// Only the inbox's count: the toolbar's badge, the tray icon's face and the poller's start.
void provideCommsInbox();
