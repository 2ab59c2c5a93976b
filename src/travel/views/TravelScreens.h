#pragma once

// Hands the travel section's list and detail columns to the shell; called once at start-up
// (and by tests).
void provideTravelScreens();
