/*
 * Decodes the guest list's JSON answers into records and builds the short lines of text for an
 * entry or a guest. RB_JSON_DECODE takes a record and the names of its fields; two decoders are
 * written out by hand because a JSON key differs from its member: "export" fills exports and
 * "default" fills defaultLimit, both keys being reserved words in C++. The text methods treat an
 * empty optional string like an absent one, so it leaves no separator behind in a joined line.
 */
#include "guests/GuestsRecords.h"

#include "core/JsonFields.h"

#include "core/L10n.h"

#include <QtCore/QStringList>

namespace {

QString s(const char *key)
{
    return QString::fromLatin1(key);
}

bool present(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

} // namespace

RB_JSON_DECODE(GuestsShowDay, date, type, city, place, status, total, approved, pending, pendingRequests)

RB_JSON_DECODE(GuestsDaysResponse, manager, canExport, defaultDate, defaultLimit, days)

RB_JSON_DECODE(GuestsEntry, type, place, city)

QString GuestsEntry::line() const
{
    QStringList parts;
    if (present(place))
        parts.append(*place);
    // Place "Arena" with city "Arena" gives "Arena" once; without a place the city stands alone.
    if (present(city) && (!place || *city != *place))
        parts.append(*city);
    return parts.join(QStringLiteral(", "));
}

RB_JSON_DECODE(GuestsSettings, enabled, adminOnly, totalTickets, requireApproval, showAllRequests, maxPerPerson, own,
               cutoffAt, cutoffDate, cutoffTime)

RB_JSON_DECODE(GuestsSummary, approved, pending, checkedIn, pendingRequests, total, left)

RB_JSON_DECODE(GuestsPass, id, name, quota, used)

RB_JSON_DECODE(GuestsRow, id, day, firstName, lastName, quantity, plus, passTypeId, passName, affiliation, notes,
               aftershow, status, requestedName, mine, canEdit, canDelete, checkedIn, checkedInLocal, email, phone)

QString GuestsRow::info() const
{
    QStringList parts;
    if (present(affiliation))
        parts.append(*affiliation);
    if (aftershow)
        parts.append(L10n::t("Aftershow"));
    if (present(notes))
        parts.append(*notes);
    return parts.join(QStringLiteral(" · "));
}

QString GuestsRow::displayName() const
{
    return present(firstName) ? lastName + QStringLiteral(", ") + *firstName : lastName;
}

RB_JSON_DECODE(GuestsExport, pdf, csv)

GuestsDayData GuestsDayData::decode(const Json::Object &o)
{
    // The values fill the members by position, so this order must match the struct: swapping two
    // neighbouring bool lines would still compile and mix up their meanings.
    return GuestsDayData{
        o.required<QString>(s("date")),
        o.optional<GuestsEntry>(s("entry")),
        o.required<bool>(s("manager")),
        o.required<bool>(s("canExport")),
        o.required<bool>(s("closed")),
        o.required<bool>(s("canRequest")),
        o.required<bool>(s("onlyOwn")),
        o.required<bool>(s("isFuture")),
        o.required<GuestsSettings>(s("settings")),
        o.required<GuestsSummary>(s("summary")),
        o.required<QList<GuestsPass>>(s("passes")),
        o.required<QList<GuestsRow>>(s("rows")),
        o.optional<GuestsExport>(s("export")),
    };
}

RB_JSON_DECODE(GuestsSettingsResponse, settings, passes)

RB_JSON_DECODE(GuestsLimitDay, date, type, city, place, capacity, status, total, own, approved, pending)

GuestsLimits GuestsLimits::decode(const Json::Object &o)
{
    // By position as well: the default limit first, then the days.
    return GuestsLimits{o.required<qint64>(s("default")), o.required<QList<GuestsLimitDay>>(s("days"))};
}

RB_JSON_DECODE(GuestsCheckInResult, id, checkedIn, checkedInLocal)
