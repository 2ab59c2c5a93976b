#include "standin/routes/Routes.h"

namespace standin {

void addAllRoutes(Router &router)
{
    addSessionRoutes(router);
    addTourRoutes(router);
    addWebRoutes(router);
    addMeRoutes(router);
    // Before the day sheet's routes: the guest list answers the overview that the day sheet's
    // outlook otherwise gives.
    addGuestsRoutes(router);
    addDaySheetRoutes(router);
    addDayEditRoutes(router);
    addMerchRoutes(router);
    addFilesRoutes(router);
    addCrewRoutes(router);
    addAdvanceRoutes(router);
    addCommsRoutes(router);
    addMoneyRoutes(router);
    addPlanRoutes(router);
    addPlanImportRoutes(router);
    addPlanBusRoutes(router);
    addPlanBookRoutes(router);
    addAdminRoutes(router);
    addTravelRoutes(router);
    addCompanyRoutes(router);
}

} // namespace standin
