#include "plan/views/PlanBusScreens.h"

#include "plan/views/PlanBunksPage.h"
#include "plan/views/PlanGearPage.h"
#include "plan/views/PlanPageViews.h"

void providePlanBusScreens()
{
    PlanPageViews::provide(PlanPage::bunks, [](AppStore &store) { return new PlanBunksPage(store); });
    PlanPageViews::provide(PlanPage::gear, [](AppStore &store) { return new PlanGearPage(store); });
}
