#pragma once

// Hands the crew section's screens to the shell: the roster column and the detail column.
// Called once at start-up.
void provideCrewScreens();
// Only how the tour navigation's crew items move the crew model, and where it says the user is.
void provideCrewNavigation();
