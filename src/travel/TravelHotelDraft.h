#pragma once

#include "travel/TravelHotel.h"
#include "travel/TravelOptions.h"
#include "travel/TravelPlaces.h"

#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// One amenity of a stay as the hotel editor edits it.
struct TravelAmenityDraft {
    bool on = false;
    QString from, to, info;
};

// What the hotel editor holds while its sheet is open, and the rules that work on it: made
// from the stay (or none), the days proposed when it opens, the place search's requests and
// hits, and the save's body. Plain data under a thin sheet.
class TravelHotelDraft {
public:
    explicit TravelHotelDraft(const std::optional<TravelHotel> &hotel);

    std::optional<TravelHotel> hotel;
    QString name, address, city, phone, checkInDate, checkInTime, checkOutDate, checkOutTime, confirmation, notes;
    QSet<QString> audience;            // groups and tags
    QStringList audienceOrder;         // the record's groups and tags in its order
    QStringList keptMembers;           // "member:" keys of the record, sent back unchanged
    QMap<QString, TravelAmenityDraft> amenities;
    QStringList amenityOrder; // the stay's amenities in the order it lists them
    std::optional<TravelPlaceHit> geo; // a place picked in this sheet
    QList<TravelPlaceHit> results;
    std::optional<QString> searchMessage;
    QString session;                   // of the place search; renewed after a detail lookup

    static constexpr const char *defaultCheckIn = "15:00";
    static constexpr const char *defaultCheckOut = "11:00";

    QString title() const;
    bool canSave() const;
    // When the sheet opens: an empty check-in gets the asked day (else the default day), an
    // empty check-out the day after.
    void proposeDays(const std::optional<QString> &askedDay, const QString &defaultDay);
    // A check-in moved past the check-out moves the check-out to the day after it.
    void setCheckIn(const QString &day);

    // The search text (the name without blanks around it), and whether it is long enough.
    QString query() const;
    bool canSearch() const { return query().size() >= 3; }
    QString searchPath(const QString &base) const;
    QString detailPath(const QString &base, const TravelPlaceHit &hit) const;
    void applyResults(const std::optional<TravelPlaceSearchResponse> &reply);
    // Whether a clicked hit needs its details first.
    static bool needsDetail(const TravelPlaceHit &hit) { return !hit.lat && hit.placeId; }
    void apply(const TravelPlaceHit &hit);

    TravelAmenityDraft amenity(const QString &id) const { return amenities.value(id); }
    void setAmenity(const QString &id, const TravelAmenityDraft &draft) { amenities.insert(id, draft); }

    QString savePath(const QString &base) const;
    QString saveMethod() const { return hotel ? QStringLiteral("PUT") : QStringLiteral("POST"); }
    QJsonObject body(const std::optional<TravelOptions> &options) const;
    std::optional<QString> selectionAfterSave(const QByteArray &reply) const;

    static QString newSession();
};
