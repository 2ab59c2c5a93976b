#pragma once

#include "plan/PlanPage.h"

#include <functional>

class AppStore;
class QWidget;

// Where the plan pages plug into the plan section's detail column: each page's screen is
// handed in once at start-up, and the detail column creates the open page's screen from it.
namespace PlanPageViews {

using Factory = std::function<QWidget *(AppStore &store)>;

void provide(PlanPage page, Factory factory);
// The page's screen, or null when nobody handed one in.
QWidget *create(PlanPage page, AppStore &store);
bool isProvided(PlanPage page);

// Forgets every provided page (tests).
void clearForTesting();

} // namespace PlanPageViews
