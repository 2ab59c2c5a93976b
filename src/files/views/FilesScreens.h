#pragma once

// Hands the files section's columns and the upload sheet to the shell and the day sheet;
// called once at start-up (and by tests).
void provideFilesScreens();
