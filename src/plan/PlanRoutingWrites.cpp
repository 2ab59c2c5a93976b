/*
 * Posts one change of the routing page and then refreshes the plan. sendReporting awaits send,
 * which does the request and the reload, and adds only the showing of a failure.
 */
#include "plan/PlanRoutingWrites.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/TourScope.h"
#include "plan/PlanModel.h"

#include <QtCore/QPointer>

namespace PlanRoutingWrites {

QString dayPath(const QString &date, const QString &what)
{
    return QStringLiteral("/days/") + API::segment(date) + QLatin1Char('/') + what;
}

QCoro::Task<std::optional<QString>> send(TourScope scope, QString suffix, QJsonObject body)
{
    if (!scope.isBound())
        co_return std::nullopt;
    const std::optional<QString> error = co_await scope.trySend(suffix, QStringLiteral("POST"), body);
    // If the session ended during the request without an error, this gives none as well, but skips
    // the reload.
    if (error || !scope.isSessionAlive())
        co_return error;
    co_await PlanModel::shared().afterChange(*scope.store(), false);
    co_return std::nullopt;
}

QCoro::Task<bool> sendReporting(TourScope scope, QString suffix, QJsonObject body)
{
    const std::optional<QString> error = co_await send(scope, suffix, body);
    // Asked after the await, because the user may have switched tours meanwhile.
    if (error && scope.isCurrent())
        scope.store()->setBanner(error);
    co_return !error;
}

} // namespace PlanRoutingWrites
