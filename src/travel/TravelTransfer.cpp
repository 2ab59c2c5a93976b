/*
 * Reads ground trips, their riders and train legs, and timetable connections from JSON, and
 * derives a trip's symbol and titles from its mode. A train leg is also written back to JSON,
 * because saving a trip sends its legs along.
 */
#include "travel/TravelTransfer.h"

#include "core/JsonFields.h"

#include "core/L10n.h"
#include "core/WordTable.h"

RB_JSON_DECODE(TravelRider, memberId, name, groupColor)

TravelTrainLeg TravelTrainLeg::decode(const Json::Object &o)
{
    // Written by hand because the key "operator" is a C++ keyword and cannot name a member; it
    // fills trainOperator.
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    // Values are matched to members by position, so this order must follow the declaration. Two
    // swapped texts would still compile.
    return TravelTrainLeg{
        text("train"), text("operator"), text("from"), text("to"), text("dep"), text("arr"), text("depTime"),
        text("arrTime"), text("platform"), text("arrPlatform"), o.optional<qint64>(QStringLiteral("delayMin")),
        o.optional<bool>(QStringLiteral("cancelled")),
    };
}

QJsonObject TravelTrainLeg::json() const
{
    auto text = [](const std::optional<QString> &value) { return value.value_or(QString()); };
    // The keys differ from those decode() reads: "depTime" comes in, "dep_time" goes out.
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

RB_JSON_DECODE(TravelTransfer, id, mode, day, label, dep, arr, tz, depTime, arrTime, arrDate, arrPlus, arriveManual,
               arriveInput, arrDateInput, duration, drive, routeKm, routeEstimate, distance, routeUnit, fromLabel,
               fromAddress, toLabel, toAddress, vehicle, vehicleType, vehicleLabel, driverName, driverPhone, company,
               notes, guests, trainNumber, trainOperator, platform, seats, bookingRef, trainLegs, mine, canEdit,
               passengers, audience, onlyPassengers)

QString TravelTransfer::icon() const
{
    const QString m = modeOrTransfer();
    if (m == QLatin1String("train"))
        return QStringLiteral("tram");
    // An absent vehicleType compares unequal to "nightliner" and so gives "car".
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
    static constexpr WordTable::Entry modes[]{{"train", "Train"}, {"drive", "Drive"}};
    // An unknown mode finds no entry and gives null, so it is titled "Transfer" like an absent
    // one.
    const char *text = WordTable::textFor(modes, modeOrTransfer());
    return L10n::t(text ? text : "Transfer");
}

TravelTrainJourney TravelTrainJourney::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    // Matched by position as in TravelTrainLeg::decode(): keep the order of the declaration.
    return TravelTrainJourney{
        text("depTime"), text("arrTime"), text("depDate"), text("arrDate"), text("train"), text("operator"),
        text("platform"), text("from"), text("to"), text("duration"), o.optional<qint64>(QStringLiteral("changes")),
        o.optional<QList<TravelTrainLeg>>(QStringLiteral("legs")),
    };
}

RB_JSON_DECODE(TravelTrainSearch, ok, code, journeys)
