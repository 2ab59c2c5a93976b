#include "travel/TravelHotelNights.h"

TravelNightHotel TravelNightHotel::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    TravelNightHotel h;
    h.id = o.required<QString>(QStringLiteral("id"));
    h.name = text("name");
    h.address = text("address");
    h.city = text("city");
    h.checkIn = text("checkIn");
    h.checkOut = text("checkOut");
    h.checkInTime = text("checkInTime");
    h.checkOutTime = text("checkOutTime");
    h.confirmation = text("confirmation");
    h.nRooming = o.optional<qint64>(QStringLiteral("nRooming"));
    h.myRoom = o.optional<TravelMyRoom>(QStringLiteral("myRoom"));
    return h;
}

TravelNight TravelNight::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    TravelNight n;
    n.date = o.required<QString>(QStringLiteral("date"));
    n.type = text("type");
    n.color = text("color");
    n.city = text("city");
    n.venue = text("venue");
    n.state = text("state");
    n.bus = o.optional<QStringList>(QStringLiteral("bus"));
    n.past = o.optional<bool>(QStringLiteral("past"));
    n.hotels = o.optional<QList<TravelNightHotel>>(QStringLiteral("hotels"));
    return n;
}

QString TravelNight::place() const
{
    QStringList parts;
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

TravelHotelNights TravelHotelNights::decode(const Json::Object &o)
{
    auto count = [&o](const char *field) { return o.optional<qint64>(QLatin1String(field)); };
    TravelHotelNights n;
    n.editor = o.optional<bool>(QStringLiteral("editor"));
    n.nHotel = count("nHotel");
    n.nBus = count("nBus");
    n.nMissing = count("nMissing");
    n.nNeed = count("nNeed");
    n.nights = o.optional<QList<TravelNight>>(QStringLiteral("nights"));
    return n;
}
