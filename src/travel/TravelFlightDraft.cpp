/*
 * Turns a flight record, or none, into the editable state of the flight form and that state back
 * into the request that saves it. The constructor flattens optional fields to plain texts, so the
 * form's edits and the lookup reply work on strings where empty means not given. An empty arrival
 * date stands for arrival on the departure day, a convention shared by adding a leg, the
 * other-arrival switch and the lookup. Legs are addressed by index, and an index out of range
 * changes nothing. Whether a flight was passed in decides the title, the save path and the
 * fallback selection.
 */
#include "travel/TravelFlightDraft.h"

#include "core/API.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "travel/TravelOverview.h"
#include "travel/TravelText.h"
#include "travel/TravelTime.h"

#include <QtCore/QJsonArray>
#include <QtCore/QSet>

#include <algorithm>

// All eleven keys are present even when their texts are empty, so a field the user cleared reaches
// the service as an empty string and not as a missing key.
QJsonObject TravelLegDraft::json() const
{
    return QJsonObject{
        {QStringLiteral("number"), number},       {QStringLiteral("from"), from},
        {QStringLiteral("to"), to},               {QStringLiteral("dep_date"), depDate},
        {QStringLiteral("dep_time"), depTime},    {QStringLiteral("arr_date"), arrDate},
        {QStringLiteral("arr_time"), arrTime},    {QStringLiteral("terminal"), terminal},
        {QStringLiteral("arr_terminal"), arrTerminal}, {QStringLiteral("tail"), tail},
        {QStringLiteral("aircraft"), aircraft},
    };
}

TravelFlightDraft::TravelFlightDraft(const std::optional<TravelFlight> &f) : flight(f)
{
    type = f && f->type ? *f->type : QStringLiteral("commercial");
    label = f ? f->label.value_or(QString()) : QString();
    notes = f ? f->notes.value_or(QString()) : QString();
    visibleAll = f && f->visibleAll.value_or(false);
    // Unlike visibleAll, which is off when the record lacks it, these two are on unless the record
    // says false.
    showLocators = f && f->showLocators ? *f->showLocators : true;
    showSeats = f && f->showSeats ? *f->showSeats : true;
    if (f) {
        for (const TravelLeg &leg : f->legList()) {
            TravelLegDraft d;
            // A leg stored before its typed values were kept has only the service's own; it
            // opens with those, so that saving it does not blank its number and airports.
            d.number = leg.numberInput ? *leg.numberInput : leg.number.value_or(QString());
            d.from = leg.fromInput ? *leg.fromInput : leg.from.value_or(QString());
            d.to = leg.toInput ? *leg.toInput : leg.to.value_or(QString());
            d.depDate = leg.depDate.value_or(QString());
            d.depTime = leg.depTime.value_or(QString());
            d.arrDate = leg.arrDate.value_or(QString());
            d.arrTime = leg.arrTime.value_or(QString());
            d.terminal = leg.terminal.value_or(QString());
            d.arrTerminal = leg.arrTerminal.value_or(QString());
            d.tail = leg.tail.value_or(QString());
            d.aircraft = leg.aircraft.value_or(QString());
            legs.append(d);
        }
        for (const TravelPassenger &p : f->passengerList()) {
            // An empty member id names no member: such a passenger is a guest.
            if (p.memberId && !p.memberId->isEmpty()) {
                // Being listed on the record means being on the flight, so the entry starts
                // switched on. The map holds one entry per member id; a repeated id keeps the last
                // one's code and seat.
                pax.insert(*p.memberId, TravelPaxDraft{true, p.recordLocator.value_or(QString()), p.seat.value_or(QString())});
            } else {
                TravelGuestDraft g;
                g.name = p.name.value_or(QString());
                g.code = p.recordLocator.value_or(QString());
                g.seat = p.seat.value_or(QString());
                guests.append(g);
            }
        }
    }
    // Keeps the list from being empty, for a new flight as well as for a record without legs;
    // applyDefaultDay() relies on that one blank leg.
    if (legs.isEmpty())
        legs.append(TravelLegDraft{});
}

QString TravelFlightDraft::title() const
{
    return flight ? L10n::t("Edit flight") : L10n::t("Add flight");
}

bool TravelFlightDraft::canSave() const
{
    // One leg with one of these four texts is enough. Blanks alone do not count, and neither do
    // dates, times or terminals.
    return std::any_of(legs.cbegin(), legs.cend(), [](const TravelLegDraft &leg) {
        return !travelTrimmed(leg.number).isEmpty() || !travelTrimmed(leg.tail).isEmpty() || !travelTrimmed(leg.from).isEmpty()
            || !travelTrimmed(leg.to).isEmpty();
    });
}

void TravelFlightDraft::applyDefaultDay(const QString &day)
{
    // An edited flight keeps its missing day, and a day already entered is not overwritten.
    if (!flight && legs.size() == 1 && legs.first().depDate.isEmpty())
        legs.first().depDate = day;
}

void TravelFlightDraft::addLeg()
{
    if (!canAddLeg())
        return;
    TravelLegDraft leg;
    // An empty arrival date means the last leg lands on the day it leaves. A leg leaving on the
    // 7th and landing on the 8th gives a new leg on the 8th; without an arrival date it gives the
    // 7th.
    if (!legs.isEmpty())
        leg.depDate = legs.last().arrDate.isEmpty() ? legs.last().depDate : legs.last().arrDate;
    legs.append(leg);
}

void TravelFlightDraft::removeLeg(int index)
{
    // Index 0 is refused along with those out of range, which keeps at least one leg in the list.
    if (index >= 1 && index < legs.size())
        legs.removeAt(index);
}

bool TravelFlightDraft::otherArrival(int index) const
{
    if (index < 0 || index >= legs.size())
        return false;
    const TravelLegDraft &leg = legs.at(index);
    // The switch has no stored state of its own; it is read from the two dates, so writing or
    // clearing arrDate is what turns it on or off.
    return !leg.arrDate.isEmpty() && leg.arrDate != leg.depDate;
}

void TravelFlightDraft::setOtherArrival(int index, bool on, const QString &today)
{
    if (index < 0 || index >= legs.size())
        return;
    TravelLegDraft &leg = legs[index];
    if (!on) {
        leg.arrDate.clear();
        return;
    }
    // There is no departure day to count from, so the arrival starts at today.
    if (leg.depDate.isEmpty()) {
        leg.arrDate = today;
        return;
    }
    // The day after departure: the usual other day of a flight that lands later.
    const auto departure = DayFormat::iso(leg.depDate);
    // Departure on the 7th proposes the 8th. A departure text that cannot be read as a day falls
    // back to today.
    leg.arrDate = departure ? DayFormat::isoString(departure->addDays(1)) : today;
    if (leg.arrDate == leg.depDate)
        leg.arrDate = DayFormat::isoString(QDate::currentDate().addDays(1));
}

void TravelFlightDraft::removeGuest(const QUuid &id)
{
    // Guests are matched by their draft id, since two of them may have the same name or none yet.
    // An unknown id removes nothing.
    guests.removeIf([&](const TravelGuestDraft &g) { return g.id == id; });
}

QString TravelFlightDraft::lookupPath(const QString &base, const QString &number, const QString &day)
{
    return base + QStringLiteral("/flights/lookup?number=") + TravelQuery::encode(number) + QStringLiteral("&date=")
        + TravelQuery::encode(day);
}

// The index is checked again because the legs may have changed while the request was under way. A
// hit overwrites the leg's fields and leaves a summary line; any other outcome changes only the
// message.
void TravelFlightDraft::applyLookup(int index, const std::optional<TravelFlightLookup> &reply, const QString &number, const QString &day)
{
    if (index < 0 || index >= legs.size())
        return;
    TravelLegDraft &leg = legs[index];
    if (reply && reply->ok.value_or(false) && reply->flight) {
        const TravelFlightLookup::Hit &hit = *reply->flight;
        // Number, departure date and terminals are replaced only by non-empty texts, so a sparse
        // hit does not blank them. Airports and times are taken whenever present, even when empty.
        auto nonEmpty = [](const std::optional<QString> &v) { return v && !v->isEmpty(); };
        if (nonEmpty(hit.number))
            leg.number = *hit.number;
        if (hit.from)
            leg.from = *hit.from;
        if (hit.to)
            leg.to = *hit.to;
        if (nonEmpty(hit.depDate))
            leg.depDate = *hit.depDate;
        if (hit.depTime)
            leg.depTime = *hit.depTime;
        // Must follow the update of depDate, since it compares with the leg's new departure day.
        // Landing on the same day, or a hit without an arrival date, clears the field; leaving on
        // the 7th and landing on the 8th stores the 8th.
        leg.arrDate = hit.arrDate && *hit.arrDate != leg.depDate ? *hit.arrDate : QString();
        if (hit.arrTime)
            leg.arrTime = *hit.arrTime;
        if (nonEmpty(hit.terminal))
            leg.terminal = *hit.terminal;
        if (nonEmpty(hit.arrTerminal))
            leg.arrTerminal = *hit.arrTerminal;
        // Built from the hit and not from the leg, for example "AB 123 FRA 10:15 → JFK 13:05".
        QString summary = hit.number.value_or(QString()) + QLatin1Char(' ') + hit.from.value_or(QString()) + QLatin1Char(' ')
            + hit.depTime.value_or(QString()) + QStringLiteral(" → ") + hit.to.value_or(QString()) + QLatin1Char(' ')
            + hit.arrTime.value_or(QString());
        if (nonEmpty(hit.airline))
            summary += QStringLiteral(" · ") + *hit.airline;
        if (reply->flights && reply->flights->size() > 1)
            summary += QStringLiteral(" · ") + L10n::t("%d legs, first one filled in").replace(QLatin1String("%d"), QString::number(reply->flights->size()));
        leg.lookupMessage = summary;
        return;
    }
    // A failed request has no code and so ends in the last branch, as does a code not listed here.
    const QString code = reply ? reply->code.value_or(QString()) : QString();
    if (code == QLatin1String("not_configured")) {
        leg.lookupMessage = L10n::t("Flight search is not set up yet (FLIGHT_API_KEY).");
    } else if (code == QLatin1String("not_found")) {
        QString text = L10n::t("No flight %@ found on %@.");
        const qsizetype first = text.indexOf(QLatin1String("%@"));
        if (first >= 0)
            text.replace(first, 2, number.toUpper());
        // The search for the second placeholder starts behind the inserted number, so that text
        // the user typed is not taken for a placeholder. With "ab 123" the first one is at 10, and
        // the search goes on at 16.
        const qsizetype second = text.indexOf(QLatin1String("%@"), first >= 0 ? first + number.size() : 0);
        if (second >= 0)
            text.replace(second, 2, TravelTime::shortDay(day));
        leg.lookupMessage = text;
    } else if (code == QLatin1String("invalid")) {
        leg.lookupMessage = L10n::t("Please enter a flight number like LH 123 and a date.");
    } else {
        leg.lookupMessage = L10n::t("Flight search is not reachable right now.");
    }
}

QString TravelFlightDraft::savePath(const QString &base) const
{
    return flight ? base + QStringLiteral("/flights/") + API::segment(flight->id) : base + QStringLiteral("/flights");
}

QJsonObject TravelFlightDraft::body(const QStringList &memberIds) const
{
    QJsonArray passengers;
    auto passenger = [](const QString &id, const TravelPaxDraft &p) {
        return QJsonObject{{QStringLiteral("member_id"), id}, {QStringLiteral("record_locator"), p.code}, {QStringLiteral("seat"), p.seat}};
    };
    // Lets the second pass tell which members the first pass has already dealt with.
    const QSet<QString> listed(memberIds.begin(), memberIds.end());
    // Members the options list come first, in that order, and only those switched on.
    for (const QString &id : memberIds) {
        if (const auto it = pax.constFind(id); it != pax.constEnd() && it->on)
            passengers.append(passenger(id, *it));
    }
    // Members who are on the flight but not among the options follow in order of their ids.
    // Without this pass, saving would drop them from the passengers.
    for (auto it = pax.constBegin(); it != pax.constEnd(); ++it) {
        if (it->on && !listed.contains(it.key()))
            passengers.append(passenger(it.key(), *it));
    }
    QJsonArray guestList;
    for (const TravelGuestDraft &g : guests) {
        // A guest row without a name is left out, even if it has a code or seat. The name itself
        // is sent as typed, untrimmed.
        if (!travelTrimmed(g.name).isEmpty())
            guestList.append(QJsonObject{{QStringLiteral("name"), g.name}, {QStringLiteral("record_locator"), g.code}, {QStringLiteral("seat"), g.seat}});
    }
    QJsonArray legList;
    for (const TravelLegDraft &leg : legs)
        legList.append(leg.json());
    return QJsonObject{
        {QStringLiteral("type"), type},
        {QStringLiteral("label"), label},
        {QStringLiteral("notes"), notes},
        {QStringLiteral("visible_all"), visibleAll},
        {QStringLiteral("show_locators"), showLocators},
        {QStringLiteral("show_seats"), showSeats},
        {QStringLiteral("legs"), legList},
        {QStringLiteral("passengers"), passengers},
        {QStringLiteral("guests"), guestList},
    };
}

std::optional<QString> TravelFlightDraft::selectionAfterSave(const QByteArray &reply) const
{
    // A new flight has no id to fall back on, so its selection depends on the reply alone.
    return TravelSaved::selection(reply, QStringLiteral("f:"), flight ? std::optional(flight->id) : std::nullopt);
}
