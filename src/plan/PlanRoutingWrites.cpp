#include "plan/PlanRoutingWrites.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "plan/PlanModel.h"

#include <QtCore/QPointer>

namespace PlanRoutingWrites {

QString dayPath(const QString &date, const QString &what)
{
    return QStringLiteral("/days/") + API::segment(date) + QLatin1Char('/') + what;
}

QCoro::Task<std::optional<QString>> send(AppStore &store, QString suffix, QJsonObject body)
{
    const std::optional<QString> base = PlanModel::base(store);
    if (!base)
        co_return std::nullopt;
    QPointer<AppStore> guard = &store;
    const std::optional<QString> error = co_await store.trySend(*base + suffix, QStringLiteral("POST"), body);
    if (error || !guard)
        co_return error;
    co_await PlanModel::shared().afterChange(store, false);
    co_return std::nullopt;
}

QCoro::Task<bool> sendReporting(AppStore &store, QString suffix, QJsonObject body)
{
    QPointer<AppStore> guard = &store;
    const std::optional<QString> error = co_await send(store, suffix, body);
    if (error && guard)
        guard->setBanner(error);
    co_return !error;
}

} // namespace PlanRoutingWrites
