#pragma once

#include "travel/TravelOptions.h"
#include "travel/TravelPlaces.h"
#include "travel/TravelTransfer.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// What the ground-trip editor holds while its sheet is open (a transfer, a drive or a train
// ride), and every rule that works on it: made from the trip (or none), the day's prefill and
// quick routes, the key and request of the route preview, the timetable search and its pick,
// the riders, and the save's body. Plain data under a thin sheet.
class TravelTransferDraft {
public:
    TravelTransferDraft(const std::optional<TravelTransfer> &transfer, const QString &mode);

    std::optional<TravelTransfer> transfer;
    QString mode;
    QString day, label, vehicleType, depart, arrive, arrDate, fromLabel, fromAddress, toLabel, toAddress, vehicle, company,
        driverName, driverPhone, trainNumber, trainOperator, platform, seats, bookingRef, guests, notes;
    QList<TravelTrainLeg> trainLegs;
    QSet<QString> pax;
    QStringList paxOrder; // the trip's riders in the order it lists them
    bool paxAll = false;
    bool onlyPassengers = false;
    QSet<QString> audience;  // groups and tags
    QStringList keptMembers; // "member:" keys of the trip, sent back unchanged
    QList<TravelPlaceOption> places;
    QList<TravelRouteSuggestion> routes;
    QList<TravelTrainJourney> journeys;
    std::optional<QString> trainMessage;

    bool isTransfer() const { return mode == QLatin1String("transfer"); }
    bool isDrive() const { return mode == QLatin1String("drive"); }
    bool isTrain() const { return mode == QLatin1String("train"); }
    QString title() const;

    // The day's prefill: its request, and its reply (none for a failed request). Places only
    // go into empty place fields, and only when `fill`.
    QString prefillPath(const QString &base) const;
    void applyPrefill(const std::optional<TravelPrefill> &reply, bool fill);
    bool isPicked(const TravelRouteSuggestion &route) const;
    void useRoute(const TravelRouteSuggestion &route);
    void usePlace(bool from, const TravelPlaceOption &place);

    // The inputs of the route preview, joined; a change asks for a new preview.
    QString routeKey() const;
    // Whether both ends are long enough to ask (at least 3 characters each).
    bool canPreview() const;
    QString previewPath(const QString &base) const;
    // The prompt of an empty arrival: the preview's arrival, else "automatic".
    QString arrivalPrompt(const std::optional<TravelRoutePreview> &preview) const;
    void setArrivesOtherDay(bool on, const QString &today);

    // The riders: everyone on the tour, or members one by one.
    void setPaxAll(bool on, const QStringList &memberIds);
    void setMember(const QString &id, bool on);

    // The timetable search and its pick.
    bool canSearchTrains() const;
    QString trainSearchPath(const QString &base) const;
    void applyTrainSearch(const std::optional<TravelTrainSearch> &reply);
    void pick(const TravelTrainJourney &journey);
    static QString journeyLine(const std::optional<QString> &from, const std::optional<QString> &to, const std::optional<QString> &platform);
    static QString changes(qint64 count);

    QString savePath(const QString &base) const;
    QString saveMethod() const { return transfer ? QStringLiteral("PUT") : QStringLiteral("POST"); }
    QJsonObject body() const;
    std::optional<QString> selectionAfterSave(const QByteArray &reply) const;
};
