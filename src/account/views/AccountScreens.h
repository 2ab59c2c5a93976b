#pragma once

// Hands the settings window's content to the shell.
void provideAccountScreens();
