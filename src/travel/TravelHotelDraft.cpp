/*
 * Holds a hotel stay as the form edits it, fills it from a place search and builds the request
 * that saves it. The constructor splits the audience into the groups and tags that can be picked
 * and the member keys that are only carried along, and it records the stored order of audience and
 * amenities. body() uses that order to write entries back where they were, with later picks behind
 * them. A search and the detail request after it carry the same session text. Coordinates are sent
 * only after a place with a position has been applied.
 */
#include "travel/TravelHotelDraft.h"

#include "core/API.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "travel/TravelOverview.h"
#include "travel/TravelText.h"

#include <QtCore/QJsonArray>
#include <QtCore/QSet>
#include <QtCore/QUuid>

namespace {

// Empty when the text cannot be read as a day; callers must expect that.
QString dayAfter(const QString &day)
{
    const auto date = DayFormat::iso(day);
    return date ? DayFormat::isoString(date->addDays(1)) : QString();
}

} // namespace

QString TravelHotelDraft::newSession()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

TravelHotelDraft::TravelHotelDraft(const std::optional<TravelHotel> &h) : hotel(h), session(newSession())
{
    // Reads one optional text of the record through a member pointer, giving an empty text when
    // the field or the whole record is absent.
    auto text = [&h](std::optional<QString> TravelHotel::*member) { return h ? ((*h).*member).value_or(QString()) : QString(); };
    name = text(&TravelHotel::name);
    address = text(&TravelHotel::address);
    city = text(&TravelHotel::city);
    phone = text(&TravelHotel::phone);
    checkInDate = text(&TravelHotel::checkIn);
    checkOutDate = text(&TravelHotel::checkOut);
    confirmation = text(&TravelHotel::confirmation);
    notes = text(&TravelHotel::notes);
    // The default times are for new stays only. An existing stay without a time shows none, so
    // saving it does not add one unnoticed.
    checkInTime = h ? text(&TravelHotel::checkInTime) : QString::fromLatin1(defaultCheckIn);
    checkOutTime = h ? text(&TravelHotel::checkOutTime) : QString::fromLatin1(defaultCheckOut);
    if (h) {
        for (const TravelAudience &a : h->audience.value_or(QList<TravelAudience>())) {
            // Keys of single members are kept apart from the picked set, and body() appends them
            // unchanged; otherwise saving would lose them.
            if (a.key.startsWith(QLatin1String("member:")))
                keptMembers.append(a.key);
            else
                audience.insert(a.key), audienceOrder.append(a.key);
        }
        for (const TravelAmenity &a : h->amenities.value_or(QList<TravelAmenity>())) {
            // An amenity stored on the stay counts as switched on. Its place is remembered
            // separately, because switching it off must not shift the others.
            amenities.insert(a.id, TravelAmenityDraft{true, a.from.value_or(QString()), a.to.value_or(QString()), a.info.value_or(QString())});
            amenityOrder.append(a.id);
        }
    }
}

QString TravelHotelDraft::title() const
{
    return hotel ? L10n::t("Edit hotel") : L10n::t("Add hotel");
}

bool TravelHotelDraft::canSave() const
{
    return !travelTrimmed(name).isEmpty();
}

// Fills only empty dates. The check-in has to be settled first, as the check-out is the day after
// it: asked for the 7th, the stay runs from the 7th to the 8th.
void TravelHotelDraft::proposeDays(const std::optional<QString> &askedDay, const QString &defaultDay)
{
    if (checkInDate.isEmpty())
        checkInDate = askedDay ? *askedDay : defaultDay;
    if (checkOutDate.isEmpty())
        checkOutDate = dayAfter(checkInDate);
}

void TravelHotelDraft::setCheckIn(const QString &day)
{
    const bool changed = day != checkInDate;
    checkInDate = day;
    // ISO days compare as text in calendar order. For a stay from the 7th to the 9th, a check-in
    // on the 10th moves the check-out to the 11th, while one on the 8th leaves it alone. A day
    // that cannot be read also leaves it.
    if (changed && !checkOutDate.isEmpty() && checkOutDate < day) {
        if (const QString next = dayAfter(day); !next.isEmpty())
            checkOutDate = next;
    }
}

QString TravelHotelDraft::query() const
{
    return travelTrimmed(name);
}

QString TravelHotelDraft::searchPath(const QString &base) const
{
    return base + QStringLiteral("/places/search?q=") + TravelQuery::encode(query()) + QStringLiteral("&date=")
        + TravelQuery::encode(checkInDate) + QStringLiteral("&session=") + session;
}

QString TravelHotelDraft::detailPath(const QString &base, const TravelPlaceHit &hit) const
{
    return base + QStringLiteral("/places/detail?id=") + TravelQuery::encode(hit.placeId.value_or(QString())) + QStringLiteral("&name=")
        + TravelQuery::encode(hit.name.value_or(QString())) + QStringLiteral("&session=") + session;
}

// Replaces the previous results. A failed request and an empty result list look the same to the
// user: no hits and the hint to type the address.
void TravelHotelDraft::applyResults(const std::optional<TravelPlaceSearchResponse> &reply)
{
    results = reply ? reply->results.value_or(QList<TravelPlaceHit>()) : QList<TravelPlaceHit>();
    searchMessage = results.isEmpty() ? std::optional<QString>(L10n::t("Nothing found. Type the address yourself.")) : std::nullopt;
}

void TravelHotelDraft::apply(const TravelPlaceHit &hit)
{
    // The label stands in only when the hit has no name at all. Empty texts in the hit leave what
    // the form already holds.
    const std::optional<QString> title = hit.name ? hit.name : hit.label;
    if (title && !title->isEmpty())
        name = *title;
    if (hit.address && !hit.address->isEmpty())
        address = *hit.address;
    if (hit.city && !hit.city->isEmpty())
        city = *hit.city;
    // A hit without a latitude drops the earlier position, so that the coordinates of a place
    // picked before are not saved with the new address.
    geo = hit.lat ? std::optional<TravelPlaceHit>(hit) : std::nullopt;
    searchMessage.reset();
}

QString TravelHotelDraft::savePath(const QString &base) const
{
    return hotel ? base + QStringLiteral("/lodgings/") + API::segment(hotel->id) : base + QStringLiteral("/lodgings");
}

QJsonObject TravelHotelDraft::body(const std::optional<TravelOptions> &options) const
{
    // The record's groups and tags in its order, those picked since after them.
    QStringList added;
    // The picked keys form a set without a dependable order, so the new ones are sorted to make
    // the same picks give the same body.
    for (const QString &key : audience) {
        if (!audienceOrder.contains(key))
            added.append(key);
    }
    added.sort();
    QJsonArray keys;
    for (const QString &key : audienceOrder + added) {
        // The stored order still lists keys that were unpicked since, hence the check against the
        // set. With B and A stored, B unpicked and D and C added, the result is A, C, D.
        if (audience.contains(key) && !keys.contains(key))
            keys.append(key);
    }
    for (const QString &key : keptMembers)
        keys.append(key);
    QJsonObject body{
        {QStringLiteral("name"), name},
        {QStringLiteral("address"), address},
        {QStringLiteral("city"), city},
        {QStringLiteral("phone"), phone},
        {QStringLiteral("check_in_date"), checkInDate},
        {QStringLiteral("check_in_time"), checkInTime},
        {QStringLiteral("check_out_date"), checkOutDate},
        {QStringLiteral("check_out_time"), checkOutTime},
        {QStringLiteral("confirmation"), confirmation},
        {QStringLiteral("notes"), notes},
        {QStringLiteral("audience"), keys},
    };
    // Without the tour's amenity list the key is left out of the body altogether, which differs
    // from sending an empty list.
    if (options && options->amenities) {
        QJsonArray list;
        QSet<QString> listed;
        // The three passes below overlap, so an id already written is skipped and keeps its
        // earlier place.
        auto add = [&list, &listed](const QString &id, const TravelAmenityDraft &a) {
            if (listed.contains(id))
                return;
            listed.insert(id);
            list.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("on"), true}, {QStringLiteral("from"), a.from},
                                    {QStringLiteral("to"), a.to}, {QStringLiteral("info"), a.info}});
        };
        // The stay's own amenities first, in its order; those switched on since after them.
        for (const QString &id : amenityOrder) {
            const auto it = amenities.constFind(id);
            if (it != amenities.constEnd() && it->on)
                add(id, *it);
        }
        // Collects each amenity on offer, switched on or not, so that the last pass finds just
        // those the form could not show.
        QSet<QString> offered;
        for (const TravelAmenityDef &def : *options->amenities) {
            offered.insert(def.id);
            const auto it = amenities.constFind(def.id);
            if (it != amenities.constEnd() && it->on)
                add(def.id, *it);
        }
        // An amenity the tour no longer offers is not shown in the form; the stay keeps it.
        for (auto it = amenities.constBegin(); it != amenities.constEnd(); ++it) {
            if (it->on && !offered.contains(it.key()))
                add(it.key(), *it);
        }
        body.insert(QStringLiteral("amenities"), list);
    }
    // The constructor copies no coordinates from the record, so saving without applying a place
    // leaves out all four keys. Both coordinates are needed; country and time zone may be empty.
    if (geo && geo->lat && geo->lng) {
        body.insert(QStringLiteral("lat"), *geo->lat);
        body.insert(QStringLiteral("lng"), *geo->lng);
        body.insert(QStringLiteral("cc"), geo->cc.value_or(QString()));
        body.insert(QStringLiteral("tz"), geo->tz.value_or(QString()));
    }
    return body;
}

std::optional<QString> TravelHotelDraft::selectionAfterSave(const QByteArray &reply) const
{
    return TravelSaved::selection(reply, QStringLiteral("h:"), hotel ? std::optional(hotel->id) : std::nullopt);
}
