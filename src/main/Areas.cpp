/*
 * Brings the areas up in one pass, texts before screens, by plain calls in a fixed order. main()
 * runs it once the single-instance claim has succeeded and before it makes the main window.
 */
#include "main/Areas.h"

#include "account/views/AccountScreens.h"
#include "admin/views/AdminScreens.h"
#include "advance/views/AdvanceScreens.h"
#include "comms/views/CommsScreens.h"
#include "company/views/CompanyScreens.h"
#include "crew/views/CrewScreens.h"
#include "days/DaysScreens.h"
#include "files/views/FilesScreens.h"
#include "guests/views/GuestsScreens.h"
#include "merch/views/MerchScreens.h"
#include "money/views/MoneyScreens.h"
#include "plan/views/PlanBookScreens.h"
#include "plan/views/PlanBusScreens.h"
#include "plan/views/PlanImportScreens.h"
#include "plan/views/PlanScreens.h"
#include "travel/views/TravelScreens.h"

namespace Areas {

void provideAll()
{
    // Tables come first, so a screen function that looks up a text already finds them filled. The
    // screens below keep their own order, not the tables': plan's import, bus and book lead.
    provideTexts();
    providePlanImportScreens();
    providePlanBusScreens();
    providePlanBookScreens();
    provideDaysScreens();
    provideFilesScreens();
    provideMerchScreens();
    provideCrewScreens();
    provideGuestsScreens();
    provideAdvanceScreens();
    provideCommsScreens();
    provideMoneyScreens();
    provideTravelScreens();
    provideAccountScreens();
    providePlanScreens();
    provideCompanyScreens();
    provideAdminScreens();
}

} // namespace Areas
