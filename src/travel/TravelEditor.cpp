/*
 * Builds the values that say which editor sheet is shown and derives a text identity from them.
 * Each factory sets the kind and the fields that go with it, and id() reads those same fields by
 * kind. Because operator== compares only id(), two editors for one record are equal even when the
 * record's contents differ.
 */
#include "travel/TravelEditor.h"

TravelEditor TravelEditor::forFlight(const std::optional<TravelFlight> &flight)
{
    TravelEditor e;
    e.kind = Kind::flight;
    e.flight = flight;
    return e;
}

TravelEditor TravelEditor::forTransfer(const std::optional<TravelTransfer> &transfer, const QString &mode)
{
    TravelEditor e;
    e.kind = Kind::transfer;
    e.transfer = transfer;
    e.mode = mode;
    return e;
}

TravelEditor TravelEditor::forHotel(const std::optional<TravelHotel> &hotel)
{
    TravelEditor e;
    e.kind = Kind::hotel;
    e.hotel = hotel;
    return e;
}

TravelEditor TravelEditor::forRooms(const TravelHotel &hotel)
{
    TravelEditor e;
    e.kind = Kind::rooms;
    e.hotel = hotel;
    return e;
}

QString TravelEditor::id() const
{
    switch (kind) {
    case Kind::flight:
        return QStringLiteral("flight-") + (flight ? flight->id : QStringLiteral("new"));
    case Kind::transfer:
        // The mode counts only for a new transfer: "train" gives "transfer-new-train", while a
        // stored one is known by its id alone.
        return QStringLiteral("transfer-") + (transfer ? transfer->id : QStringLiteral("new-") + mode);
    case Kind::hotel:
        return QStringLiteral("hotel-") + (hotel ? hotel->id : QStringLiteral("new"));
    case Kind::rooms:
        return QStringLiteral("rooms-") + (hotel ? hotel->id : QString());
    }
    return QString();
}
