#pragma once

// Hands the bunk plan and gear pages to the plan section's detail column; called once at
// start-up (and by tests).
void providePlanBusScreens();
