/*
 * Registers a factory for each of the two pages; a factory makes a new page without a parent, so
 * its caller has to take ownership.
 */
#include "plan/views/PlanImportScreens.h"

#include "plan/views/PlanAIPage.h"
#include "plan/views/PlanImportPage.h"
#include "plan/views/PlanPageViews.h"

void providePlanImportScreens()
{
    PlanPageViews::provide(PlanPage::imports, [](AppStore &store) -> QWidget * { return new PlanImportPage(store); });
    PlanPageViews::provide(PlanPage::ai, [](AppStore &store) -> QWidget * { return new PlanAIPage(store); });
}
