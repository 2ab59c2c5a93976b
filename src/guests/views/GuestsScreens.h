#pragma once

// Hands the guest list's columns to the shell. Called once at start-up.
void provideGuestsScreens();
