#pragma once

// Hands the company area's two columns to the shell.
void provideCompanyScreens();
