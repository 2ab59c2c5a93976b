/*
 * Decodes hotel stays, with their amenities and rooms, and the form the room-list editor opens
 * with. It also derives two values for display: an amenity's symbol from its key, and an address
 * line from address and city. The address rule is a free function, so other types with the same
 * two fields can use it.
 */
#include "travel/TravelHotel.h"

#include "core/JsonFields.h"

#include <QtCore/QHash>

RB_JSON_DECODE(TravelAmenity, id, name, hours, info, from, to)

QString TravelAmenity::icon() const
{
    // Built once, on the first call, and shared by all amenities. Keys must match exactly,
    // including case: "wifi" finds its symbol, "WiFi" gets the star.
    static const QHash<QString, QString> symbols{
        {QStringLiteral("breakfast"), QStringLiteral("cup.and.saucer")},
        {QStringLiteral("wifi"), QStringLiteral("wifi")},
        {QStringLiteral("gym"), QStringLiteral("dumbbell")},
        {QStringLiteral("spa"), QStringLiteral("drop")},
        {QStringLiteral("room_service"), QStringLiteral("bell")},
        {QStringLiteral("restaurant"), QStringLiteral("fork.knife")},
        {QStringLiteral("bar"), QStringLiteral("wineglass")},
        {QStringLiteral("laundry"), QStringLiteral("tshirt")},
        {QStringLiteral("parking"), QStringLiteral("parkingsign")},
    };
    return symbols.value(id, QStringLiteral("star"));
}

RB_JSON_DECODE(TravelMyRoom, room, roomType, mates)

RB_JSON_DECODE(TravelRoom, room, roomType, people)

RB_JSON_DECODE(TravelHotel, id, name, address, city, phone, confirmation, notes, checkIn, checkOut, checkInTime,
               checkOutTime, nights, lat, lng, amenities, myRoom, rooms, nRooming, audience, canEdit)

std::optional<QString> TravelHotel::fullAddress() const
{
    return travelFullAddress(address, city);
}

std::optional<QString> travelFullAddress(const std::optional<QString> &address, const std::optional<QString> &city)
{
    QStringList parts;
    // The order of this list is the order in the result. A city alone comes out without a comma.
    for (const auto &part : {address, city}) {
        if (part && !part->isEmpty())
            parts.append(*part);
    }
    // Reports absence instead of an empty string, so callers can test for an address directly.
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(", "));
}

RB_JSON_DECODE(TravelRoomsForm::Member, memberId, name, role, group, groupColor, selected, room, roomType)

RB_JSON_DECODE(TravelRoomsForm::Guest, name, room, roomType)

RB_JSON_DECODE(TravelRoomsForm, hotel, checkIn, checkOut, members, guests, roomTypes, maxGuests)
