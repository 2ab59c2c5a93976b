#pragma once

// Hands the plan section's list and detail columns, the routing page and the new-tour sheet
// to the shell; called once at start-up (and by tests).
void providePlanScreens();
// Only how the tour navigation's plan items move the plan model's page, and where it says the
// user is.
void providePlanNavigation();
