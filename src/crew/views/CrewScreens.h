#pragma once

// Hands the crew section's screens to the shell: the roster column and the detail column.
// Called once at start-up.
void provideCrewScreens();
