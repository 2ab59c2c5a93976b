#pragma once

// Hands the tour page, the tour book page and the day-sheet designer to the plan section.
void providePlanBookScreens();
