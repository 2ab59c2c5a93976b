#include "standin/routes/Routes.h"

#include <QtCore/QJsonObject>

namespace standin {

namespace {

// What the service says about the signed-in account. None of the stand-in's users operates
// the platform.
Answer flags(Call &)
{
    return Answer::json(QJsonObject{{QStringLiteral("superadmin"), false}});
}

} // namespace

void addMeRoutes(Router &router)
{
    router.add(QStringLiteral("GET"), QStringLiteral("/api/v1/me/flags"), Access::Bearer, flags);
}

} // namespace standin
