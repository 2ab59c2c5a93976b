#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <QCoroTask>

#include <optional>

class TourScope;

// The routing page's writes: day type, place, day-bar visibility and the tour's day-bar
// settings. Each is one POST below the selected tour; after a success the plan overview, the
// day list and the open day sheet reload, one after the other, so that the table, the day bar
// and the day sheet all show the service's result.
namespace PlanRoutingWrites {

// "/days/<date>/<what>" below the tour, the date as one path segment.
QString dayPath(const QString &date, const QString &what);

// Sends `body` to the scope's tour path plus `suffix` and reloads after a success. Gives the
// error's text, or none on success; without a tour nothing is sent and none comes back.
QCoro::Task<std::optional<QString>> send(TourScope scope, QString suffix, QJsonObject body);
// The same for the table and the card, which have no error line: a failure goes to the status
// bar while the tour is still shown. True on success.
QCoro::Task<bool> sendReporting(TourScope scope, QString suffix, QJsonObject body);

} // namespace PlanRoutingWrites
