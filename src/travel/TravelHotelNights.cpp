/*
 * Decodes the hotel nights from their JSON fields and works out a night's place text and state
 * where the service left parts out.
 */
#include "travel/TravelHotelNights.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(TravelNightHotel, id, name, address, city, checkIn, checkOut, checkInTime, checkOutTime, confirmation,
               nRooming, myRoom)

RB_JSON_DECODE(TravelNight, date, type, color, city, venue, state, bus, past, hotels)

QString TravelNight::place() const
{
    QStringList parts;
    // An empty string counts as absent, so a city with an empty venue gives the city alone without
    // a separator.
    for (const auto &part : {city, venue}) {
        if (part && !part->isEmpty())
            parts.append(*part);
    }
    return parts.isEmpty() ? QStringLiteral("–") : parts.join(QStringLiteral(" · "));
}

QString TravelNight::effectiveState() const
{
    if (state)
        return *state;
    return hotelList().isEmpty() ? QStringLiteral("missing") : QStringLiteral("hotel");
}

RB_JSON_DECODE(TravelHotelNights, editor, nHotel, nBus, nMissing, nNeed, nights)
