#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One leg of a flight: the booked data, the data as typed in the editor, and the live status
// that the service's flight search adds. Every field is optional.
struct TravelLeg {
    std::optional<qint64> seq;
    std::optional<QString> code, airline, number, numberInput, from, to, fromInput, toInput, fromName, toName,
        fromCity, toCity, dep, arr, depTz, arrTz, depDate, depTime, arrDate, arrTime;
    std::optional<qint64> plusDays;
    std::optional<QString> duration, terminal, arrTerminal, tail, aircraft, status, statusText;
    std::optional<bool> hasStatus;
    std::optional<QString> depGate, arrGate, belt;
    std::optional<qint64> delayMin;
    std::optional<QString> depEstTime, arrEstTime;

    static TravelLeg decode(const Json::Object &o);
    bool operator==(const TravelLeg &) const = default;
};

// One person on a flight, a crew member or a guest.
struct TravelPassenger {
    std::optional<QString> memberId, name;
    std::optional<bool> guest;
    std::optional<QString> group, groupColor, recordLocator, seat;
    std::optional<bool> isMe;

    static TravelPassenger decode(const Json::Object &o);
    bool operator==(const TravelPassenger &) const = default;
};

// One flight booking of a tour, made of one or more legs.
struct TravelFlight {
    QString id;
    std::optional<QString> type, label, notes, route, day, dep, arr, depDate, depTime, arrDate, arrTime;
    std::optional<bool> mine, visibleAll, showLocators, showSeats, past, canEdit;
    std::optional<QList<TravelLeg>> legs;
    std::optional<QList<TravelPassenger>> passengers;

    static TravelFlight decode(const Json::Object &o);
    bool operator==(const TravelFlight &) const = default;

    // The label when not empty, else the legs' codes joined by " / ", else "Flight".
    QString title() const;
    QList<TravelLeg> legList() const { return legs.value_or(QList<TravelLeg>()); }
    QList<TravelPassenger> passengerList() const { return passengers.value_or(QList<TravelPassenger>()); }
};
