#pragma once

// Hands the money section's list and detail columns to the shell; called once at start-up.
void provideMoneyScreens();
