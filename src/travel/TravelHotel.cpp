#include "travel/TravelHotel.h"

#include <QtCore/QHash>

TravelAmenity TravelAmenity::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    return TravelAmenity{o.required<QString>(QStringLiteral("id")), text("name"), text("hours"), text("info"),
                         text("from"), text("to")};
}

QString TravelAmenity::icon() const
{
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

TravelMyRoom TravelMyRoom::decode(const Json::Object &o)
{
    return TravelMyRoom{o.optional<QString>(QStringLiteral("room")), o.optional<QString>(QStringLiteral("roomType")),
                        o.optional<QStringList>(QStringLiteral("mates"))};
}

TravelRoom TravelRoom::decode(const Json::Object &o)
{
    return TravelRoom{o.optional<QString>(QStringLiteral("room")), o.optional<QString>(QStringLiteral("roomType")),
                      o.optional<QStringList>(QStringLiteral("people"))};
}

TravelHotel TravelHotel::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    TravelHotel h;
    h.id = o.required<QString>(QStringLiteral("id"));
    h.name = text("name");
    h.address = text("address");
    h.city = text("city");
    h.phone = text("phone");
    h.confirmation = text("confirmation");
    h.notes = text("notes");
    h.checkIn = text("checkIn");
    h.checkOut = text("checkOut");
    h.checkInTime = text("checkInTime");
    h.checkOutTime = text("checkOutTime");
    h.nights = o.optional<qint64>(QStringLiteral("nights"));
    h.lat = o.optional<double>(QStringLiteral("lat"));
    h.lng = o.optional<double>(QStringLiteral("lng"));
    h.amenities = o.optional<QList<TravelAmenity>>(QStringLiteral("amenities"));
    h.myRoom = o.optional<TravelMyRoom>(QStringLiteral("myRoom"));
    h.rooms = o.optional<QList<TravelRoom>>(QStringLiteral("rooms"));
    h.nRooming = o.optional<qint64>(QStringLiteral("nRooming"));
    h.audience = o.optional<QList<TravelAudience>>(QStringLiteral("audience"));
    h.canEdit = o.optional<bool>(QStringLiteral("canEdit"));
    return h;
}

std::optional<QString> TravelHotel::fullAddress() const
{
    return travelFullAddress(address, city);
}

std::optional<QString> travelFullAddress(const std::optional<QString> &address, const std::optional<QString> &city)
{
    QStringList parts;
    for (const auto &part : {address, city}) {
        if (part && !part->isEmpty())
            parts.append(*part);
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(", "));
}

TravelRoomsForm::Member TravelRoomsForm::Member::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    return Member{o.required<QString>(QStringLiteral("memberId")), text("name"), text("role"), text("group"),
                  text("groupColor"), o.optional<bool>(QStringLiteral("selected")), text("room"), text("roomType")};
}

TravelRoomsForm::Guest TravelRoomsForm::Guest::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    return Guest{text("name"), text("room"), text("roomType")};
}

TravelRoomsForm TravelRoomsForm::decode(const Json::Object &o)
{
    auto text = [&o](const char *field) { return o.optional<QString>(QLatin1String(field)); };
    return TravelRoomsForm{
        text("hotel"),
        text("checkIn"),
        text("checkOut"),
        o.optional<QList<Member>>(QStringLiteral("members")),
        o.optional<QList<Guest>>(QStringLiteral("guests")),
        o.optional<QList<TravelKeyLabel>>(QStringLiteral("roomTypes")),
        o.optional<qint64>(QStringLiteral("maxGuests")),
    };
}
