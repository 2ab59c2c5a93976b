#pragma once

// Hands the days section's screens to the shell: the day list column, the day sheet and the
// day strip. Called once at start-up.
void provideDaysScreens();
