#pragma once

// Hands the merch section's columns to the shell; called once at start-up (and by tests).
void provideMerchScreens();
