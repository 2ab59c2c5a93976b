#pragma once

// Hands the travel section's list and detail columns to the shell; called once at start-up
// (and by tests).
void provideTravelScreens();
// Only how the tour navigation's travel tab and items move the travel model's kind, and where
// it says the user is.
void provideTravelNavigation();
