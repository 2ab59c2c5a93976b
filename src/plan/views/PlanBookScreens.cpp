/*
 * Registers one factory for each of three page kinds; a page widget is built when its factory is
 * called, not here, and each call makes a new one.
 */
#include "plan/views/PlanBookScreens.h"

#include "plan/views/PlanDesignerPage.h"
#include "plan/views/PlanPageViews.h"
#include "plan/views/PlanTourPage.h"
#include "plan/views/PlanTourbookPage.h"

void providePlanBookScreens()
{
    PlanPageViews::provide(PlanPage::tour, [](AppStore &store) -> QWidget * { return new PlanTourPage(store); });
    PlanPageViews::provide(PlanPage::tourbook, [](AppStore &store) -> QWidget * { return new PlanTourbookPage(store); });
    PlanPageViews::provide(PlanPage::designer, [](AppStore &store) -> QWidget * { return new PlanDesignerPage(store); });
}
