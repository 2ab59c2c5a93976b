#pragma once

// Hands the platform console to the shell's platform window; called once at start-up.
void provideAdminScreens();
