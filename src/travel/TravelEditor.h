#pragma once

#include "travel/TravelFlight.h"
#include "travel/TravelHotel.h"
#include "travel/TravelTransfer.h"

#include <QtCore/QString>

#include <optional>

// Which travel editor sheet to show and what it starts from. Identified by id(): setting an
// editor with another id replaces the open sheet.
struct TravelEditor {
    enum class Kind { flight, transfer, hotel, rooms };

    Kind kind = Kind::flight;
    std::optional<TravelFlight> flight;     // flight: absent for a new one
    std::optional<TravelTransfer> transfer; // transfer: absent for a new one
    QString mode;                           // transfer: "transfer", "drive" or "train"
    std::optional<TravelHotel> hotel;       // hotel (absent for a new one) and rooms

    static TravelEditor forFlight(const std::optional<TravelFlight> &flight);
    static TravelEditor forTransfer(const std::optional<TravelTransfer> &transfer, const QString &mode);
    static TravelEditor forHotel(const std::optional<TravelHotel> &hotel);
    static TravelEditor forRooms(const TravelHotel &hotel);

    // "flight-<id>" or "flight-new"; "transfer-<id>" or "transfer-new-<mode>"; "hotel-<id>" or
    // "hotel-new"; "rooms-<id>".
    QString id() const;
    bool operator==(const TravelEditor &other) const { return id() == other.id(); }
};
