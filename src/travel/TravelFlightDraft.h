#pragma once

#include "travel/TravelFlight.h"
#include "travel/TravelFlightLookup.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>

// One leg of a flight as the flight editor edits it.
struct TravelLegDraft {
    QUuid id = QUuid::createUuid(); // identifies the draft on screen; never sent
    QString number, from, to, depDate, depTime, arrDate, arrTime, terminal, arrTerminal, tail, aircraft;
    std::optional<QString> lookupMessage; // the last lookup's line under the leg; never sent

    // The leg as the save sends it: eleven texts as typed.
    QJsonObject json() const;
};

// A crew member's place on the flight.
struct TravelPaxDraft {
    bool on = false;
    QString code, seat;
};

// A passenger who is not in the crew.
struct TravelGuestDraft {
    QUuid id = QUuid::createUuid();
    QString name, code, seat;
};

// What the flight editor holds while its sheet is open, and every rule that works on it: made
// from the flight (or none), changed by the form and the lookup, turned into the save's body.
// Plain data: the sheet over it only shows and binds it.
class TravelFlightDraft {
public:
    explicit TravelFlightDraft(const std::optional<TravelFlight> &flight);

    std::optional<TravelFlight> flight; // the record edited; none for a new flight
    QString type, label, notes;
    bool visibleAll = false, showLocators = true, showSeats = true;
    QList<TravelLegDraft> legs;             // never empty
    QMap<QString, TravelPaxDraft> pax;       // by member id
    QList<TravelGuestDraft> guests;

    static constexpr int maxLegs = 4;
    static constexpr int maxGuests = 6;

    // "Add flight" or "Edit flight", translated.
    QString title() const;
    // Whether a leg says which flight it is (a number, a registration or an airport): a flight
    // with none would be saved as a blank row.
    bool canSave() const;

    // The start of a new flight: its one empty leg departs on the default day.
    void applyDefaultDay(const QString &day);

    bool canAddLeg() const { return legs.size() < maxLegs; }
    // A connecting flight, departing on the day the last one lands (or leaves).
    void addLeg();
    // The first leg stays.
    void removeLeg(int index);
    // "Other arrival date": on while the arrival day differs from the departure day.
    bool otherArrival(int index) const;
    void setOtherArrival(int index, bool on, const QString &today);

    TravelPaxDraft paxOf(const QString &memberId) const { return pax.value(memberId); }
    void setPax(const QString &memberId, const TravelPaxDraft &entry) { pax.insert(memberId, entry); }
    bool canAddGuest() const { return guests.size() < maxGuests; }
    void addGuest() { guests.append(TravelGuestDraft{}); }
    void removeGuest(const QUuid &id);

    // The lookup of a leg: its request path, and its reply applied to the leg (a missing reply
    // is a failed request). `number` and `day` are the leg's texts when the lookup started.
    static QString lookupPath(const QString &base, const QString &number, const QString &day);
    void applyLookup(int index, const std::optional<TravelFlightLookup> &reply, const QString &number, const QString &day);

    // The save: path, method and body. `memberIds` are the members the options list, in order.
    QString savePath(const QString &base) const;
    QString saveMethod() const { return flight ? QStringLiteral("PUT") : QStringLiteral("POST"); }
    QJsonObject body(const QStringList &memberIds) const;
    // The selection after a save: the reply's id, else the edited flight's.
    std::optional<QString> selectionAfterSave(const QByteArray &reply) const;
};
