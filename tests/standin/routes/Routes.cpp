#include "standin/routes/Routes.h"

namespace standin {

void addAllRoutes(Router &router)
{
    addSessionRoutes(router);
    addTourRoutes(router);
    addWebRoutes(router);
}

} // namespace standin
