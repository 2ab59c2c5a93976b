#pragma once

// Hands the platform console to the shell's platform window and its command to the "Tours"
// menu (provideAdminCommands); called once at start-up.
void provideAdminScreens();
// Only the platform command at the end of the "Tours" menu.
void provideAdminCommands();
