#include "travel/TravelTransfer.h"

#include "core/L10n.h"

TravelRider TravelRider::decode(const Json::Object &o)
{
    return TravelRider{
        o.optional<QString>(QStringLiteral("memberId")),
        o.optional<QString>(QStringLiteral("name")),
        o.optional<QString>(QStringLiteral("groupColor")),
    };
}

TravelTrainLeg TravelTrainLeg::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    return TravelTrainLeg{
        text("train"), text("operator"), text("from"), text("to"), text("dep"), text("arr"), text("depTime"),
        text("arrTime"), text("platform"), text("arrPlatform"), o.optional<qint64>(QStringLiteral("delayMin")),
        o.optional<bool>(QStringLiteral("cancelled")),
    };
}

QJsonObject TravelTrainLeg::json() const
{
    auto text = [](const std::optional<QString> &value) { return value.value_or(QString()); };
    return QJsonObject{
        {QStringLiteral("train"), text(train)},
        {QStringLiteral("operator"), text(trainOperator)},
        {QStringLiteral("from"), text(from)},
        {QStringLiteral("to"), text(to)},
        {QStringLiteral("dep"), text(dep)},
        {QStringLiteral("arr"), text(arr)},
        {QStringLiteral("dep_time"), text(depTime)},
        {QStringLiteral("arr_time"), text(arrTime)},
        {QStringLiteral("platform"), text(platform)},
        {QStringLiteral("arr_platform"), text(arrPlatform)},
        {QStringLiteral("delay_min"), double(delayMin.value_or(0))},
        {QStringLiteral("cancelled"), cancelled.value_or(false)},
    };
}

TravelTransfer TravelTransfer::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    auto flag = [&o](const char *field) { return o.optional<bool>(QLatin1String(field)); };
    TravelTransfer x;
    x.id = o.required<QString>(QStringLiteral("id"));
    x.mode = text("mode");
    x.day = text("day");
    x.label = text("label");
    x.dep = text("dep");
    x.arr = text("arr");
    x.tz = text("tz");
    x.depTime = text("depTime");
    x.arrTime = text("arrTime");
    x.arrDate = text("arrDate");
    x.arrPlus = o.optional<qint64>(QStringLiteral("arrPlus"));
    x.arriveManual = flag("arriveManual");
    x.arriveInput = text("arriveInput");
    x.arrDateInput = text("arrDateInput");
    x.duration = text("duration");
    x.drive = text("drive");
    x.routeKm = o.optional<double>(QStringLiteral("routeKm"));
    x.routeEstimate = flag("routeEstimate");
    x.distance = text("distance");
    x.routeUnit = text("routeUnit");
    x.fromLabel = text("fromLabel");
    x.fromAddress = text("fromAddress");
    x.toLabel = text("toLabel");
    x.toAddress = text("toAddress");
    x.vehicle = text("vehicle");
    x.vehicleType = text("vehicleType");
    x.vehicleLabel = text("vehicleLabel");
    x.driverName = text("driverName");
    x.driverPhone = text("driverPhone");
    x.company = text("company");
    x.notes = text("notes");
    x.guests = text("guests");
    x.trainNumber = text("trainNumber");
    x.trainOperator = text("trainOperator");
    x.platform = text("platform");
    x.seats = text("seats");
    x.bookingRef = text("bookingRef");
    x.trainLegs = o.optional<QList<TravelTrainLeg>>(QStringLiteral("trainLegs"));
    x.mine = flag("mine");
    x.canEdit = flag("canEdit");
    x.passengers = o.optional<QList<TravelRider>>(QStringLiteral("passengers"));
    x.audience = o.optional<QList<TravelAudience>>(QStringLiteral("audience"));
    x.onlyPassengers = flag("onlyPassengers");
    return x;
}

QString TravelTransfer::icon() const
{
    const QString m = modeOrTransfer();
    if (m == QLatin1String("train"))
        return QStringLiteral("tram");
    if (m == QLatin1String("drive"))
        return vehicleType == QStringLiteral("nightliner") ? QStringLiteral("bus") : QStringLiteral("car");
    return QStringLiteral("car.2");
}

QString TravelTransfer::title() const
{
    return label && !label->isEmpty() ? *label : kindTitle();
}

QString TravelTransfer::kindTitle() const
{
    const QString m = modeOrTransfer();
    if (m == QLatin1String("train"))
        return L10n::t("Train");
    if (m == QLatin1String("drive"))
        return L10n::t("Drive");
    return L10n::t("Transfer");
}

TravelTrainJourney TravelTrainJourney::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    return TravelTrainJourney{
        text("depTime"), text("arrTime"), text("depDate"), text("arrDate"), text("train"), text("operator"),
        text("platform"), text("from"), text("to"), text("duration"), o.optional<qint64>(QStringLiteral("changes")),
        o.optional<QList<TravelTrainLeg>>(QStringLiteral("legs")),
    };
}

TravelTrainSearch TravelTrainSearch::decode(const Json::Object &o)
{
    return TravelTrainSearch{
        o.optional<bool>(QStringLiteral("ok")),
        o.optional<QString>(QStringLiteral("code")),
        o.optional<QList<TravelTrainJourney>>(QStringLiteral("journeys")),
    };
}
