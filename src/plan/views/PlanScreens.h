#pragma once

// Hands the plan section's list and detail columns, the routing page and the new-tour sheet
// to the shell; called once at start-up (and by tests).
void providePlanScreens();
