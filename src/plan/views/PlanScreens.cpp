#include "plan/views/PlanScreens.h"

#include "app/ShellScreens.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanDetailView.h"
#include "plan/views/PlanListView.h"
#include "plan/views/PlanNewTourSheet.h"
#include "plan/views/PlanPageViews.h"
#include "plan/views/PlanRoutingPage.h"

void providePlanScreens()
{
    // A stored session that opens while the service is out of reach shows the kept plan as the
    // section opens: it is decoded meanwhile, off the main thread.
    PlanModel::prepareKeptCopy();
    ShellScreens::provide(
        TourSection::plan, [](AppStore &store) -> QWidget * { return new PlanListView(store); },
        [](AppStore &store) -> QWidget * { return new PlanDetailView(store); });
    PlanPageViews::provide(PlanPage::routing, [](AppStore &store) -> QWidget * { return new PlanRoutingPage(store); });
    ShellScreens::provideNewTourSheet([](AppStore &store) -> QWidget * { return new NewTourSheet(store); });
}
