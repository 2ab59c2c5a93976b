/*
 * Hands in the text tables of the areas, one call after another, with no screen involved: only
 * text headers are included here. Areas::provideAll() runs this before its screens.
 */
#include "main/Areas.h"

#include "account/AccountTexts.h"
#include "admin/AdminTexts.h"
#include "advance/AdvanceTexts.h"
#include "app/AppTexts.h"
#include "comms/CommsTexts.h"
#include "company/CompanyTexts.h"
#include "crew/CrewTexts.h"
#include "days/DayEditTexts.h"
#include "design/DesignTexts.h"
#include "files/FilesTexts.h"
#include "guests/GuestsTexts.h"
#include "merch/MerchTexts.h"
#include "money/MoneyTexts.h"
#include "plan/PlanBookTexts.h"
#include "plan/PlanBusTexts.h"
#include "plan/PlanImportTexts.h"
#include "plan/PlanTexts.h"
#include "travel/TravelTexts.h"

namespace Areas {

void provideTexts()
{
    // The order matters where two tables hold the same text: design comes before guests, so
    // design's wording answers. Moving a call can change a translation in another area.
    provideDesignTexts();
    provideAppTexts();
    provideDayEditTexts();
    provideAccountTexts();
    providePlanTexts();
    providePlanImportTexts();
    providePlanBusTexts();
    providePlanBookTexts();
    provideFilesTexts();
    provideMerchTexts();
    provideCrewTexts();
    provideGuestsTexts();
    provideAdvanceTexts();
    provideCommsTexts();
    provideMoneyTexts();
    provideTravelTexts();
    provideCompanyTexts();
    provideAdminTexts();
}

} // namespace Areas
