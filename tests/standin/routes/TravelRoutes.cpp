/*
 * Answers a tour's travel calls: flights, ground trips, hotel stays with their rooms and nights,
 * the searches behind the editors and the CSV lists. Handlers work on a TourFile copy and store it
 * only once a change has succeeded, so a refused change leaves the stored bookings alone. Saves
 * run through saveBooking(), which a Booking tells the list, the check, the record builder and any
 * follow-up. The builders start from the stored record, so details that the body does not cover
 * can survive an edit. A stay is held both in the overview and in the nights it covers, and saving
 * or deleting one updates both.
 */
#include "standin/routes/Routes.h"

#include "standin/routes/TourFile.h"

#include <QtCore/QJsonArray>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <QtCore/QSet>
#include <QtCore/QTime>
#include <QtCore/QUrlQuery>

namespace standin {

namespace {

// The travel file of the call's tour ("travel/*.json": {"tour", "overview", "options",
// "nights"}), or nothing with `refusal` set; a tour without one starts with an empty file.
std::optional<TourFile> travelFile(Call &call, Answer &refusal)
{
    // The file is made on first use, so even a call that only reads can add one to the dataset.
    return TourFile::openOrMake(call, QLatin1String("travel/"), refusal, {});
}

// Answers one top-level object of the file by its key; a missing one reads as an empty object. The
// caller's rights are filled in only while "can_travel" is absent, so rights written in the file
// win. "nights" is answered as it is, without rights.
Answer part(Call &call, const QString &name)
{
    Answer refusal;
    const auto f = travelFile(call, refusal);
    if (!f)
        return refusal;
    QJsonObject answer = f->object({name});
    // A tour with no travel yet (a new one, or one whose travel nobody booked) answers the
    // user's rights on it all the same: with them the user books its first flight or stay.
    if ((name == QLatin1String("overview") || name == QLatin1String("options")) && !answer.contains(QLatin1String("can_travel"))) {
        // Rights that are missing at any level read as false: an access record without "can" gives
        // false for both travel and lodging.
        const QJsonObject rights = f->rights();
        const QJsonObject can = rights.value(QLatin1String("can")).toObject();
        answer.insert(QStringLiteral("can_travel"), can.value(QLatin1String("travel")).toBool());
        answer.insert(QStringLiteral("can_lodging"), can.value(QLatin1String("lodging")).toBool());
        answer.insert(QStringLiteral("admin"), rights.value(QLatin1String("admin")).toBool());
    }
    return Answer::json(answer);
}

// Removes the element with `id` from the overview's list `list` (and, for stays, from the
// nights they cover). 404 when there is none.
Answer removeBooking(Call &call, const QString &list, const QString &param)
{
    Answer refusal;
    auto f = travelFile(call, refusal);
    if (!f)
        return refusal;
    const QString id = call.param(param);
    // This takes the booking out of the copy's overview only. For a stay the nights have to follow
    // before the copy is stored, or they would go on listing a hotel that is gone.
    if (f->removeEntry({QStringLiteral("overview"), list}, id)) {
        QJsonObject &travel = f->data();
        if (list == QLatin1String("lodgings")) {
            // The file's "nights" is an object whose own "nights" key holds the list, hence the
            // two lookups of the same name.
            QJsonObject nights = travel.value(QLatin1String("nights")).toObject();
            QJsonArray all = nights.value(QLatin1String("nights")).toArray();
            for (qsizetype n = 0; n < all.size(); ++n) {
                QJsonObject night = all.at(n).toObject();
                QJsonArray hotels = night.value(QLatin1String("hotels")).toArray();
                // Going backwards keeps the indexes still to be visited valid after a removal, and
                // it takes out every entry with the id, not just the first.
                for (qsizetype h = hotels.size() - 1; h >= 0; --h) {
                    if (hotels.at(h).toObject().value(QLatin1String("id")).toString() == id)
                        hotels.removeAt(h);
                }
                // Each level read above is a copy, so the change is handed up step by step: hotels
                // into the night, the night into the list, the list into "nights" and that into
                // the file.
                night.insert(QStringLiteral("hotels"), hotels);
                all.replace(n, night);
            }
            nights.insert(QStringLiteral("nights"), all);
            travel.insert(QStringLiteral("nights"), nights);
        }
        f->store();
        return Answer::noContent();
    }
    return Answer::notFound();
}

// The live status of a flight: the service asks the flight search and stores what it says on
// the legs. The stand-in's search says every leg is on time at its gate.
Answer flightStatus(Call &call)
{
    Answer refusal;
    auto f = travelFile(call, refusal);
    if (!f)
        return refusal;
    // entry() hands out a copy, so the changed flight has to go back through replaceEntry() before
    // the file is stored.
    if (auto found = f->entry({QStringLiteral("overview"), QStringLiteral("flights")}, call.param(QStringLiteral("flight")))) {
        QJsonObject flight = *found;
        QJsonArray legs = flight.value(QLatin1String("legs")).toArray();
        for (qsizetype l = 0; l < legs.size(); ++l) {
            QJsonObject leg = legs.at(l).toObject();
            leg.insert(QStringLiteral("has_status"), true);
            leg.insert(QStringLiteral("status"), QStringLiteral("scheduled"));
            leg.insert(QStringLiteral("status_text"), QStringLiteral("On time"));
            // A gate already on the leg is kept. Otherwise it comes from the leg's index: the
            // first leg gets B20, the second B21.
            if (!leg.contains(QLatin1String("dep_gate")))
                leg.insert(QStringLiteral("dep_gate"), QStringLiteral("B%1").arg(20 + l));
            legs.replace(l, leg);
        }
        flight.insert(QStringLiteral("legs"), legs);
        // The id was not touched since entry() found the flight, so the replacement finds the same
        // record and its result needs no test.
        f->replaceEntry({QStringLiteral("overview"), QStringLiteral("flights")}, flight);
        f->store();
        return Answer::json({{QStringLiteral("ok"), true}});
    }
    return Answer::notFound();
}

// A CSV file the service makes: a header line and one line per entry.
Answer csv(const QStringList &lines)
{
    // The last line is ended as well, so a list without entries still gives a body with the header
    // and one line break.
    return {200, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), "text/csv"};
}

Answer transfersCsv(Call &call)
{
    Answer refusal;
    const auto f = travelFile(call, refusal);
    if (!f)
        return refusal;
    const QJsonObject overview =
        f->data().value(QLatin1String("overview")).toObject();
    QStringList lines{QStringLiteral("day,label,from,to")};
    for (const QJsonValue &trip : overview.value(QLatin1String("transfers")).toArray()) {
        const QJsonObject o = trip.toObject();
        // A missing value becomes an empty cell, so a trip without a label still fills four
        // columns and the rest stay under their headers.
        lines.append(QStringList{o.value(QLatin1String("day")).toString(), o.value(QLatin1String("label")).toString(),
                                 o.value(QLatin1String("from_label")).toString(), o.value(QLatin1String("to_label")).toString()}
                         .join(QLatin1Char(',')));
    }
    return csv(lines);
}

// Writes the `entries` of one booking as CSV: the booking is the element of the overview's `list`
// whose id is the path's `param`. The header comes from the caller and has to fit the two cells
// built per entry. An unknown id gives 404, while a booking without entries gives the header
// alone.
Answer listCsv(Call &call, const QString &list, const QString &param, const QString &entries, const QString &header)
{
    Answer refusal;
    const auto f = travelFile(call, refusal);
    if (!f)
        return refusal;
    const QJsonObject overview =
        f->data().value(QLatin1String("overview")).toObject();
    for (const QJsonValue &item : overview.value(list).toArray()) {
        const QJsonObject o = item.toObject();
        if (o.value(QLatin1String("id")).toString() != call.param(param))
            continue;
        QStringList lines{header};
        for (const QJsonValue &entry : o.value(entries).toArray()) {
            const QJsonObject e = entry.toObject();
            QStringList people;
            for (const QJsonValue &p : e.value(QLatin1String("people")).toArray())
                people.append(p.toString());
            // One line serves passengers and rooms, because the fields an entry lacks read as
            // empty text. A passenger "Ann" in seat "4A" gives "Ann,4A"; room "12" with Ann and
            // Ben gives "12,Ann Ben". An entry with both a name and a room would run them together
            // in one cell.
            lines.append(QStringList{e.value(QLatin1String("name")).toString() + e.value(QLatin1String("room")).toString(),
                                     e.value(QLatin1String("seat")).toString() + people.join(QLatin1Char(' '))}
                             .join(QLatin1Char(',')));
        }
        return csv(lines);
    }
    return Answer::notFound();
}

// The flight a save's body describes, as the overview lists it: the legs with the typed
// values kept next to the service's own (upper case), passengers named from the options. A
// leg sent back with the same number, airports and day as the stored one at its place keeps
// what the service found out about it (airline, cities, duration, live status).
QJsonObject flightFrom(const QJsonObject &body, const QString &id, const QJsonObject &options, const QString &viewer,
                       const QJsonObject &earlier)
{
    QJsonArray legs, route;
    const QJsonArray sent = body.value(QLatin1String("legs")).toArray();
    const QJsonArray stored = earlier.value(QLatin1String("legs")).toArray();
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const QJsonObject in = sent.at(i).toObject();
        auto text = [&](const char *key) { return in.value(QLatin1String(key)).toString(); };
        const QString number = text("number").toUpper(), from = text("from").toUpper(), to = text("to").toUpper();
        QJsonObject leg;
        // Stored legs are matched by position, not searched for. If a leg is added in front, the
        // later ones are compared with their former neighbours and, being different, start afresh
        // without the stored details.
        if (i < stored.size()) {
            const QJsonObject was = stored.at(i).toObject();
            // The comparison uses the stored typed values (the "_input" keys) and ignores case, so
            // retyping "lhr" as "LHR" does not count as a change.
            auto same = [&](const char *storedKey, const char *sentKey) {
                return was.value(QLatin1String(storedKey)).toString().compare(text(sentKey), Qt::CaseInsensitive) == 0;
            };
            if (same("number_input", "number") && same("from_input", "from") && same("to_input", "to") && same("dep_date", "dep_date"))
                leg = was;
        }
        // These are written even when empty, so a field cleared in the editor is cleared on a kept
        // leg too. "seq" counts from 1 and is renewed, as legs may have been added or removed.
        for (const auto &[key, value] : std::initializer_list<std::pair<const char *, QJsonValue>>{
                 {"seq", int(i) + 1}, {"number_input", text("number")}, {"from_input", text("from")}, {"to_input", text("to")},
                 {"dep_date", text("dep_date")}, {"dep_time", text("dep_time")}, {"arr_time", text("arr_time")},
                 {"terminal", text("terminal")}, {"arr_terminal", text("arr_terminal")}, {"tail", text("tail")},
                 {"aircraft", text("aircraft")}})
            leg.insert(QLatin1String(key), value);
        // A kept leg may still carry its former arrival date; it is dropped here and comes back
        // only if the body sends one.
        leg.remove(QStringLiteral("arr_date"));
        if (!number.isEmpty())
            leg.insert("code", number), leg.insert("number", number);
        if (!from.isEmpty())
            leg.insert("from", from);
        if (!to.isEmpty())
            leg.insert("to", to);
        if (!text("arr_date").isEmpty())
            leg.insert("arr_date", text("arr_date"));
        legs.append(leg);
        // The route takes one starting airport and then each leg's destination, so connecting
        // airports appear once: LHR to JFK and JFK to LAX give LHR, JFK, LAX. The departure
        // airports of later legs are not listed.
        if (route.isEmpty() && !from.isEmpty())
            route.append(from);
        if (!to.isEmpty())
            route.append(to);
    }
    QStringList routeText;
    for (const QJsonValue &v : route)
        routeText.append(v.toString());
    const QJsonObject first = legs.isEmpty() ? QJsonObject() : legs.first().toObject();
    QJsonArray passengers;
    bool mine = false;
    for (const QJsonValue &v : body.value(QLatin1String("passengers")).toArray()) {
        const QJsonObject p = v.toObject();
        const QString member = p.value(QLatin1String("member_id")).toString();
        // What the service knows of a passenger it had already (the group) stays.
        QJsonObject out;
        // Passengers are recognised by their member id. An empty id matches nobody, so such
        // entries do not inherit one another's details.
        for (const QJsonValue &was : earlier.value(QLatin1String("passengers")).toArray()) {
            if (was.toObject().value(QLatin1String("member_id")).toString() == member && !member.isEmpty())
                out = was.toObject();
        }
        // Qt removes a key when an undefined value is inserted. A body that leaves out "seat" or
        // "record_locator" therefore takes the stored one away instead of keeping it.
        for (const auto &[key, value] : std::initializer_list<std::pair<const char *, QJsonValue>>{
                 {"member_id", member}, {"record_locator", p.value(QLatin1String("record_locator"))}, {"seat", p.value(QLatin1String("seat"))}})
            out.insert(QLatin1String(key), value);
        // Name and colour are read from the options at each save, so a renamed member is listed
        // under the new name. A member the options do not know keeps what the stored passenger
        // had, if anything.
        for (const QJsonValue &m : options.value(QLatin1String("members")).toArray()) {
            if (m.toObject().value(QLatin1String("id")).toString() == member) {
                out.insert("name", m.toObject().value(QLatin1String("name")));
                out.insert("group_color", m.toObject().value(QLatin1String("group_color")));
            }
        }
        if (member == viewer)
            out.insert("is_me", true), mine = true;
        passengers.append(out);
    }
    for (const QJsonValue &v : body.value(QLatin1String("guests")).toArray()) {
        const QJsonObject g = v.toObject();
        // Guests have no member id to be matched by, so they are built from the body alone and
        // follow the members in the list.
        passengers.append(QJsonObject{{"name", g.value(QLatin1String("name"))}, {"guest", true},
                                      {"record_locator", g.value(QLatin1String("record_locator"))}, {"seat", g.value(QLatin1String("seat"))}});
    }
    const QString depDate = first.value(QLatin1String("dep_date")).toString(), depTime = first.value(QLatin1String("dep_time")).toString();
    // The moments are worked out again from the legs; anything else the service keeps.
    QJsonObject flight = earlier;
    // The flight's arrival is that of its last leg, while its departure comes from the first. Both
    // read as empty for a flight without legs.
    const QString arrTime = legs.isEmpty() ? QString() : legs.last().toObject().value(QLatin1String("arr_time")).toString();
    const QString arrDate = legs.isEmpty() ? QString() : legs.last().toObject().value(QLatin1String("arr_date")).toString();
    // The moment of arrival stays while the last leg lands as it did.
    const QJsonArray storedLegs = earlier.value(QLatin1String("legs")).toArray();
    // If the last leg was stored with 14:20 and comes back with 14:20 and the same arrival date,
    // the landing is the same; 14:35 makes it a new one. Two missing dates count as equal. A new
    // flight has no stored legs, so it never passes.
    const bool sameLanding = !storedLegs.isEmpty() && earlier.value(QLatin1String("arr_time")).toString() == arrTime
        && storedLegs.last().toObject().value(QLatin1String("arr_date")).toString() == arrDate;
    // "dep" is removed in any case and rebuilt below. "arr" and "arr_date" are removed only when
    // the landing changed; nothing here works them out again, so the flight is then without them.
    for (const char *key : {"dep", "arr", "arr_date"}) {
        if (!(sameLanding && QLatin1String(key) != QLatin1String("dep")))
            flight.remove(QLatin1String(key));
    }
    // Written over the stored flight, so keys not named here survive. The values taken straight
    // from the body, such as "notes" or "label", are removed when the body leaves them out,
    // because inserting an undefined value deletes the key.
    for (const auto &[key, value] : std::initializer_list<std::pair<const char *, QJsonValue>>{
             {"id", id}, {"type", body.value(QLatin1String("type"))}, {"label", body.value(QLatin1String("label"))},
             {"notes", body.value(QLatin1String("notes"))}, {"visible_all", body.value(QLatin1String("visible_all"))},
             {"show_locators", body.value(QLatin1String("show_locators"))}, {"show_seats", body.value(QLatin1String("show_seats"))},
             {"route", routeText.join(QStringLiteral(" → "))}, {"day", depDate}, {"dep_date", depDate}, {"dep_time", depTime},
             {"arr_time", legs.isEmpty() ? QString() : legs.last().toObject().value(QLatin1String("arr_time")).toString()},
             {"mine", mine}, {"past", false}, {"can_edit", true}, {"legs", legs}, {"passengers", passengers}})
        flight.insert(QLatin1String(key), value);
    // A first leg at 09:30 ends the moment in "T09:30:00Z", one without a time in "T00:00:00Z".
    // Without a date there is no "dep" at all, as the stored one was removed above.
    if (!depDate.isEmpty())
        flight.insert("dep", depDate + QLatin1Char('T') + (depTime.isEmpty() ? QStringLiteral("00:00") : depTime) + QStringLiteral(":00Z"));
    return flight;
}


// The flight search: the dataset's "lookups" of the travel file, by the number without blanks
// in upper case; "invalid" without a number or day, "not_found" for any other number.
Answer lookupFlight(Call &call)
{
    Answer refusal;
    const auto f = travelFile(call, refusal);
    if (!f)
        return refusal;
    const QUrlQuery query(call.request.query);
    const QString number = query.queryItemValue(QStringLiteral("number"), QUrl::FullyDecoded);
    const QString date = query.queryItemValue(QStringLiteral("date"), QUrl::FullyDecoded);
    // Both cases answer an ordinary JSON body with "ok" false and a code, not an error, so the
    // caller has to look at "ok".
    if (number.trimmed().isEmpty() || date.isEmpty())
        return Answer::json({{"ok", false}, {"code", "invalid"}});
    // The dataset's keys must be upper case and without blanks to be found: "xy 12" is looked up
    // as "XY12".
    const QString key = number.toUpper().remove(QLatin1Char(' '));
    const QJsonObject lookups = f->data().value(QLatin1String("lookups")).toObject();
    if (!lookups.contains(key))
        return Answer::json({{"ok", false}, {"code", "not_found"}});
    QJsonObject answer = lookups.value(key).toObject();
    QJsonObject hit = answer.value(QLatin1String("flight")).toObject();
    // "overnight" is a marker of the dataset: it decides the arrival date and is taken out of the
    // flight before it is sent.
    const bool overnight = hit.value(QLatin1String("overnight")).toBool();
    hit.remove(QStringLiteral("overnight"));
    hit.insert(QStringLiteral("dep_date"), date);
    const auto day = QDate::fromString(date, Qt::ISODate);
    // An overnight flight asked for on 31 May arrives on 1 June, the month's end being handled by
    // QDate. A date that does not parse is sent back unchanged as the arrival date.
    hit.insert(QStringLiteral("arr_date"), overnight && day.isValid() ? day.addDays(1).toString(Qt::ISODate) : date);
    answer.insert(QStringLiteral("flight"), hit);
    return Answer::json(answer);
}

// The audience keys of a save's body as the overview lists them: named and coloured from the
// options' groups and tags.
QJsonArray audienceFrom(const QJsonObject &body, const QJsonObject &options)
{
    QJsonArray audience;
    for (const QJsonValue &key : body.value(QLatin1String("audience")).toArray()) {
        // The entry starts with the key alone, so a key that neither list knows is still answered,
        // without name and colour. Tags are read after groups: where both hold the key, the tag's
        // name and colour win.
        QJsonObject entry{{"key", key}};
        for (const char *list : {"groups", "tags"}) {
            for (const QJsonValue &g : options.value(QLatin1String(list)).toArray()) {
                if (g.toObject().value(QLatin1String("key")) == key)
                    entry.insert("name", g.toObject().value(QLatin1String("name"))), entry.insert("color", g.toObject().value(QLatin1String("color")));
            }
        }
        audience.append(entry);
    }
    return audience;
}

// The stay a hotel save's body describes, as the overview lists it.
QJsonObject stayFrom(const QJsonObject &body, const QString &id, const QJsonObject &options, const QJsonObject &earlier)
{
    auto text = [&](const char *key) { return body.value(QLatin1String(key)).toString(); };
    const QJsonArray audience = audienceFrom(body, options);
    QJsonArray amenities;
    for (const QJsonValue &v : body.value(QLatin1String("amenities")).toArray()) {
        const QJsonObject a = v.toObject();
        // Each amenity is made from the body's id, info and hours, with only the name looked up.
        // An id that the options do not list goes without a name.
        QJsonObject out{{"id", a.value(QLatin1String("id"))}, {"info", a.value(QLatin1String("info"))},
                        {"from", a.value(QLatin1String("from"))}, {"to", a.value(QLatin1String("to"))}};
        for (const QJsonValue &d : options.value(QLatin1String("amenities")).toArray()) {
            if (d.toObject().value(QLatin1String("id")) == a.value(QLatin1String("id")))
                out.insert("name", d.toObject().value(QLatin1String("name")));
        }
        const QString from = a.value(QLatin1String("from")).toString(), to = a.value(QLatin1String("to")).toString();
        // One end is enough: 07:00 to 10:00 gives "07:00–10:00", and a start alone gives "07:00–".
        // With neither there is no "hours" key.
        if (!from.isEmpty() || !to.isEmpty())
            out.insert("hours", from + QStringLiteral("–") + to);
        amenities.append(out);
    }
    const QDate in = QDate::fromString(text("check_in_date"), Qt::ISODate), out = QDate::fromString(text("check_out_date"), Qt::ISODate);
    QJsonObject stay = earlier;
    // Text fields missing from the body are written as empty text, so a save has to send them all.
    // Amenities and the location below are different: they change only when the body contains
    // them.
    for (const auto &[key, value] : std::initializer_list<std::pair<const char *, QJsonValue>>{
             {"id", id}, {"name", text("name")}, {"address", text("address")}, {"city", text("city")}, {"phone", text("phone")},
             {"confirmation", text("confirmation")}, {"notes", text("notes")}, {"check_in", text("check_in_date")},
             {"check_out", text("check_out_date")}, {"check_in_time", text("check_in_time")}, {"check_out_time", text("check_out_time")},
             {"audience", audience}, {"can_edit", true}})
        stay.insert(QLatin1String(key), value);
    if (body.contains(QLatin1String("amenities")))
        stay.insert("amenities", amenities);
    // Counts nights, not days: in on the 3rd and out on the 5th gives 2, and leaving on the day of
    // arrival gives 0. Both dates have to parse before the count is written.
    if (in.isValid() && out.isValid())
        stay.insert("nights", int(in.daysTo(out)));
    for (const char *key : {"lat", "lng"}) {
        if (body.contains(QLatin1String(key)))
            stay.insert(QLatin1String(key), body.value(QLatin1String(key)));
    }
    return stay;
}

// Puts a stay into the nights it covers, and takes it out of the others.
void coverNights(QJsonObject &travel, const QJsonObject &stay)
{
    // `stay` is the finished record, so its dates are under "check_in" and "check_out", not under
    // the body's "check_in_date" and "check_out_date". Each night is gone through, covered or not,
    // because a change of dates may have to take the stay out of some.
    QJsonObject nights = travel.value(QLatin1String("nights")).toObject();
    QJsonArray all = nights.value(QLatin1String("nights")).toArray();
    const QString id = stay.value(QLatin1String("id")).toString();
    const QString in = stay.value(QLatin1String("check_in")).toString(), out = stay.value(QLatin1String("check_out")).toString();
    for (qsizetype n = 0; n < all.size(); ++n) {
        QJsonObject night = all.at(n).toObject();
        QJsonArray hotels = night.value(QLatin1String("hotels")).toArray();
        // What the night knew of the stay besides (the rooms, the times) stays with it.
        QJsonObject entry;
        // The entry is taken out of every night first and put back only where the dates cover it,
        // which handles new, moved and shortened stays alike. Going backwards keeps the remaining
        // indexes right while entries are removed.
        for (qsizetype h = hotels.size() - 1; h >= 0; --h) {
            if (hotels.at(h).toObject().value(QLatin1String("id")).toString() == id) {
                entry = hotels.at(h).toObject();
                hotels.removeAt(h);
            }
        }
        const QString date = night.value(QLatin1String("date")).toString();
        // Compared as text, which is the order of time for dates written year first. The night of
        // check-out is not covered: in on the 3rd and out on the 5th takes the nights of the 3rd
        // and 4th, and equal dates take none.
        if (in <= date && date < out) {
            for (const auto &[key, value] : std::initializer_list<std::pair<const char *, QJsonValue>>{
                     {"id", id}, {"name", stay.value(QLatin1String("name"))}, {"address", stay.value(QLatin1String("address"))},
                     {"city", stay.value(QLatin1String("city"))}, {"check_in", in}, {"check_out", out},
                     {"confirmation", stay.value(QLatin1String("confirmation"))}})
                entry.insert(QLatin1String(key), value);
            // A saved stay goes to the end of the night's hotels, even if it stood first before.
            // prefill() proposes the first hotel, so saving one of several can change that
            // proposal.
            hotels.append(entry);
            // The night now has a hotel, so its mark as missing one has to go.
            if (night.value(QLatin1String("state")).toString() == QLatin1String("missing"))
                night.remove(QStringLiteral("state"));
        }
        // Written back for uncovered nights too, as the stay may just have been removed from them.
        night.insert(QStringLiteral("hotels"), hotels);
        all.replace(n, night);
    }
    nights.insert(QStringLiteral("nights"), all);
    travel.insert(QStringLiteral("nights"), nights);
}


// The room list of a stay as the editor reads it: every member of the options, ticked when a
// room of the stay names them, and the guests of the rooms.
Answer roomsForm(Call &call)
{
    Answer refusal;
    const auto f = travelFile(call, refusal);
    if (!f)
        return refusal;
    const QJsonObject travel = f->data();
    for (const QJsonValue &v : travel.value(QLatin1String("overview")).toObject().value(QLatin1String("lodgings")).toArray()) {
        const QJsonObject stay = v.toObject();
        if (stay.value(QLatin1String("id")).toString() != call.param(QStringLiteral("stay")))
            continue;
        QJsonArray members, guests;
        // Names of members found in a room. They separate members from guests in the second pass,
        // since rooms list people by name only.
        QSet<QString> placed;
        for (const QJsonValue &m : travel.value(QLatin1String("options")).toObject().value(QLatin1String("members")).toArray()) {
            const QJsonObject member = m.toObject();
            QJsonObject row{{"member_id", member.value(QLatin1String("id"))}, {"name", member.value(QLatin1String("name"))},
                            {"role", member.value(QLatin1String("role"))}, {"group", member.value(QLatin1String("group"))},
                            {"group_color", member.value(QLatin1String("group_color"))}, {"selected", false}};
            for (const QJsonValue &r : stay.value(QLatin1String("rooms")).toArray()) {
                // Rooms hold names and no ids, so a member is matched by the exact name. For a
                // member named in two rooms, the later room's number and type replace the earlier
                // ones.
                if (r.toObject().value(QLatin1String("people")).toArray().contains(member.value(QLatin1String("name")))) {
                    row.insert("selected", true);
                    row.insert("room", r.toObject().value(QLatin1String("room")));
                    row.insert("room_type", r.toObject().value(QLatin1String("room_type")));
                    placed.insert(member.value(QLatin1String("name")).toString());
                }
            }
            members.append(row);
        }
        for (const QJsonValue &r : stay.value(QLatin1String("rooms")).toArray()) {
            for (const QJsonValue &p : r.toObject().value(QLatin1String("people")).toArray()) {
                // With members Ann and Ben and a room holding Ann and Cy, Ann is ticked with that
                // room, Ben stays unticked and Cy becomes a guest. The member rows must be
                // finished first, or Ann would be listed here as well.
                if (!placed.contains(p.toString()))
                    guests.append(QJsonObject{{"name", p}, {"room", r.toObject().value(QLatin1String("room"))},
                                              {"room_type", r.toObject().value(QLatin1String("room_type"))}});
            }
        }
        return Answer::json({{"hotel", stay.value(QLatin1String("name"))}, {"check_in", stay.value(QLatin1String("check_in"))},
                             {"check_out", stay.value(QLatin1String("check_out"))}, {"members", members}, {"guests", guests},
                             {"room_types", travel.value(QLatin1String("options")).toObject().value(QLatin1String("room_types"))},
                             {"max_guests", 12}});
    }
    return Answer::notFound();
}

// Replaces the room list of a stay: rooms made from the ticked members and the guests. A
// single room with more than one person is refused, as the service does.
Answer putRooms(Call &call)
{
    Answer refusal;
    auto f = travelFile(call, refusal);
    if (!f)
        return refusal;
    QJsonObject &travel = f->data();
    const QJsonObject body = call.request.json();
    QMap<QString, QJsonObject> rooms; // by room
    // The map sorts by key, so this list keeps the order in which the rooms were first named; the
    // stored list follows it.
    QStringList order;
    int count = 0;
    auto place = [&](const QString &name, const QString &room, const QString &type) {
        // A person without a room number gets a room of their own. The number of rooms so far
        // makes the key new each time: nobody before gives "#0", and after that room and a room
        // "12" the next one is "#2". Such keys stay internal, as "room" is written only when it
        // was sent.
        const QString key = room.isEmpty() ? QStringLiteral("#") + QString::number(order.size()) : room;
        if (!rooms.contains(key)) {
            // The type comes from the first person placed in the room; a different type sent with
            // a later person of the same room is not looked at.
            QJsonObject entry{{"room_type", type}, {"people", QJsonArray()}};
            if (!room.isEmpty())
                entry.insert("room", room);
            rooms.insert(key, entry);
            order.append(key);
        }
        QJsonObject entry = rooms.value(key);
        QJsonArray people = entry.value(QLatin1String("people")).toArray();
        people.append(name);
        entry.insert("people", people);
        rooms.insert(key, entry);
        // Counts people, not rooms, and becomes the stay's "n_rooming".
        ++count;
    };
    const QJsonObject options = travel.value(QLatin1String("options")).toObject();
    for (const QJsonValue &v : body.value(QLatin1String("members")).toArray()) {
        const QJsonObject m = v.toObject();
        // The member id stands in as the name when the options do not know the member. Otherwise
        // the name is stored, which is what roomsForm() later matches by.
        QString name = m.value(QLatin1String("member_id")).toString();
        for (const QJsonValue &o : options.value(QLatin1String("members")).toArray()) {
            if (o.toObject().value(QLatin1String("id")) == m.value(QLatin1String("member_id")))
                name = o.toObject().value(QLatin1String("name")).toString();
        }
        place(name, m.value(QLatin1String("room")).toString(), m.value(QLatin1String("room_type")).toString());
    }
    for (const QJsonValue &v : body.value(QLatin1String("guests")).toArray()) {
        const QJsonObject g = v.toObject();
        place(g.value(QLatin1String("name")).toString(), g.value(QLatin1String("room")).toString(), g.value(QLatin1String("room_type")).toString());
    }
    QJsonArray list;
    for (const QString &key : order) {
        const QJsonObject room = rooms.value(key);
        // Tested once all people are placed, as members and guests can share a room. It comes
        // before any change to the stay, so one overfull single room refuses the whole list.
        if (room.value(QLatin1String("room_type")).toString() == QLatin1String("single") && room.value(QLatin1String("people")).toArray().size() > 1)
            return Answer::message(422, QStringLiteral("Room %1 is a single but has more than one person.").arg(room.value(QLatin1String("room")).toString()));
        list.append(room);
    }
    QJsonObject overview = travel.value(QLatin1String("overview")).toObject();
    QJsonArray stays = overview.value(QLatin1String("lodgings")).toArray();
    for (qsizetype i = 0; i < stays.size(); ++i) {
        QJsonObject stay = stays.at(i).toObject();
        if (stay.value(QLatin1String("id")).toString() != call.param(QStringLiteral("stay")))
            continue;
        // The old rooms are replaced as a whole: whoever is missing from the body is no longer in
        // a room.
        stay.insert("rooms", list);
        stay.insert("n_rooming", count);
        stays.replace(i, stay);
        // The stay is a copy inside copied lists, so list and overview are inserted again before
        // the file is stored.
        overview.insert(QStringLiteral("lodgings"), stays);
        travel.insert(QStringLiteral("overview"), overview);
        f->store();
        return Answer::json({{"ok", true}});
    }
    return Answer::notFound();
}

// The place search of the hotel editor: the travel file's "places" whose name, label, city
// or address holds the query; the detail of a place id gives the place with its location.
Answer placeSearch(Call &call, bool detail)
{
    Answer refusal;
    const auto f = travelFile(call, refusal);
    if (!f)
        return refusal;
    const QUrlQuery query(call.request.query);
    const QJsonArray places = f->data().value(QLatin1String("places")).toArray();
    if (detail) {
        // The detail is found by the exact place id and ignores "q"; the search below does the
        // opposite.
        const QString id = query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
        for (const QJsonValue &v : places) {
            QJsonObject place = v.toObject();
            if (place.value(QLatin1String("place_id")).toString() == id) {
                // The dataset holds the location under its own "detail_" keys. Here they move to
                // "lat" and "lng", while the search results drop them, so a caller needs the
                // detail call to learn the location.
                place.insert("lat", place.value(QLatin1String("detail_lat")));
                place.insert("lng", place.value(QLatin1String("detail_lng")));
                place.remove(QStringLiteral("detail_lat"));
                place.remove(QStringLiteral("detail_lng"));
                return Answer::json({{"result", place}});
            }
        }
        // An unknown id is not an error: the answer just has no "result".
        return Answer::json({});
    }
    const QString q = query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded).toLower();
    QJsonArray results;
    for (const QJsonValue &v : places) {
        QJsonObject place = v.toObject();
        place.remove(QStringLiteral("detail_lat"));
        place.remove(QStringLiteral("detail_lng"));
        for (const char *key : {"label", "name", "city", "address"}) {
            // Any text contains the empty one, so an empty query lists every place.
            if (place.value(QLatin1String(key)).toString().toLower().contains(q)) {
                results.append(place);
                // One matching field is enough; going on would list the place again for each
                // further match.
                break;
            }
        }
    }
    return Answer::json({{"results", results}});
}

// A drive between two places, as the stand-in works it out: between two of the tour's cities
// that it knows (named in a place's name or address) by the distance between them, on the
// road some quarter longer than the straight line, at 75 km/h and ten minutes to get going;
// within a city, or where it knows neither, 12 km in 25 minutes.
struct Drive {
    // These defaults are the drive within a city, which driveBetween() returns untouched when it
    // has no two different cities to measure.
    int km = 12;
    int minutes = 25;
    QString distance() const { return QString::number(km) + QStringLiteral(" km"); }
    QString time() const
    {
        // 25 gives "25 min", 150 gives "2 h 30 min" and 60 gives "1 h 0 min".
        return minutes < 60 ? QString::number(minutes) + QStringLiteral(" min")
                            : QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
    }
};

// Belfast to Dublin is about 140 km in a straight line. Times 1.25 that is 175 km, which takes 140
// minutes at 75 km/h; with ten more the drive is 150 minutes, "2 h 30 min".
Drive driveBetween(const QString &from, const QString &to)
{
    struct City {
        const char *name;
        double lat, lng;
    };
    static const City cities[] = {{"Belfast", 54.597, -5.930}, {"Dublin", 53.350, -6.260}, {"London", 51.507, -0.128},
                                  {"Bristol", 51.455, -2.588},  {"Manchester", 53.481, -2.243}, {"Glasgow", 55.864, -4.252},
                                  {"Köln", 50.938, 6.960},      {"Berlin", 52.520, 13.405},   {"Hamburg", 53.551, 9.994},
                                  {"Amsterdam", 52.368, 4.904}};
    const auto find = [](const QString &place) -> const City * {
        // The first city of the table found in the text wins, wherever it stands there: a text
        // naming both London and Belfast counts as Belfast.
        for (const City &city : cities) {
            if (place.contains(QString::fromUtf8(city.name), Qt::CaseInsensitive))
                return &city;
        }
        return nullptr;
    };
    const City *a = find(from), *b = find(to);
    Drive drive;
    // Both pointers lead into the same static table, so equal pointers mean the same city.
    if (!a || !b || a == b)
        return drive;
    constexpr double earth = 6371.0, rad = std::numbers::pi / 180.0;
    const double dLat = (b->lat - a->lat) * rad, dLng = (b->lng - a->lng) * rad;
    // The haversine formula for the distance on a sphere; it takes radians, hence the factor `rad`
    // on each angle.
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
                   + std::cos(a->lat * rad) * std::cos(b->lat * rad) * std::sin(dLng / 2) * std::sin(dLng / 2);
    const double straight = 2 * earth * std::asin(std::sqrt(h));
    drive.km = int(std::lround(straight * 1.25));
    // Dividing by 5, rounding and multiplying again gives the nearest five minutes: 152 becomes
    // 150 and 153 becomes 155. It starts from the rounded kilometres, so time and distance shown
    // belong together.
    drive.minutes = int(std::lround((drive.km / 75.0 * 60 + 10) / 5.0)) * 5;
    return drive;
}

// The ground trip a save's body describes, as the overview lists it.
// What the body does not speak of stays as stored; what the service works out from the body
// (times, the drive, the riders' names) is worked out again.
// Whether a trip saved without an arrival goes the way its stored arrival was worked out for:
// the same day, departure, mode and places, and an arrival that was not entered.
bool sameRoute(const QJsonObject &earlier, const QJsonObject &body)
{
    // A new trip has nothing to keep, an entered arrival was not worked out from the route, and
    // without a stored arrival there is nothing to reuse.
    if (earlier.isEmpty() || earlier.value(QLatin1String("arrive_manual")).toBool() || !earlier.contains(QLatin1String("arr_time")))
        return false;
    const auto stored = [&](const char *key) { return earlier.value(QLatin1String(key)).toString(); };
    const auto sent = [&](const char *key) { return body.value(QLatin1String(key)).toString(); };
    // A stored trip without a mode is compared as a transfer, so sending "transfer" for it is no
    // change of route.
    const QString mode = stored("mode").isEmpty() ? QStringLiteral("transfer") : stored("mode");
    // The departure is "dep_time" in the record but "depart" in the body; the other names agree.
    return mode == sent("mode") && stored("day") == sent("day") && stored("dep_time") == sent("depart")
        && stored("from_label") == sent("from_label") && stored("from_address") == sent("from_address")
        && stored("to_label") == sent("to_label") && stored("to_address") == sent("to_address");
}

QJsonObject tripFrom(const QJsonObject &body, const QString &id, const QJsonObject &options, const QJsonObject &earlier)
{
    auto text = [&](const char *key) { return body.value(QLatin1String(key)).toString(); };
    QJsonObject trip = earlier;
    // All that depends on the route or the times is removed first, so no old arrival or distance
    // can stay beside a new departure. The branches below put back or work out what still holds.
    for (const char *key : {"dep", "arr", "arr_time", "arrive_input", "arrive_manual", "duration", "distance", "arr_date_input", "arr_date",
                            "vehicle_label"})
        trip.remove(QLatin1String(key));
    // These are taken from the body even when empty, so a save has to send them all.
    // "only_passengers" is removed when the body lacks it, as inserting an undefined value deletes
    // the key.
    for (const auto &[key, value] : std::initializer_list<std::pair<const char *, QJsonValue>>{
             {"id", id}, {"mode", text("mode")}, {"day", text("day")}, {"label", text("label")}, {"dep_time", text("depart")},
             {"from_label", text("from_label")}, {"from_address", text("from_address")}, {"to_label", text("to_label")},
             {"to_address", text("to_address")}, {"guests", text("guests")}, {"notes", text("notes")}, {"can_edit", true},
             {"only_passengers", body.value(QLatin1String("only_passengers"))}})
        trip.insert(QLatin1String(key), value);
    // The arrival it holds sent back for the same departure: the trip stays as it was.
    const bool sameArrival = !earlier.isEmpty() && !text("arrive").isEmpty() && text("arrive") == earlier.value(QLatin1String("arr_time")).toString()
        && text("depart") == earlier.value(QLatin1String("dep_time")).toString() && text("day") == earlier.value(QLatin1String("day")).toString()
        && text("arr_date") == earlier.value(QLatin1String("arr_date")).toString();
    // An editor may send back the arrival it was shown. This case has to come before the typed
    // one, which would mark a worked out arrival as entered by hand and so keep it from being
    // worked out again later.
    if (sameArrival) {
        for (const char *key : {"arr", "arr_time", "arrive_input", "arrive_manual", "duration", "distance", "arr_date_input", "arr_date"}) {
            if (earlier.contains(QLatin1String(key)))
                trip.insert(QLatin1String(key), earlier.value(QLatin1String(key)));
        }
    } else if (!text("arrive").isEmpty()) {
        // An arrival that differs from the stored one, or comes with another departure, counts as
        // typed. Duration and distance stay removed in this case.
        trip.insert("arr_time", text("arrive"));
        trip.insert("arrive_input", text("arrive"));
        trip.insert("arrive_manual", true);
    } else if (sameRoute(earlier, body)) {
        // The route is the one worked out before: its arrival, time and distance stay.
        for (const char *key : {"arr", "arr_time", "duration", "distance", "arr_date"}) {
            // "arrive_manual" and "arrive_input" are not in this list, because sameRoute() has
            // ruled out an arrival entered by hand.
            if (earlier.contains(QLatin1String(key)))
                trip.insert(QLatin1String(key), earlier.value(QLatin1String(key)));
        }
    } else if (!text("depart").isEmpty()) {
        // Worked out from the drive.
        const Drive drive = driveBetween(text("from_label") + u' ' + text("from_address"), text("to_label") + u' ' + text("to_address"));
        // Leaving at 10:00 for a drive of 150 minutes gives 12:30. QTime wraps at midnight, so
        // 23:50 and 25 minutes give 00:15. A departure not written as "HH:mm" gives no arrival,
        // but duration and distance are still set.
        const QTime departure = QTime::fromString(text("depart"), QStringLiteral("HH:mm"));
        if (departure.isValid())
            trip.insert("arr_time", departure.addSecs(drive.minutes * 60).toString(QStringLiteral("HH:mm")));
        trip.insert("duration", drive.time());
        trip.insert("distance", drive.distance());
    }
    // Skipped for an unchanged arrival, whose date was restored with it. After the other branches
    // a date from the body is set, also over one that the same route brought back.
    if (!sameArrival && !text("arr_date").isEmpty())
        trip.insert("arr_date_input", text("arr_date")), trip.insert("arr_date", text("arr_date"));
    // The moment of departure, in the place's own offset as it was while day and time stay.
    const bool sameDeparture = earlier.contains(QLatin1String("dep")) && text("day") == earlier.value(QLatin1String("day")).toString()
        && text("depart") == earlier.value(QLatin1String("dep_time")).toString();
    // A rebuilt moment is written with "Z". The stored one may carry the place's own offset, which
    // a rebuild would lose, so it is kept while day and time are unchanged.
    if (sameDeparture)
        trip.insert("dep", earlier.value(QLatin1String("dep")));
    else if (!text("day").isEmpty())
        trip.insert("dep", text("day") + QLatin1Char('T') + (text("depart").isEmpty() ? QStringLiteral("00:00") : text("depart")) + QStringLiteral(":00Z"));
    // A trip without a mode is a transfer: it stays without one.
    if (!earlier.isEmpty() && !earlier.contains(QLatin1String("mode")) && text("mode") == QLatin1String("transfer"))
        trip.remove(QStringLiteral("mode"));
    // Unlike the text fields above, these change only when the body contains them, and they keep
    // the JSON type they were sent with. To clear one, the body has to send it empty.
    for (const char *key : {"vehicle", "company", "driver_name", "driver_phone", "vehicle_type", "train_number", "platform", "seats", "booking_ref"}) {
        if (body.contains(QLatin1String(key)))
            trip.insert(QLatin1String(key), body.value(QLatin1String(key)));
    }
    // The body says "operator" where the record has "train_operator".
    if (body.contains(QLatin1String("operator")))
        trip.insert("train_operator", body.value(QLatin1String("operator")));
    if (body.contains(QLatin1String("train_legs")))
        trip.insert("train_legs", body.value(QLatin1String("train_legs")));
    // The label was removed at the start, so it appears only for a drive whose vehicle type the
    // options know. Changing the mode to something else drops it.
    for (const QJsonValue &v : options.value(QLatin1String("vehicles")).toArray()) {
        if (v.toObject().value(QLatin1String("key")).toString() == text("vehicle_type") && text("mode") == QLatin1String("drive"))
            trip.insert("vehicle_label", v.toObject().value(QLatin1String("label")));
    }
    QJsonArray riders;
    // Riders are built from the ids alone, so nothing of the stored passengers is carried over. An
    // id that the options do not know is kept without a name.
    for (const QJsonValue &id : body.value(QLatin1String("pax")).toArray()) {
        QJsonObject rider{{"member_id", id}};
        for (const QJsonValue &m : options.value(QLatin1String("members")).toArray()) {
            if (m.toObject().value(QLatin1String("id")) == id)
                rider.insert("name", m.toObject().value(QLatin1String("name")));
        }
        riders.append(rider);
    }
    trip.insert("passengers", riders);
    trip.insert("audience", audienceFrom(body, options));
    return trip;
}


// The prefill of a day: the places of the day's night (its hotels and its venue) and the routes
// between the first hotel and the venue, with the hotel and venue as the proposal. A file
// without nights gives its "prefill" for every day.
Answer prefill(Call &call)
{
    Answer refusal;
    const auto f = travelFile(call, refusal);
    if (!f)
        return refusal;
    const QJsonObject travel = f->data();
    QJsonObject answer = travel.value(QLatin1String("prefill")).toObject();
    const QString day = QUrlQuery(call.request.query).queryItemValue(QStringLiteral("day"), QUrl::FullyDecoded);
    const QJsonArray nights = travel.value(QLatin1String("nights")).toObject().value(QLatin1String("nights")).toArray();
    // Once the file has nights, they decide the places and routes. Emptying both first means that
    // a day without a night offers none, while the other keys of "prefill" stay as the base of the
    // answer.
    if (!nights.isEmpty()) {
        answer.insert("places", QJsonArray());
        answer.insert("routes", QJsonArray());
    }
    for (const QJsonValue &v : nights) {
        const QJsonObject night = v.toObject();
        if (night.value(QLatin1String("date")).toString() != day)
            continue;
        const QString city = night.value(QLatin1String("city")).toString();
        // Completes a hotel's address with the night's city: no address gives the city alone, and
        // one that already names the city stays as it is. Without a city the address is left
        // unchanged.
        const auto inCity = [&city](const QString &address) {
            return address.isEmpty() ? city : city.isEmpty() || address.contains(city) ? address : address + QStringLiteral(", ") + city;
        };
        QJsonArray places;
        for (const QJsonValue &h : night.value(QLatin1String("hotels")).toArray()) {
            const QJsonObject hotel = h.toObject();
            places.append(QJsonObject{{"label", hotel.value(QLatin1String("name"))},
                                      {"address", inCity(hotel.value(QLatin1String("address")).toString())},
                                      {"kind", "Hotel"}});
        }
        const QString venue = night.value(QLatin1String("venue")).toString();
        // Added after the hotels, so the first place is a hotel whenever the night has one. The
        // routes below rely on that order.
        if (!venue.isEmpty())
            places.append(QJsonObject{{"label", venue}, {"address", city}, {"kind", "Venue"}});
        QJsonArray routes;
        // Routes need both ends. With several hotels only the first gets them: one route to the
        // venue and one back, the way back marked with "to_hotel".
        if (!venue.isEmpty() && !places.isEmpty() && places.first().toObject().value(QLatin1String("kind")) == QLatin1String("Hotel")) {
            const QJsonObject hotel = places.first().toObject();
            routes.append(QJsonObject{{"from_label", hotel.value(QLatin1String("label"))}, {"from_address", hotel.value(QLatin1String("address"))},
                                      {"to_label", venue}, {"to_address", city}});
            routes.append(QJsonObject{{"from_label", venue}, {"from_address", city}, {"to_label", hotel.value(QLatin1String("label"))},
                                      {"to_address", hotel.value(QLatin1String("address"))}, {"to_hotel", true}});
        }
        answer.insert("places", places);
        answer.insert("routes", routes);
        const QJsonArray hotels = night.value(QLatin1String("hotels")).toArray();
        // Replaces the whole "values" object of the file's prefill; without a hotel or a venue key
        // the one from the file stays.
        if (!hotels.isEmpty() && night.contains(QLatin1String("venue"))) {
            const QJsonObject hotel = hotels.first().toObject();
            answer.insert("values", QJsonObject{{"from_label", hotel.value(QLatin1String("name"))}, {"from_address", hotel.value(QLatin1String("address"))},
                                                {"to_label", night.value(QLatin1String("venue"))}, {"to_address", night.value(QLatin1String("city"))}});
        }
    }
    return Answer::json(answer);
}

// The drive between two places (driveBetween); a place whose name holds "far away" is still
// being worked out.
Answer routePreview(Call &call)
{
    Answer refusal;
    const auto f = travelFile(call, refusal);
    if (!f)
        return refusal;
    const QUrlQuery query(call.request.query);
    auto value = [&](const char *key) { return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded); };
    // Answered before anything is worked out: the body holds "pending" and no "ok", distance or
    // time.
    if (value("to_label").contains(QLatin1String("far away"), Qt::CaseInsensitive))
        return Answer::json({{"pending", true}});
    // Label and address are joined, so a city is found in either. tripFrom() does the same, so the
    // preview and the saved trip agree on the drive.
    const Drive drive = driveBetween(value("from_label") + u' ' + value("from_address"), value("to_label") + u' ' + value("to_address"));
    QJsonObject answer{{"ok", true}, {"dist", drive.distance()}, {"time", drive.time()}, {"minutes", drive.minutes}, {"unit", "km"}, {"estimate", false}};
    const QTime departure = QTime::fromString(value("depart"), QStringLiteral("HH:mm"));
    if (departure.isValid()) {
        const QTime arrival = departure.addSecs(drive.minutes * 60);
        answer.insert("arrive", arrival.toString(QStringLiteral("HH:mm")));
        // QTime has no date and wraps at midnight, so an arrival before the departure means the
        // next day: 23:50 and 25 minutes give 00:15 and 1. This holds for drives shorter than a
        // day.
        answer.insert("plus", arrival < departure ? 1 : 0);
    }
    return Answer::json(answer);
}

// The timetable: the travel file's "journeys" between any two stations, each dated on the
// asked day (a journey with "overnight" arrives the next day).
Answer trainSearch(Call &call)
{
    Answer refusal;
    const auto f = travelFile(call, refusal);
    if (!f)
        return refusal;
    const QUrlQuery query(call.request.query);
    const QString date = query.queryItemValue(QStringLiteral("date"), QUrl::FullyDecoded);
    const QString from = query.queryItemValue(QStringLiteral("from"), QUrl::FullyDecoded);
    const QString to = query.queryItemValue(QStringLiteral("to"), QUrl::FullyDecoded);
    QJsonArray journeys;
    const QDate day = QDate::fromString(date, Qt::ISODate);
    for (const QJsonValue &v : f->data().value(QLatin1String("journeys")).toArray()) {
        QJsonObject j = v.toObject();
        const bool overnight = j.value(QLatin1String("overnight")).toBool();
        j.remove(QStringLiteral("overnight"));
        // The stations asked for are written into each journey, so the dataset needs none of its
        // own and every search finds the same trains.
        j.insert("from", from);
        j.insert("to", to);
        j.insert("dep_date", date);
        // Asked for the 30th of June, an overnight journey arrives on the 1st of July. A date that
        // does not parse is repeated as it came.
        j.insert("arr_date", overnight && day.isValid() ? day.addDays(1).toString(Qt::ISODate) : date);
        journeys.append(j);
    }
    return Answer::json({{"ok", true}, {"journeys", journeys}});
}

// What a save route needs to know of its kind of booking.
struct Booking {
    const char *list;  // the overview's list
    const char *param; // the path's {name} of a stored one
    const char *prefix; // of new identifiers
    // A refusal of the body, or nothing.
    std::function<std::optional<Answer>(const QJsonObject &body)> check;
    // The record from the body (and the stored record of a change).
    std::function<QJsonObject(Call &call, const Tour &tour, const QJsonObject &body, const QString &id, const QJsonObject &travel,
                              const QJsonObject &earlier)>
        make;
    // What else the saved record changes in the travel file.
    std::function<void(QJsonObject &travel, const QJsonObject &record)> after;
};

// Saves a booking: POST adds one, PUT replaces the one of the path. Answers {"id"}.
Answer saveBooking(Call &call, bool create, const Booking &kind)
{
    Answer refusal;
    // Opens and does not make the file: a tour without one is refused with 404 here, while the
    // calls that go through travelFile() give it one.
    auto f = TourFile::open(call, QLatin1String("travel/"), refusal);
    if (!f)
        return refusal;
    const QJsonObject body = call.request.json();
    // The check sees only the body and runs before an id is drawn or a record looked up. A bad
    // body for an unknown booking is thus answered with the check's refusal, not with 404.
    if (kind.check) {
        if (std::optional<Answer> refused = kind.check(body))
            return *refused;
    }
    QJsonObject &travel = f->data();
    const Tour *tour = &f->tour();
    QJsonObject overview = travel.value(QLatin1String("overview")).toObject();
    QJsonArray list = overview.value(QLatin1String(kind.list)).toArray();
    QString id;
    QJsonObject record;
    if (create) {
        id = f->newId(QLatin1String(kind.prefix));
        // The empty last argument is the stored record of a change. The builders take it as a new
        // booking with nothing to keep.
        record = kind.make(call, *tour, body, id, travel, {});
        list.append(record);
    } else {
        id = call.param(QLatin1String(kind.param));
        const qsizetype at = indexById(list, id);
        if (at < 0)
            return Answer::notFound();
        // The builder gets the stored record to carry over what the body does not speak of. The
        // new record takes the same place in the list, so the order stays.
        record = kind.make(call, *tour, body, id, travel, list.at(at).toObject());
        list.replace(at, record);
    }
    overview.insert(QLatin1String(kind.list), list);
    travel.insert(QStringLiteral("overview"), overview);
    // Runs on the copy before it is stored, so the booking and what follows from it reach the
    // dataset together. For stays this is coverNights().
    if (kind.after)
        kind.after(travel, record);
    f->store();
    return Answer::json({{QStringLiteral("id"), id}});
}

const Booking flights{
    "flights", "flight", "f-",
    [](const QJsonObject &body) -> std::optional<Answer> {
        // flightFrom() takes day, departure and arrival from the legs, so a flight needs at least
        // one. A missing "legs" and an empty list get the same answer.
        if (!body.value(QLatin1String("legs")).isArray() || body.value(QLatin1String("legs")).toArray().isEmpty())
            return Answer::message(422, QStringLiteral("Please enter at least one flight."));
        return std::nullopt;
    },
    [](Call &call, const Tour &tour, const QJsonObject &body, const QString &id, const QJsonObject &travel, const QJsonObject &earlier) {
        // The caller's member id in this tour, not the user id, as passengers are listed by
        // member. Reading call.user is possible because opening the file has refused a call
        // without a user.
        const QString viewer = tour.access.value(call.user->id).value(QLatin1String("member_id")).toString();
        return flightFrom(body, id, travel.value(QLatin1String("options")).toObject(), viewer, earlier);
    },
    {},
};

const Booking trips{
    "transfers", "trip", "t-",
    [](const QJsonObject &body) -> std::optional<Answer> {
        // Trimmed before the test, so a label of blanks counts as empty.
        if (body.value(QLatin1String("from_label")).toString().trimmed().isEmpty() || body.value(QLatin1String("to_label")).toString().trimmed().isEmpty())
            return Answer::message(422, QStringLiteral("Please enter where the ride starts and ends."));
        return std::nullopt;
    },
    [](Call &, const Tour &, const QJsonObject &body, const QString &id, const QJsonObject &travel, const QJsonObject &earlier) {
        return tripFrom(body, id, travel.value(QLatin1String("options")).toObject(), earlier);
    },
    {},
};

const Booking stays{
    "lodgings", "stay", "h-",
    [](const QJsonObject &body) -> std::optional<Answer> {
        if (body.value(QLatin1String("name")).toString().trimmed().isEmpty())
            return Answer::message(422, QStringLiteral("Please enter a name."));
        // Compared as text, which works for dates written year first. The same day for both is
        // accepted; such a stay has 0 nights and is listed in none.
        if (body.value(QLatin1String("check_out_date")).toString() < body.value(QLatin1String("check_in_date")).toString())
            return Answer::message(422, QStringLiteral("Check-out must be on or after check-in."));
        return std::nullopt;
    },
    [](Call &, const Tour &, const QJsonObject &body, const QString &id, const QJsonObject &travel, const QJsonObject &earlier) {
        return stayFrom(body, id, travel.value(QLatin1String("options")).toObject(), earlier);
    },
    coverNights,
};

} // namespace

// Connects the paths with the handlers. The names in braces must be those the handlers ask for:
// the save routes use the `param` of their Booking, so {flight}, {trip} and {stay} have to match
// it. Small lambdas fix the arguments where one function serves several paths.
void addTravelRoutes(Router &router)
{
    const QString get = QStringLiteral("GET"), post = QStringLiteral("POST"), del = QStringLiteral("DELETE");
    const QString tour = QStringLiteral("/api/v1/tours/{tour}");
    router.add(get, tour + QStringLiteral("/travel"), Access::Bearer,
               [](Call &call) { return part(call, QStringLiteral("overview")); });
    router.add(get, tour + QStringLiteral("/travel/options"), Access::Bearer,
               [](Call &call) { return part(call, QStringLiteral("options")); });
    router.add(get, tour + QStringLiteral("/hotel-nights"), Access::Bearer,
               [](Call &call) { return part(call, QStringLiteral("nights")); });
    router.add(del, tour + QStringLiteral("/flights/{flight}"), Access::Bearer,
               [](Call &call) { return removeBooking(call, QStringLiteral("flights"), QStringLiteral("flight")); });
    router.add(del, tour + QStringLiteral("/transfers/{trip}"), Access::Bearer,
               [](Call &call) { return removeBooking(call, QStringLiteral("transfers"), QStringLiteral("trip")); });
    router.add(del, tour + QStringLiteral("/lodgings/{stay}"), Access::Bearer,
               [](Call &call) { return removeBooking(call, QStringLiteral("lodgings"), QStringLiteral("stay")); });
    router.add(post, tour + QStringLiteral("/flights/{flight}/status"), Access::Bearer, flightStatus);
    router.add(get, tour + QStringLiteral("/flights/lookup"), Access::Bearer, lookupFlight);
    router.add(post, tour + QStringLiteral("/flights"), Access::Bearer, [](Call &call) { return saveBooking(call, true, flights); });
    router.add(QStringLiteral("PUT"), tour + QStringLiteral("/flights/{flight}"), Access::Bearer, [](Call &call) { return saveBooking(call, false, flights); });
    router.add(post, tour + QStringLiteral("/lodgings"), Access::Bearer, [](Call &call) { return saveBooking(call, true, stays); });
    router.add(QStringLiteral("PUT"), tour + QStringLiteral("/lodgings/{stay}"), Access::Bearer, [](Call &call) { return saveBooking(call, false, stays); });
    router.add(get, tour + QStringLiteral("/lodgings/{stay}/rooms"), Access::Bearer, roomsForm);
    router.add(QStringLiteral("PUT"), tour + QStringLiteral("/lodgings/{stay}/rooms"), Access::Bearer, putRooms);
    router.add(get, tour + QStringLiteral("/places/search"), Access::Bearer, [](Call &call) { return placeSearch(call, false); });
    router.add(get, tour + QStringLiteral("/places/detail"), Access::Bearer, [](Call &call) { return placeSearch(call, true); });
    router.add(get, tour + QStringLiteral("/transfers/prefill"), Access::Bearer, prefill);
    router.add(get, tour + QStringLiteral("/transfers/route-preview"), Access::Bearer, routePreview);
    router.add(get, tour + QStringLiteral("/transfers/train-search"), Access::Bearer, trainSearch);
    router.add(post, tour + QStringLiteral("/transfers"), Access::Bearer, [](Call &call) { return saveBooking(call, true, trips); });
    router.add(QStringLiteral("PUT"), tour + QStringLiteral("/transfers/{trip}"), Access::Bearer, [](Call &call) { return saveBooking(call, false, trips); });
    // The CSV files have paths outside "/api/v1", but they ask for the same bearer access as the
    // other calls.
    router.add(get, QStringLiteral("/t/{tour}/travel/transfers.csv"), Access::Bearer, transfersCsv);
    router.add(get, QStringLiteral("/t/{tour}/travel/flights/{flight}/passengers.csv"), Access::Bearer, [](Call &call) {
        return listCsv(call, QStringLiteral("flights"), QStringLiteral("flight"), QStringLiteral("passengers"),
                       QStringLiteral("name,seat"));
    });
    router.add(get, QStringLiteral("/t/{tour}/lodging/{stay}/rooms.csv"), Access::Bearer, [](Call &call) {
        return listCsv(call, QStringLiteral("lodgings"), QStringLiteral("stay"), QStringLiteral("rooms"),
                       QStringLiteral("room,people"));
    });
}

} // namespace standin
