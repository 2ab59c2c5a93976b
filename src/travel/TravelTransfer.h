#pragma once

#include "core/Json.h"
#include "travel/TravelAudience.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One crew member riding on a ground trip.
struct TravelRider {
    std::optional<QString> memberId, name, groupColor;

    static TravelRider decode(const Json::Object &o);
    bool operator==(const TravelRider &) const = default;
};

// One leg of a train ride, stored on a trip or offered by the timetable search. The operator
// comes under the key "operator".
struct TravelTrainLeg {
    std::optional<QString> train, trainOperator, from, to, dep, arr, depTime, arrTime, platform, arrPlatform;
    std::optional<qint64> delayMin;
    std::optional<bool> cancelled;

    static TravelTrainLeg decode(const Json::Object &o);
    bool operator==(const TravelTrainLeg &) const = default;

    // The leg as the ground-trip save sends it: twelve entries, absent texts as "", the delay
    // as 0 and "cancelled" as false when absent.
    QJsonObject json() const;
};

// One ground trip: a transfer, a drive in a vehicle of the tour, or a train ride.
struct TravelTransfer {
    QString id;
    std::optional<QString> mode, day, label, dep, arr, tz, depTime, arrTime, arrDate;
    std::optional<qint64> arrPlus;
    std::optional<bool> arriveManual;
    std::optional<QString> arriveInput, arrDateInput, duration, drive;
    std::optional<double> routeKm;
    std::optional<bool> routeEstimate;
    std::optional<QString> distance, routeUnit, fromLabel, fromAddress, toLabel, toAddress, vehicle, vehicleType,
        vehicleLabel, driverName, driverPhone, company, notes, guests, trainNumber, trainOperator, platform, seats,
        bookingRef;
    std::optional<QList<TravelTrainLeg>> trainLegs;
    std::optional<bool> mine, canEdit;
    std::optional<QList<TravelRider>> passengers;
    std::optional<QList<TravelAudience>> audience;
    std::optional<bool> onlyPassengers;

    static TravelTransfer decode(const Json::Object &o);
    bool operator==(const TravelTransfer &) const = default;

    // The mode, "transfer" when absent.
    QString modeOrTransfer() const { return mode.value_or(QStringLiteral("transfer")); }
    // "tram" for trains, "bus" for a nightliner drive, "car" for other drives, else "car.2".
    QString icon() const;
    // "Train", "Drive" or "Transfer", translated.
    QString kindTitle() const;
    // The trip's label, else (absent or empty) its kindTitle().
    QString title() const;
};

// One connection offered by the timetable search.
struct TravelTrainJourney {
    std::optional<QString> depTime, arrTime, depDate, arrDate, train, trainOperator, platform, from, to, duration;
    std::optional<qint64> changes;
    std::optional<QList<TravelTrainLeg>> legs;

    static TravelTrainJourney decode(const Json::Object &o);
    bool operator==(const TravelTrainJourney &) const = default;
};

// The reply of the timetable search.
struct TravelTrainSearch {
    std::optional<bool> ok;
    std::optional<QString> code;
    std::optional<QList<TravelTrainJourney>> journeys;

    static TravelTrainSearch decode(const Json::Object &o);
};
