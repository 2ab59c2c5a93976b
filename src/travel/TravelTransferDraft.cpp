/*
 * Turns a ground trip into the editable state of its editor and back into the JSON a save sends.
 * The constructor flattens the record's optional texts into plain strings, so absent and empty
 * look the same from then on. Prefill, quick routes, places and train connections write into those
 * same fields, and the path builders and body() read them as they stand at the call. Whether
 * `transfer` holds a record decides between editing and adding, in the titles, the save path and
 * the row selected afterwards.
 */
#include "travel/TravelTransferDraft.h"

#include "core/API.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "travel/TravelOverview.h"
#include "travel/TravelText.h"

#include <QtCore/QJsonArray>

// The record's own mode wins over `m`, which counts for a new trip or a record without a mode.
TravelTransferDraft::TravelTransferDraft(const std::optional<TravelTransfer> &t, const QString &m)
    : transfer(t), mode(t && t->mode ? *t->mode : m)
{
    // Takes a pointer to member so that a missing record and a missing value both end as the empty
    // string.
    auto text = [&t](const std::optional<QString> TravelTransfer::*member) { return t ? ((*t).*member).value_or(QString()) : QString(); };
    day = text(&TravelTransfer::day);
    label = text(&TravelTransfer::label);
    vehicleType = t && t->vehicleType ? *t->vehicleType : QStringLiteral("van");
    depart = text(&TravelTransfer::depTime);
    // What the user entered, not what the service worked out from the drive. A record that
    // carries no input of its own but whose arrival was entered (a manual arrival, a train's
    // timetable) starts from its arrival, so that a save leaves it as it is instead of the
    // service working it out again by road.
    arrive = text(&TravelTransfer::arriveInput);
    arrDate = text(&TravelTransfer::arrDateInput);
    // A train with arrTime "14:10", arrDate "2025-03-08" and neither input starts with exactly
    // these two. An arriveInput that is present but empty counts as input and stays. The date is
    // tested separately, so an arrDateInput of the record is kept even when the time comes from
    // arrTime.
    const bool entered = t && (t->arriveManual.value_or(false) || mode == QLatin1String("train"));
    if (entered && !t->arriveInput) {
        arrive = t->arrTime.value_or(QString());
        if (!t->arrDateInput)
            arrDate = t->arrDate.value_or(QString());
    }
    fromLabel = text(&TravelTransfer::fromLabel);
    fromAddress = text(&TravelTransfer::fromAddress);
    toLabel = text(&TravelTransfer::toLabel);
    toAddress = text(&TravelTransfer::toAddress);
    vehicle = text(&TravelTransfer::vehicle);
    company = text(&TravelTransfer::company);
    driverName = text(&TravelTransfer::driverName);
    driverPhone = text(&TravelTransfer::driverPhone);
    trainNumber = text(&TravelTransfer::trainNumber);
    trainOperator = text(&TravelTransfer::trainOperator);
    platform = text(&TravelTransfer::platform);
    seats = text(&TravelTransfer::seats);
    bookingRef = text(&TravelTransfer::bookingRef);
    guests = text(&TravelTransfer::guests);
    notes = text(&TravelTransfer::notes);
    if (t) {
        trainLegs = t->trainLegs.value_or(QList<TravelTrainLeg>());
        // `pax` tells who rides, `paxOrder` keeps the record's order for body(). A rider without a
        // member id enters neither.
        for (const TravelRider &r : t->passengers.value_or(QList<TravelRider>())) {
            if (r.memberId)
                pax.insert(*r.memberId), paxOrder.append(*r.memberId);
        }
        // Must be read before the loop below, which leaves groups and tags out of `audience` when
        // it is set.
        onlyPassengers = t->onlyPassengers.value_or(false);
        for (const TravelAudience &a : t->audience.value_or(QList<TravelAudience>())) {
            // Single members are not offered here; their keys go back with the save, as the
            // hotel editor does, so editing a trip never drops who may see it.
            if (a.key.startsWith(QLatin1String("member:")))
                keptMembers.append(a.key);
            else if (!onlyPassengers)
                audience.insert(a.key);
        }
    }
}

QString TravelTransferDraft::title() const
{
    if (isTrain())
        return transfer ? L10n::t("Edit train") : L10n::t("Add train");
    if (isDrive())
        return transfer ? L10n::t("Edit drive") : L10n::t("Add drive");
    return transfer ? L10n::t("Edit transfer") : L10n::t("Add transfer");
}

QString TravelTransferDraft::prefillPath(const QString &base) const
{
    return base + QStringLiteral("/transfers/prefill?day=") + TravelQuery::encode(day) + QStringLiteral("&mode=") + TravelQuery::encode(mode);
}

// Without a reply the offered places and routes are emptied, so choices for an earlier day or mode
// do not linger. With `fill` off only these choices change and the form's texts stay.
void TravelTransferDraft::applyPrefill(const std::optional<TravelPrefill> &reply, bool fill)
{
    places = reply ? reply->places.value_or(QList<TravelPlaceOption>()) : QList<TravelPlaceOption>();
    routes = reply ? reply->routes.value_or(QList<TravelRouteSuggestion>()) : QList<TravelRouteSuggestion>();
    if (!fill || !reply || !reply->values)
        return;
    const TravelPrefill::Values &v = *reply->values;
    // Only empty fields are filled: with fromLabel "Ulm" typed and toLabel empty, a reply naming
    // both changes toLabel alone.
    for (const auto &[field, value] : {std::pair{&fromLabel, v.fromLabel}, std::pair{&fromAddress, v.fromAddress},
                                       std::pair{&toLabel, v.toLabel}, std::pair{&toAddress, v.toAddress}}) {
        if (field->isEmpty())
            *field = value.value_or(QString());
    }
}

// Compares all four texts exactly, an absent address counting as empty, so editing any of them
// after useRoute() ends the match.
bool TravelTransferDraft::isPicked(const TravelRouteSuggestion &route) const
{
    return fromLabel == route.fromLabel && fromAddress == route.fromAddress.value_or(QString()) && toLabel == route.toLabel
        && toAddress == route.toAddress.value_or(QString());
}

void TravelTransferDraft::useRoute(const TravelRouteSuggestion &route)
{
    fromLabel = route.fromLabel;
    fromAddress = route.fromAddress.value_or(QString());
    toLabel = route.toLabel;
    toAddress = route.toAddress.value_or(QString());
    // Only a plain transfer gets a label from the route, and only while its label is blank, so a
    // typed one survives.
    if (isTransfer() && travelTrimmed(label).isEmpty())
        label = route.fromLabel + QStringLiteral(" → ") + route.toLabel;
}

void TravelTransferDraft::usePlace(bool from, const TravelPlaceOption &place)
{
    (from ? fromLabel : toLabel) = place.label;
    (from ? fromAddress : toAddress) = place.address.value_or(QString());
}

// Covers the inputs previewPath() sends, so a changed key means a changed question. The separator
// keeps neighbouring fields apart: "ab" and "c" would otherwise read like "a" and "bc". The
// vehicle type counts for drives only, as in the path.
QString TravelTransferDraft::routeKey() const
{
    return QStringList{fromLabel, fromAddress, toLabel, toAddress, depart, isDrive() ? vehicleType : QString()}.join(QChar(0x1F));
}

// Each end is judged by its address, or by its label when the address is empty, and needs three
// characters after trimming: "Ulm" passes, "Ul" does not.
bool TravelTransferDraft::canPreview() const
{
    const QString a = travelTrimmed(fromAddress.isEmpty() ? fromLabel : fromAddress);
    const QString b = travelTrimmed(toAddress.isEmpty() ? toLabel : toAddress);
    return a.size() >= 3 && b.size() >= 3;
}

QString TravelTransferDraft::previewPath(const QString &base) const
{
    return base + QStringLiteral("/transfers/route-preview?from_label=") + TravelQuery::encode(fromLabel) + QStringLiteral("&from_address=")
        + TravelQuery::encode(fromAddress) + QStringLiteral("&to_label=") + TravelQuery::encode(toLabel) + QStringLiteral("&to_address=")
        + TravelQuery::encode(toAddress) + QStringLiteral("&depart=") + TravelQuery::encode(depart) + QStringLiteral("&vehicle_type=")
        + TravelQuery::encode(isDrive() ? vehicleType : QString());
}

QString TravelTransferDraft::arrivalPrompt(const std::optional<TravelRoutePreview> &preview) const
{
    // An arrival of "01:20" with plus 1 reads "01:20 +1"; with plus 0 or absent it is "01:20"
    // alone. Trains skip this, whatever the preview holds.
    if (!isTrain() && preview && preview->arrive && !preview->arrive->isEmpty()) {
        if (preview->plus && *preview->plus > 0)
            return *preview->arrive + QStringLiteral(" +") + QString::number(*preview->plus);
        return *preview->arrive;
    }
    return L10n::t("automatic");
}

void TravelTransferDraft::setArrivesOtherDay(bool on, const QString &today)
{
    // Switching on starts from the trip's day, or from `today` while no day is set. An empty
    // arrDate is the off state.
    arrDate = on ? (day.isEmpty() ? today : day) : QString();
}

// Switching off clears every rider, including those ticked one by one before.
void TravelTransferDraft::setPaxAll(bool on, const QStringList &memberIds)
{
    paxAll = on;
    pax = on ? QSet<QString>(memberIds.begin(), memberIds.end()) : QSet<QString>();
}

void TravelTransferDraft::setMember(const QString &id, bool on)
{
    if (on) {
        pax.insert(id);
    } else {
        pax.remove(id);
        // Once one member is taken out, "all" no longer holds. Ticking the last missing member
        // does not set it again.
        paxAll = false;
    }
}

bool TravelTransferDraft::canSearchTrains() const
{
    return !travelTrimmed(fromLabel).isEmpty() && !travelTrimmed(toLabel).isEmpty() && !day.isEmpty();
}

QString TravelTransferDraft::trainSearchPath(const QString &base) const
{
    // Without a departure time the search starts at 08:00.
    return base + QStringLiteral("/transfers/train-search?from=") + TravelQuery::encode(fromLabel) + QStringLiteral("&to=")
        + TravelQuery::encode(toLabel) + QStringLiteral("&date=") + TravelQuery::encode(day) + QStringLiteral("&time=")
        + TravelQuery::encode(depart.isEmpty() ? QStringLiteral("08:00") : depart);
}

void TravelTransferDraft::applyTrainSearch(const std::optional<TravelTrainSearch> &reply)
{
    // An absent reply and one without a true `ok` both count as unreachable. A good reply with an
    // empty list gets its own message, and one with hits clears any earlier message.
    if (reply && reply->ok.value_or(false)) {
        journeys = reply->journeys.value_or(QList<TravelTrainJourney>());
        trainMessage = journeys.isEmpty()
            ? std::optional<QString>(L10n::t("No connections found. Check the station names or enter the train by hand."))
            : std::nullopt;
        return;
    }
    journeys.clear();
    trainMessage = L10n::t("The timetable is not reachable right now. Enter the train by hand.");
}

// Times and stations the connection lacks leave the form's values alone, whereas train number,
// operator, platform and legs are always replaced, so nothing of a previously picked train
// remains.
void TravelTransferDraft::pick(const TravelTrainJourney &j)
{
    if (j.depTime)
        depart = *j.depTime;
    if (j.arrTime)
        arrive = *j.arrTime;
    // Set only for an arrival on another day: departing 2025-03-07 and arriving 2025-03-08 keeps
    // the latter, equal dates give an empty one. An arrival date without a departure date is kept.
    arrDate = !j.arrDate || (j.depDate && *j.depDate == *j.arrDate) ? QString() : *j.arrDate;
    trainNumber = j.train.value_or(QString());
    trainOperator = j.trainOperator.value_or(QString());
    platform = j.platform.value_or(QString());
    if (j.from && !j.from->isEmpty())
        fromLabel = *j.from;
    if (j.to && !j.to->isEmpty())
        toLabel = *j.to;
    trainLegs = j.legs.value_or(QList<TravelTrainLeg>());
    // Trimming removes the leading space left when the connection has no train name.
    if (label.isEmpty())
        label = travelTrimmed(j.train.value_or(QString()) + QLatin1Char(' ') + j.from.value_or(QString()) + QStringLiteral(" → ") + j.to.value_or(QString()));
    trainMessage.reset();
    // Stays last: `j` may refer to an element of `journeys`, which this destroys.
    journeys.clear();
}

QString TravelTransferDraft::journeyLine(const std::optional<QString> &from, const std::optional<QString> &to, const std::optional<QString> &platform)
{
    // An absent station leaves its side of the arrow empty. A full line reads "Ulm → Bonn ·
    // Platform 4".
    QString line = from.value_or(QString()) + QStringLiteral(" → ") + to.value_or(QString());
    if (platform && !platform->isEmpty())
        line += QStringLiteral(" · ") + L10n::t("Platform") + QLatin1Char(' ') + *platform;
    return line;
}

QString TravelTransferDraft::changes(qint64 count)
{
    if (count == 1)
        return L10n::t("1 change");
    if (count == 0)
        return L10n::t("direct");
    // The number goes in after the lookup, since the text is looked up with its "%d" in place.
    return L10n::t("%d changes").replace(QLatin1String("%d"), QString::number(count));
}

QString TravelTransferDraft::savePath(const QString &base) const
{
    // An existing trip is addressed by its id, a new one by the collection itself.
    return transfer ? base + QStringLiteral("/transfers/") + API::segment(transfer->id) : base + QStringLiteral("/transfers");
}

QJsonObject TravelTransferDraft::body() const
{
    QJsonArray paxList;
    // The riders go back in the trip's own order, the ones added since after them.
    QStringList added;
    // A QSet has no fixed order, so the added ids are sorted to give the same list each time.
    for (const QString &id : pax) {
        if (!paxOrder.contains(id))
            added.append(id);
    }
    added.sort();
    // With paxOrder c, a and pax holding a, b, c and d, the list is c, a, b, d. Unticking c drops
    // it here but leaves paxOrder alone, so ticking it again restores its place. The check on
    // paxList removes repeats when the record names a member twice.
    for (const QString &id : paxOrder + added) {
        if (pax.contains(id) && !paxList.contains(id))
            paxList.append(id);
    }
    QJsonArray audienceList;
    // While only passengers may see the trip, the audience is sent as an empty list.
    if (!onlyPassengers) {
        for (const QString &key : audience)
            audienceList.append(key);
    }
    if (!onlyPassengers) {
        for (const QString &key : keptMembers)
            audienceList.append(key);
    }
    QJsonObject body{
        {QStringLiteral("day"), day},
        {QStringLiteral("mode"), mode},
        {QStringLiteral("label"), label},
        {QStringLiteral("depart"), depart},
        {QStringLiteral("arrive"), arrive},
        {QStringLiteral("arr_date"), isTransfer() ? QString() : arrDate},
        {QStringLiteral("from_label"), fromLabel},
        {QStringLiteral("from_address"), fromAddress},
        {QStringLiteral("to_label"), toLabel},
        {QStringLiteral("to_address"), toAddress},
        {QStringLiteral("pax"), paxList},
        {QStringLiteral("pax_all"), paxAll},
        {QStringLiteral("guests"), guests},
        {QStringLiteral("only_passengers"), onlyPassengers},
        {QStringLiteral("audience"), audienceList},
        {QStringLiteral("notes"), notes},
    };
    // The draft holds the fields of all modes at once, but only those of the current mode are
    // sent. Transfers and drives share the vehicle and driver fields; the vehicle type goes with
    // drives alone.
    if (!isTrain()) {
        body.insert(QStringLiteral("vehicle"), vehicle);
        body.insert(QStringLiteral("company"), company);
        body.insert(QStringLiteral("driver_name"), driverName);
        body.insert(QStringLiteral("driver_phone"), driverPhone);
        if (isDrive())
            body.insert(QStringLiteral("vehicle_type"), vehicleType);
    } else {
        QJsonArray legs;
        for (const TravelTrainLeg &leg : trainLegs)
            legs.append(leg.json());
        body.insert(QStringLiteral("train_number"), trainNumber);
        body.insert(QStringLiteral("operator"), trainOperator);
        body.insert(QStringLiteral("platform"), platform);
        body.insert(QStringLiteral("seats"), seats);
        body.insert(QStringLiteral("booking_ref"), bookingRef);
        body.insert(QStringLiteral("train_legs"), legs);
    }
    return body;
}

std::optional<QString> TravelTransferDraft::selectionAfterSave(const QByteArray &reply) const
{
    // A reply with id "7" selects "t:7". Without a usable id, an edited trip "5" stays selected as
    // "t:5" and a new trip selects nothing.
    return TravelSaved::selection(reply, QStringLiteral("t:"), transfer ? std::optional(transfer->id) : std::nullopt);
}
