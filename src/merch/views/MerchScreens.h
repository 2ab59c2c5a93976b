#pragma once

// Hands the merch section's columns to the shell; called once at start-up (and by tests).
void provideMerchScreens();
// Only how the tour navigation's merch items move the merch model's selection, and where it
// says the user is.
void provideMerchNavigation();
