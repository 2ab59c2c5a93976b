#include "standin/routes/Routes.h"

namespace standin {

void addAllRoutes(Router &router)
{
    addSessionRoutes(router);
    addTourRoutes(router);
    addWebRoutes(router);
    addMeRoutes(router);
    addDaySheetRoutes(router);
    addDayEditRoutes(router);
    addTravelRoutes(router);
}

} // namespace standin
