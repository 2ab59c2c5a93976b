#pragma once

// Hands the inbox, the messages section and the tray panel to the shell.
void provideCommsScreens();
