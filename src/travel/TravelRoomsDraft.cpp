/*
 * Turns the service's room form into editable rows and the edited rows back into the body of a
 * save. load must run first, since it fills people, guests, types and the guest limit together and
 * then sets loaded. Editing works on those public lists directly, and body reads whatever they
 * hold when it is called.
 */
#include "travel/TravelRoomsDraft.h"

#include "core/API.h"
#include "core/L10n.h"
#include "travel/TravelText.h"

#include <QtCore/QJsonArray>

QString TravelRoomsDraft::title() const
{
    return L10n::t("Room list") + QStringLiteral(" · ") + hotel.name.value_or(QString());
}

QString TravelRoomsDraft::path(const QString &base) const
{
    return base + QStringLiteral("/lodgings/") + API::segment(hotel.id) + QStringLiteral("/rooms");
}

void TravelRoomsDraft::load(const TravelRoomsForm &form)
{
    types = form.roomTypes.value_or(QList<TravelKeyLabel>());
    maxGuests = int(form.maxGuests.value_or(12));
    // Both lists are emptied before they are filled, so a second load replaces the rows instead of
    // doubling them.
    people.clear();
    for (const TravelRoomsForm::Member &m : form.members.value_or(QList<TravelRoomsForm::Member>())) {
        // The detail is the role, or the group where no role was given; a role that is present but
        // empty still wins over the group.
        people.append(TravelRoomDraft{m.memberId, m.name.value_or(QString()), m.role ? m.role : m.group, m.groupColor,
                                      m.selected.value_or(false), m.room.value_or(QString()), m.roomType.value_or(QString())});
    }
    guests.clear();
    for (const TravelRoomsForm::Guest &g : form.guests.value_or(QList<TravelRoomsForm::Guest>())) {
        TravelRoomGuestDraft d;
        d.name = g.name.value_or(QString());
        d.room = g.room.value_or(QString());
        d.roomType = g.roomType.value_or(QString());
        guests.append(d);
    }
    // A form without guests still gets one blank row to type into; body leaves it out while its
    // name is blank.
    if (guests.isEmpty())
        guests.append(TravelRoomGuestDraft{});
    loaded = true;
}

void TravelRoomsDraft::removeGuest(const QUuid &id)
{
    guests.removeIf([&](const TravelRoomGuestDraft &g) { return g.id == id; });
}

QList<QPair<QString, QString>> TravelRoomsDraft::typeChoices() const
{
    QList<QPair<QString, QString>> choices{{QString(), QStringLiteral("–")}};
    for (const TravelKeyLabel &t : types)
        choices.append({t.key, travelRoomType(t.key).value_or(L10n::t(t.label))});
    return choices;
}

QJsonObject TravelRoomsDraft::body() const
{
    QJsonArray members;
    for (const TravelRoomDraft &p : people) {
        // Members that are not selected are left out altogether, so a room typed for them is not
        // sent.
        if (p.selected)
            members.append(QJsonObject{{QStringLiteral("member_id"), p.id}, {QStringLiteral("room"), p.room}, {QStringLiteral("room_type"), p.roomType}});
    }
    QJsonArray guestList;
    for (const TravelRoomGuestDraft &g : guests) {
        // Trimming only decides whether the row counts; the name itself is sent as typed.
        if (!travelTrimmed(g.name).isEmpty())
            guestList.append(QJsonObject{{QStringLiteral("name"), g.name}, {QStringLiteral("room"), g.room}, {QStringLiteral("room_type"), g.roomType}});
    }
    return QJsonObject{{QStringLiteral("members"), members}, {QStringLiteral("guests"), guestList}};
}
