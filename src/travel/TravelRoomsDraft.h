#pragma once

#include "travel/TravelHotel.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// One crew member's row of a room list.
struct TravelRoomDraft {
    QString id; // the member's id
    QString name;
    std::optional<QString> detail, color;
    bool selected = false;
    QString room, roomType;
};

// One guest's row of a room list.
struct TravelRoomGuestDraft {
    QUuid id = QUuid::createUuid();
    QString name, room, roomType;
};

// What the room-list editor holds: the rows made from the service's form once it has
// arrived, the guest rule, and the body of the PUT. Nothing can be typed before the form has
// loaded, so nothing typed is ever replaced by it.
class TravelRoomsDraft {
public:
    explicit TravelRoomsDraft(const TravelHotel &hotel) : hotel(hotel) {}

    TravelHotel hotel;
    QList<TravelRoomDraft> people;
    QList<TravelRoomGuestDraft> guests;
    QList<TravelKeyLabel> types;
    int maxGuests = 12;
    bool loaded = false;

    QString title() const;
    QString path(const QString &base) const;
    void load(const TravelRoomsForm &form);
    bool canAddGuest() const { return guests.size() < maxGuests; }
    void addGuest() { guests.append(TravelRoomGuestDraft{}); }
    void removeGuest(const QUuid &id);
    // The room type choices: "–" for none, then the offered types.
    QList<QPair<QString, QString>> typeChoices() const;
    QJsonObject body() const;
};
