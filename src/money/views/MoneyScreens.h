#pragma once

// Hands the money section's list and detail columns to the shell; called once at start-up.
void provideMoneyScreens();
// Only how the tour navigation's money items (and the papers under files) move the money
// model's selection, and where it says the user is.
void provideMoneyNavigation();
