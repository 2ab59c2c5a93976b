/*
 * Answers the routed requests that read and edit a tour's days, and offers a few functions that
 * other code can call to do the same work. A handler first gets the tour or day sheet through
 * memberTour or memberSheet and returns the refusal when there is none; only the place search
 * makes its own membership check. Qt's JSON objects and arrays are values, so an edit takes a copy
 * out of the sheet, changes it and must insert it back at each level, or it is lost. Schedule
 * writes go through writeEvent, which derives the sortable times, and then sortEvents, which puts
 * the day back in order. Templates live in the tour's day options record, which is likewise read
 * as a copy and stored again.
 */
#include "standin/routes/Routes.h"

#include <QtCore/QJsonArray>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrlQuery>

#include <algorithm>
#include <climits>
#include <optional>

// The day editors' exchanges: the tour's day options, schedule items, notes, contacts, the
// place, type and show block of a day, schedule templates and copies, and the place search.
// Every change goes into the day sheets (and the day list) in memory, so it shows after the
// client reloads the day.
namespace standin {

namespace {

const QLatin1String kEvents("events");
const QLatin1String kNotes("notes");

// A missing key and a value that is not a string both come back as an empty string, so callers
// cannot tell these from text that was left empty.
QString str(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// The service's reading of a typed time: "15", "1500", "15:00", "9:30", "3pm", "3:30pm".
// Empty when it reads none.
QString normalTime(const QString &typed)
{
    // The minutes group needs exactly two digits, which settles how three digits split: for "930"
    // the hour first takes "93", the lone "0" then fits nothing, and the match falls back to 9 and
    // 30.
    static const QRegularExpression form(QStringLiteral(R"(^\s*(\d{1,2})(?::?(\d{2}))?\s*(am|pm)?\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = form.match(typed);
    if (!m.hasMatch())
        return {};
    int hours = m.captured(1).toInt();
    const int minutes = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    const QString half = m.captured(3).toLower();
    // Noon and midnight are the special cases: "12pm" stays 12, "3pm" becomes 15 and "12am"
    // becomes 0. An hour above 12 ignores the suffix, so "15pm" reads as 15:00.
    if (half == QLatin1String("pm") && hours < 12)
        hours += 12;
    if (half == QLatin1String("am") && hours == 12)
        hours = 0;
    // The pattern lets any two digits through, so "24" and "12:75" are turned down here.
    if (hours > 23 || minutes > 59)
        return {};
    // The hour is not padded, only the minutes: "9:30", "0:05". Text order would therefore put
    // "10:00" before "9:30", which is why sorting goes through startMinutes.
    return QStringLiteral("%1:%2").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
}

// Turns start_local into minutes since the sheet's own midnight, as the sort key for the schedule.
// A next_day item gets a whole day added, so 1:30 after midnight counts as 90 + 1440 = 1530 and
// lands after 23:00, which is 1380.
int startMinutes(const QJsonObject &event)
{
    const QStringList parts = str(event, "start_local").split(QLatin1Char(':'));
    bool hoursOk = false, minutesOk = false;
    const int hours = parts.size() == 2 ? parts.at(0).toInt(&hoursOk) : 0;
    const int minutes = parts.size() == 2 ? parts.at(1).toInt(&minutesOk) : 0;
    // Items without a readable start_local get the largest key and so go to the end of the day.
    if (!hoursOk || !minutesOk)
        return INT_MAX;
    return hours * 60 + minutes + (event.value(QLatin1String("next_day")).toBool() ? 24 * 60 : 0);
}

// Rebuilds the sheet's schedule in order of start. It must run after any change to an item's
// times, and it moves items, so an index from locate is no longer valid afterwards.
void sortEvents(QJsonObject &sheet)
{
    QList<QJsonObject> events;
    for (const QJsonValue &v : sheet.value(kEvents).toArray())
        events.append(v.toObject());
    // The stable sort keeps items with the same start, and those with none, in the order they
    // already had.
    std::stable_sort(events.begin(), events.end(),
                     [](const QJsonObject &a, const QJsonObject &b) { return startMinutes(a) < startMinutes(b); });
    QJsonArray sorted;
    for (const QJsonObject &e : std::as_const(events))
        sorted.append(e);
    sheet.insert(kEvents, sorted);
}

// The file key of a tour's day options ("day-options/spring.json"); empty when none.
QString optionsKey(const State &state, const QString &tourId)
{
    return state.tourFile(QLatin1String("day-options/"), tourId);
}

// Gives a copy of the tour's day options, with empty lists when it has no record, so callers can
// go straight to the lists. Changes to the copy last only if they are handed to storeOptions.
QJsonObject optionsOf(const State &state, const QString &tourId)
{
    const QString key = optionsKey(state, tourId);
    if (key.isEmpty())
        return {{QStringLiteral("day_types"), QJsonArray{}}, {QStringLiteral("groups"), QJsonArray{}},
                {QStringLiteral("tags"), QJsonArray{}}};
    QJsonObject o = state.files.value(key).toObject();
    // The tour field belongs to the stored record and not to the answer the client gets;
    // storeOptions puts it back.
    o.remove(QStringLiteral("tour"));
    return o;
}

// Keeps a changed day options record (templates) for the rest of the run.
void storeOptions(State &state, const QString &tourId, QJsonObject options)
{
    QString key = optionsKey(state, tourId);
    // A tour that had no options record gets one here, for instance when its first template is
    // saved.
    if (key.isEmpty())
        key = QStringLiteral("day-options/") + tourId + QStringLiteral(".json");
    options.insert(QStringLiteral("tour"), tourId);
    state.files.insert(key, options);
}


// Where an item with this id sits: the sheet's date and its index in sheet[list].
bool locate(Tour &tour, QLatin1String list, const QString &id, QString &date, qsizetype &index)
{
    // Searches the sheets in the order of their dates container and stops at the first match. The
    // outputs are written only on success, so callers must not use date or index after a false
    // result.
    for (auto it = tour.sheets.begin(); it != tour.sheets.end(); ++it) {
        const QJsonArray items = it->value(list).toArray();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (str(items.at(i).toObject(), "id") == id) {
                date = it.key();
                index = i;
                return true;
            }
        }
    }
    return false;
}

// Fills an item from a request body, for new and existing items alike. The typed start and end are
// kept as they came for the editor, while start_local and end_local hold the normalised form:
// "3pm" is stored beside "15:00". Fields missing from the body are overwritten with empty or false
// values, so a caller has to send the whole item. The id, the changed mark and can_edit are left
// alone.
void writeEvent(State &state, const QString &tourId, QJsonObject &event, const QJsonObject &body)
{
    const QString dayPart = str(body, "day_part");
    const QString start = normalTime(str(body, "start"));
    const QString end = normalTime(str(body, "end"));
    event.insert(QStringLiteral("name"), str(body, "name"));
    event.insert(QStringLiteral("start"), str(body, "start"));
    event.insert(QStringLiteral("end"), str(body, "end"));
    event.insert(QStringLiteral("day_part"), dayPart);
    event.insert(QStringLiteral("tbc"), body.value(QLatin1String("tbc")).toBool());
    event.insert(QStringLiteral("note"), str(body, "note"));
    // The body carries only audience keys; audienceRecords turns them into records with names.
    const QJsonArray keys = body.value(QLatin1String("audience")).toArray();
    // An audience the item had already stays as it was written.
    QJsonArray records = audienceRecords(state, tourId, keys);
    const QJsonArray had = event.value(QLatin1String("audience")).toArray();
    for (qsizetype i = 0; i < records.size(); ++i) {
        for (const QJsonValue &was : had) {
            // A match by key puts the old record back over the freshly built one, so details
            // beyond key and name survive an edit. Keys dropped from the body lose their record,
            // since only the new list is walked.
            if (was.toObject().value(QLatin1String("key")) == records.at(i).toObject().value(QLatin1String("key")))
                records.replace(i, was);
        }
    }
    // The keys are kept apart only where the records would not give them.
    if (event.contains(QLatin1String("audience_keys")) || !std::all_of(records.cbegin(), records.cend(), [](const QJsonValue &r) { return r.toObject().contains(QLatin1String("key")); }))
        event.insert(QStringLiteral("audience_keys"), keys);
    event.insert(QStringLiteral("audience"), records);
    // An empty or unreadable time removes the derived field instead of leaving the old one, which
    // would otherwise go on placing the item at its former hour.
    if (start.isEmpty())
        event.remove(QStringLiteral("start_local"));
    else
        event.insert(QStringLiteral("start_local"), start);
    if (end.isEmpty())
        event.remove(QStringLiteral("end_local"));
    else
        event.insert(QStringLiteral("end_local"), end);
    // A start before 5:00 counts as the night after the show day unless the body names a day part.
    // "1am" becomes "1:00", its hour 1 is below 5, and next_day turns true; "5:00" stays on the
    // day itself. A day part other than "next" keeps even an early start on the day.
    const bool early = !start.isEmpty() && start.section(QLatin1Char(':'), 0, 0).toInt() < 5;
    event.insert(QStringLiteral("next_day"), dayPart == QLatin1String("next") || (dayPart.isEmpty() && early));
}

bool nameMissing(const QJsonObject &body, const char *key)
{
    return str(body, key).trimmed().isEmpty();
}

// The service refuses a start or end it cannot read as a time, rather than storing the item
// without one.
std::optional<QString> unreadableTime(const QJsonObject &body)
{
    // Blank times pass, because an end may be left out; whether a start is required is for the
    // caller to check. Only the first unreadable field is reported, start before end.
    for (const char *key : {"start", "end"}) {
        const QString typed = str(body, key);
        if (!typed.trimmed().isEmpty() && normalTime(typed).isEmpty())
            return QStringLiteral("“%1” is not a time. Type 15, 1500, 15:00 or 3pm.").arg(typed.trimmed());
    }
    return std::nullopt;
}

// --- Day options ------------------------------------------------------------------------

Answer dayOptions(Call &call)
{
    Answer refusal;
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    QJsonObject options = optionsOf(call.state, tour->id());
    // Maps a date to its number of schedule items. Dates with no items are left out, so a client
    // must read a missing date as zero. The counts are worked out afresh for each answer and go
    // only into the copy of the options.
    QJsonObject counts;
    for (auto it = tour->sheets.cbegin(); it != tour->sheets.cend(); ++it) {
        const qsizetype n = it->value(kEvents).toArray().size();
        if (n > 0)
            counts.insert(it.key(), int(n));
    }
    options.insert(QStringLiteral("day_counts"), counts);
    return Answer::json(options);
}

// --- Schedule items ---------------------------------------------------------------------

Answer getEvent(Call &call)
{
    // Finds the item by id alone, without a date in the path, and reports the date of the sheet
    // that holds it. Items that were never written by writeEvent may lack the typed fields, so the
    // answer falls back on the derived ones.
    Answer refusal;
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    QString date;
    qsizetype index = 0;
    if (!locate(*tour, kEvents, call.param(QStringLiteral("event")), date, index))
        return Answer::notFound();
    const QJsonObject e = tour->sheets.value(date).value(kEvents).toArray().at(index).toObject();
    // When the item holds audience_keys, that list wins; otherwise the keys are collected from the
    // audience records, and records without a key are passed over.
    QJsonArray keys = e.value(QLatin1String("audience_keys")).toArray();
    if (!e.contains(QLatin1String("audience_keys"))) {
        for (const QJsonValue &a : e.value(QLatin1String("audience")).toArray()) {
            if (a.toObject().contains(QLatin1String("key")))
                keys.append(a.toObject().value(QLatin1String("key")));
        }
    }
    // The editor always gets one shape. A missing typed start or end is filled from start_local or
    // end_local, tbc counts as set for true as well as for the text "yes", and a missing day_part
    // is "next" or empty according to next_day.
    QJsonObject answer{
        {QStringLiteral("id"), e.value(QLatin1String("id"))},
        {QStringLiteral("day"), date},
        {QStringLiteral("name"), e.value(QLatin1String("name"))},
        {QStringLiteral("note"), e.value(QLatin1String("note"))},
        {QStringLiteral("start"), e.contains(QLatin1String("start")) ? e.value(QLatin1String("start")) : e.value(QLatin1String("start_local"))},
        {QStringLiteral("end"), e.contains(QLatin1String("end")) ? e.value(QLatin1String("end")) : e.value(QLatin1String("end_local"))},
        {QStringLiteral("tbc"), e.value(QLatin1String("tbc")).toBool() || e.value(QLatin1String("tbc")).toString() == QLatin1String("yes")},
        {QStringLiteral("day_part"), e.contains(QLatin1String("day_part")) ? e.value(QLatin1String("day_part")) : QJsonValue(e.value(QLatin1String("next_day")).toBool() ? QStringLiteral("next") : QString())},
        {QStringLiteral("changed"), e.value(QLatin1String("changed")).toBool()},
        {QStringLiteral("audience"), keys},
    };
    // Passed on only when the item has the field, so the client can tell "not stated" from false.
    if (e.contains(QLatin1String("can_edit")))
        answer.insert(QStringLiteral("can_edit"), e.value(QLatin1String("can_edit")));
    return Answer::json(answer);
}

Answer newEvent(Call &call)
{
    // The sheet pointer serves only to refuse a call without a usable day. The item itself is
    // added by addScheduleItem, which does no checking of its own, so name, start and time format
    // have to be verified here first.
    Answer refusal;
    Tour *tour = nullptr;
    QJsonObject *sheet = memberSheet(call, refusal, tour);
    if (!sheet)
        return refusal;
    const QJsonObject body = call.request.json();
    if (nameMissing(body, "name") || str(body, "start").isEmpty())
        return Answer::message(422, QStringLiteral("A schedule item needs a name and a start."));
    if (const std::optional<QString> error = unreadableTime(body))
        return Answer::message(422, *error);
    return Answer::json({{QStringLiteral("id"), addScheduleItem(call.state, *tour, call.param(QStringLiteral("date")), body)}}, 201);
}

Answer putEvent(Call &call)
{
    // Changes an item in place and keeps its id and date. All checks come before the first write,
    // so a refused request leaves the item as it was.
    Answer refusal;
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    QString date;
    qsizetype index = 0;
    if (!locate(*tour, kEvents, call.param(QStringLiteral("event")), date, index))
        return Answer::notFound();
    const QJsonObject body = call.request.json();
    if (nameMissing(body, "name") || str(body, "start").isEmpty())
        return Answer::message(422, QStringLiteral("A schedule item needs a name and a start."));
    if (const std::optional<QString> error = unreadableTime(body))
        return Answer::message(422, *error);
    // The reference points into the tour's own map, and locate has just shown that the date
    // exists, so the subscript adds no empty sheet.
    QJsonObject &sheet = tour->sheets[date];
    QJsonArray events = sheet.value(kEvents).toArray();
    QJsonObject event = events.at(index).toObject();
    writeEvent(call.state, tour->id(), event, body);
    // Without "mark_changed" the item keeps its mark.
    if (body.contains(QLatin1String("mark_changed")))
        event.insert(QStringLiteral("changed"), body.value(QLatin1String("mark_changed")).toBool());
    // The index still holds because nothing has reordered the list since locate; sorting has to
    // wait until the item is back in the sheet.
    events.replace(index, event);
    sheet.insert(kEvents, events);
    sortEvents(sheet);
    return Answer::json({{QStringLiteral("id"), event.value(QLatin1String("id"))}});
}

// --- Contacts and notes -----------------------------------------------------------------

Answer newContact(Call &call)
{
    Answer refusal;
    Tour *tour = nullptr;
    QJsonObject *sheet = memberSheet(call, refusal, tour);
    if (!sheet)
        return refusal;
    const QJsonObject body = call.request.json();
    if (nameMissing(body, "name"))
        return Answer::message(422, QStringLiteral("A contact needs a name."));
    // The id is made on the server and any id in the body is ignored. The fields below are copied
    // by name, so other keys in the body are dropped and absent ones are stored as empty strings.
    QJsonObject contact{{QStringLiteral("id"), call.state.newId(QStringLiteral("ct-"))}};
    for (const char *key : {"name", "company", "role", "phone", "email"})
        contact.insert(QLatin1String(key), str(body, key));
    QJsonArray contacts = sheet->value(QLatin1String("contacts")).toArray();
    contacts.append(contact);
    sheet->insert(QStringLiteral("contacts"), contacts);
    return Answer::json({{QStringLiteral("id"), contact.value(QLatin1String("id"))}}, 201);
}

// Overwrites the editable fields of a note and leaves its id and can_edit alone. Unlike a schedule
// item, a note stores the bare audience list as sent, without looking up names.
void writeNote(QJsonObject &note, const QJsonObject &body)
{
    note.insert(QStringLiteral("title"), str(body, "title"));
    note.insert(QStringLiteral("body"), str(body, "body"));
    note.insert(QStringLiteral("restricted"), body.value(QLatin1String("restricted")).toBool());
    note.insert(QStringLiteral("audience"), body.value(QLatin1String("audience")).toArray());
}

Answer getNote(Call &call)
{
    Answer refusal;
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    QString date;
    qsizetype index = 0;
    if (!locate(*tour, kNotes, call.param(QStringLiteral("note")), date, index))
        return Answer::notFound();
    const QJsonObject n = tour->sheets.value(date).value(kNotes).toArray().at(index).toObject();
    // A note can hold this flag as a boolean or as the text "t"; both are answered as true. Notes
    // written by writeNote hold a boolean.
    const QJsonValue restricted = n.value(QLatin1String("restricted"));
    QJsonObject answer{
        {QStringLiteral("id"), n.value(QLatin1String("id"))},
        {QStringLiteral("title"), n.value(QLatin1String("title"))},
        {QStringLiteral("body"), n.value(QLatin1String("body"))},
        {QStringLiteral("restricted"), restricted.toBool() || restricted.toString() == QLatin1String("t")},
        {QStringLiteral("audience"), n.value(QLatin1String("audience")).isArray() ? n.value(QLatin1String("audience")) : QJsonArray{}},
    };
    if (n.contains(QLatin1String("can_edit")))
        answer.insert(QStringLiteral("can_edit"), n.value(QLatin1String("can_edit")));
    return Answer::json(answer);
}

Answer newNote(Call &call)
{
    Answer refusal;
    Tour *tour = nullptr;
    QJsonObject *sheet = memberSheet(call, refusal, tour);
    if (!sheet)
        return refusal;
    const QJsonObject body = call.request.json();
    if (nameMissing(body, "title"))
        return Answer::message(422, QStringLiteral("A note needs a title."));
    // The id goes in before writeNote, which does not touch it. New notes go to the end, as notes
    // have no sort order of their own.
    QJsonObject note{{QStringLiteral("id"), call.state.newId(QStringLiteral("no-"))}};
    writeNote(note, body);
    QJsonArray notes = sheet->value(kNotes).toArray();
    notes.append(note);
    sheet->insert(kNotes, notes);
    return Answer::json({{QStringLiteral("id"), note.value(QLatin1String("id"))}}, 201);
}

Answer putNote(Call &call)
{
    Answer refusal;
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    QString date;
    qsizetype index = 0;
    if (!locate(*tour, kNotes, call.param(QStringLiteral("note")), date, index))
        return Answer::notFound();
    const QJsonObject body = call.request.json();
    if (nameMissing(body, "title"))
        return Answer::message(422, QStringLiteral("A note needs a title."));
    // The note keeps its position in the list, as replace works on the index locate found in the
    // same sheet.
    QJsonObject &sheet = tour->sheets[date];
    QJsonArray notes = sheet.value(kNotes).toArray();
    QJsonObject note = notes.at(index).toObject();
    writeNote(note, body);
    notes.replace(index, note);
    sheet.insert(kNotes, notes);
    return Answer::json({{QStringLiteral("id"), note.value(QLatin1String("id"))}});
}

Answer deleteNote(Call &call)
{
    Answer refusal;
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    QString date;
    qsizetype index = 0;
    if (!locate(*tour, kNotes, call.param(QStringLiteral("note")), date, index))
        return Answer::notFound();
    // Works on the live sheet, so the shortened array must be inserted again for the removal to
    // take effect.
    QJsonObject &sheet = tour->sheets[date];
    QJsonArray notes = sheet.value(kNotes).toArray();
    notes.removeAt(index);
    sheet.insert(kNotes, notes);
    return Answer::noContent();
}

// --- Place, type and show ---------------------------------------------------------------

// The day list entry of a date, changed through `change`.
void changeSummary(Tour &tour, const QString &date, const std::function<void(QJsonObject &)> &change)
{
    // The day list repeats some of what a sheet holds, so edits to a day's type or place must come
    // through here as well, or the list would show old values. The callback gets a copy that is
    // then put back. A date that is not listed is not added.
    QJsonArray days = tour.days.value(QLatin1String("days")).toArray();
    for (qsizetype i = 0; i < days.size(); ++i) {
        QJsonObject d = days.at(i).toObject();
        if (str(d, "date") == date) {
            change(d);
            days.replace(i, d);
        }
    }
    tour.days.insert(QStringLiteral("days"), days);
}

// Keeps empty values out of the object, so that a plain test for the key tells whether there is a
// value.
void setOrRemove(QJsonObject &o, const QString &key, const QString &value)
{
    if (value.isEmpty())
        o.remove(key);
    else
        o.insert(key, value);
}

Answer getPlace(Call &call)
{
    Answer refusal;
    Tour *tour = nullptr;
    QJsonObject *sheet = memberSheet(call, refusal, tour);
    if (!sheet)
        return refusal;
    // Only the first entry and its first location are read. QJsonArray gives an undefined value
    // for an index out of range, and that turns into an empty object, so a day without a place
    // needs no special case.
    const QJsonObject entry = sheet->value(QLatin1String("entries")).toArray().at(0).toObject();
    const QJsonObject location = entry.value(QLatin1String("locations")).toArray().at(0).toObject();
    QJsonObject answer{{QStringLiteral("day_types"), optionsOf(call.state, tour->id()).value(QLatin1String("day_types"))}};
    if (entry.contains(QLatin1String("type")))
        answer.insert(QStringLiteral("type"), entry.value(QLatin1String("type")));
    // The stored "name" goes out as "venue", the name under which postPlace takes it back. Fields
    // the location lacks are left out of the answer.
    for (const char *key : {"name", "city", "address"}) {
        if (location.contains(QLatin1String(key)))
            answer.insert(QLatin1String(key) == QLatin1String("name") ? QStringLiteral("venue") : QLatin1String(key),
                          location.value(QLatin1String(key)));
    }
    if (sheet->contains(QLatin1String("tz")))
        answer.insert(QStringLiteral("tz"), sheet->value(QLatin1String("tz")));
    return Answer::json(answer);
}

Answer postPlace(Call &call)
{
    Answer refusal;
    Tour *tour = nullptr;
    QJsonObject *sheet = memberSheet(call, refusal, tour);
    if (!sheet)
        return refusal;
    placeDay(*tour, call.param(QStringLiteral("date")), call.request.json());
    return Answer::json({{QStringLiteral("ok"), true}});
}

} // namespace

// Sets type and place in the day's first entry and mirrors them in the day list. Type, venue, city
// and address are all replaced together: whatever the body leaves out is removed. It does nothing,
// and reports nothing, for a date without a sheet.
void placeDay(Tour &tour, const QString &date, const QJsonObject &body)
{
    if (!tour.sheets.contains(date))
        return;
    QJsonObject *sheet = &tour.sheets[date];
    QJsonArray entries = sheet->value(QLatin1String("entries")).toArray();
    QJsonObject entry = entries.isEmpty() ? QJsonObject{} : entries.at(0).toObject();
    setOrRemove(entry, QStringLiteral("type"), str(body, "type"));
    // What the service knows of the place besides (its kind) stays.
    QJsonObject location = entry.value(QLatin1String("locations")).toArray().at(0).toObject();
    setOrRemove(location, QStringLiteral("name"), str(body, "venue"));
    setOrRemove(location, QStringLiteral("city"), str(body, "city"));
    setOrRemove(location, QStringLiteral("address"), str(body, "address"));
    // These are read as strings like the rest, and are removed when not sent, so the position of
    // the former venue does not stay on with a new one.
    for (const char *key : {"lat", "lng", "cc"})
        setOrRemove(location, QLatin1String(key), str(body, key));
    // A location with nothing left in it is stored as an empty list and not as a list holding an
    // empty object.
    entry.insert(QStringLiteral("locations"), location.isEmpty() ? QJsonArray{} : QJsonArray{location});
    if (entries.isEmpty())
        entries.append(entry);
    else
        entries.replace(0, entry);
    sheet->insert(QStringLiteral("entries"), entries);
    // Unlike the place fields, the time zone survives when the body has none: clearing the venue
    // does not clear it.
    if (!str(body, "tz").isEmpty())
        sheet->insert(QStringLiteral("tz"), str(body, "tz"));
    // The day list has its own key for the venue, "place", where the sheet's location uses "name"
    // and the request uses "venue".
    changeSummary(tour, date, [&](QJsonObject &d) {
        setOrRemove(d, QStringLiteral("type"), str(body, "type"));
        setOrRemove(d, QStringLiteral("place"), str(body, "venue"));
        setOrRemove(d, QStringLiteral("city"), str(body, "city"));
    });
}

// Reads a day's type and place back under the names placeDay takes. Fields that are absent or not
// strings are left out, and a date without a sheet gives an empty object.
QJsonObject placeOf(const Tour &tour, const QString &date)
{
    const QJsonObject entry = tour.sheets.value(date).value(QLatin1String("entries")).toArray().at(0).toObject();
    const QJsonObject location = entry.value(QLatin1String("locations")).toArray().at(0).toObject();
    QJsonObject place;
    if (entry.value(QLatin1String("type")).isString())
        place.insert(QStringLiteral("type"), entry.value(QLatin1String("type")));
    for (const auto &[from, to] : {std::pair{"name", "venue"}, std::pair{"city", "city"}, std::pair{"address", "address"}}) {
        if (location.value(QLatin1String(from)).isString())
            place.insert(QLatin1String(to), location.value(QLatin1String(from)));
    }
    return place;
}

namespace {

Answer postType(Call &call)
{
    Answer refusal;
    Tour *tour = nullptr;
    QJsonObject *sheet = memberSheet(call, refusal, tour);
    if (!sheet)
        return refusal;
    const QString date = call.param(QStringLiteral("date"));
    const QString type = str(call.request.json(), "type");
    // Changes the type alone. Sending just a type to postPlace would wipe venue, city and address;
    // here the existing locations stay, and a day without an entry gets one with an empty list. An
    // empty type is stored as such, not removed.
    QJsonArray entries = sheet->value(QLatin1String("entries")).toArray();
    QJsonObject entry = entries.isEmpty() ? QJsonObject{{QStringLiteral("locations"), QJsonArray{}}} : entries.at(0).toObject();
    entry.insert(QStringLiteral("type"), type);
    if (entries.isEmpty())
        entries.append(entry);
    else
        entries.replace(0, entry);
    sheet->insert(QStringLiteral("entries"), entries);
    changeSummary(*tour, date, [&](QJsonObject &d) { d.insert(QStringLiteral("type"), type); });
    return Answer::json({{QStringLiteral("ok"), true}});
}

Answer getShow(Call &call)
{
    Answer refusal;
    Tour *tour = nullptr;
    QJsonObject *sheet = memberSheet(call, refusal, tour);
    if (!sheet)
        return refusal;
    // A day without a show block answers with an empty object, not with an error.
    return Answer::json(sheet->value(QLatin1String("show")).toObject());
}

Answer postShow(Call &call)
{
    Answer refusal;
    Tour *tour = nullptr;
    QJsonObject *sheet = memberSheet(call, refusal, tour);
    if (!sheet)
        return refusal;
    // The body replaces the whole block and nothing is merged, so the client has to send every
    // field it wants to keep.
    sheet->insert(QStringLiteral("show"), call.request.json());
    return Answer::json({{QStringLiteral("ok"), true}});
}

// --- Schedule templates and copies ------------------------------------------------------

// The items of a source: "tpl:" + template id or "day:" + date; nothing when unknown.
std::optional<QList<QJsonObject>> sourceItems(State &state, Tour &tour, const QString &source)
{
    // An empty list and no value mean different things: a known template or day without items
    // gives an empty list, which applySchedule can use to clear days in replace mode. The items
    // are copies, so a day may be both source and target.
    QList<QJsonObject> items;
    if (source.startsWith(QLatin1String("tpl:"))) {
        for (const QJsonValue &t : optionsOf(state, tour.id()).value(QLatin1String("templates")).toArray()) {
            // Both prefixes are four characters long, so mid(4) leaves the bare template id or
            // date.
            if (str(t.toObject(), "id") != source.mid(4))
                continue;
            for (const QJsonValue &i : t.toObject().value(QLatin1String("items")).toArray())
                items.append(i.toObject());
            return items;
        }
        return std::nullopt;
    }
    if (source.startsWith(QLatin1String("day:"))) {
        const auto sheet = tour.sheets.constFind(source.mid(4));
        if (sheet == tour.sheets.constEnd())
            return std::nullopt;
        for (const QJsonValue &e : sheet->value(kEvents).toArray()) {
            const QJsonObject o = e.toObject();
            // A copy takes only the name and the normalised times. Audience, note, tbc and day
            // part stay behind, and writeEvent works out next_day again from the start hour.
            QJsonObject item{{QStringLiteral("name"), o.value(QLatin1String("name"))}};
            if (o.contains(QLatin1String("start_local")))
                item.insert(QStringLiteral("start"), o.value(QLatin1String("start_local")));
            if (o.contains(QLatin1String("end_local")))
                item.insert(QStringLiteral("end"), o.value(QLatin1String("end_local")));
            items.append(item);
        }
        return items;
    }
    return std::nullopt;
}

Answer applySchedule(Call &call)
{
    Answer refusal;
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    const QJsonObject body = call.request.json();
    // The source is read in full before any target changes, so replacing the source day itself
    // does not lose the items.
    const auto items = sourceItems(call.state, *tour, str(body, "source"));
    if (!items)
        return Answer::message(422, QStringLiteral("Choose what to copy."));
    // Any mode other than "replace" adds to what the day already has.
    const bool replace = str(body, "mode") == QLatin1String("replace");
    int written = 0, days = 0;
    for (const QJsonValue &t : body.value(QLatin1String("targets")).toArray()) {
        // Targets without a sheet are skipped without an error and show up only as lower counts in
        // the answer.
        auto sheet = tour->sheets.find(t.toString());
        if (sheet == tour->sheets.end())
            continue;
        QJsonArray events = replace ? QJsonArray{} : sheet->value(kEvents).toArray();
        int here = 0;
        for (const QJsonObject &item : *items) {
            const QString start = normalTime(str(item, "start"));
            // Name and normalised start together make a duplicate, so "3pm" in a template matches
            // "15:00" on the day. Items added in this same loop are in the list too, so an item
            // that occurs twice in the source is written once, even in replace mode.
            const bool duplicate = std::any_of(events.begin(), events.end(), [&](const QJsonValue &e) {
                return str(e.toObject(), "name") == str(item, "name") && str(e.toObject(), "start_local") == start;
            });
            if (duplicate)
                continue;
            QJsonObject event{{QStringLiteral("id"), call.state.newId(QStringLiteral("ev-"))}};
            writeEvent(call.state, tour->id(), event,
                       {{QStringLiteral("name"), item.value(QLatin1String("name"))},
                        {QStringLiteral("start"), str(item, "start")},
                        {QStringLiteral("end"), str(item, "end")}});
            event.insert(QStringLiteral("changed"), false);
            events.append(event);
            ++here;
        }
        // In replace mode the list is stored even when nothing was written, as this is what
        // empties the day.
        if (here > 0 || replace) {
            sheet->insert(kEvents, events);
            sortEvents(*sheet);
        }
        // Only items really added are counted. Two items copied to three days, one of which
        // already has one of them, give 2 + 2 + 1 = 5 items on 3 days.
        written += here;
        if (here > 0)
            ++days;
    }
    return Answer::json({{QStringLiteral("items"), written}, {QStringLiteral("days"), days}});
}

Answer saveTemplate(Call &call)
{
    Answer refusal;
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    const QString name = str(call.request.json(), "name");
    if (name.trimmed().isEmpty())
        return Answer::message(422, QStringLiteral("A template needs a name."));
    // Reuses the day source of sourceItems, so a template holds the same reduced items a direct
    // copy would. A day with no items still makes a template, with n_items 0.
    const auto items = sourceItems(call.state, *tour, QStringLiteral("day:") + call.param(QStringLiteral("date")));
    if (!items)
        return Answer::notFound();
    QJsonArray list;
    for (const QJsonObject &i : *items)
        list.append(i);
    QJsonObject options = optionsOf(call.state, tour->id());
    QJsonArray templates = options.value(QLatin1String("templates")).toArray();
    const QString id = call.state.newId(QStringLiteral("tpl-"));
    templates.append(QJsonObject{{QStringLiteral("id"), id},
                                 {QStringLiteral("name"), name},
                                 {QStringLiteral("n_items"), int(list.size())},
                                 {QStringLiteral("may_manage"), true},
                                 {QStringLiteral("items"), list}});
    // Both steps are needed: the list goes back into the options copy, and the copy back into the
    // state.
    options.insert(QStringLiteral("templates"), templates);
    storeOptions(call.state, tour->id(), options);
    return Answer::json({{QStringLiteral("id"), id}}, 201);
}

Answer deleteTemplate(Call &call)
{
    Answer refusal;
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    QJsonObject options = optionsOf(call.state, tour->id());
    QJsonArray templates = options.value(QLatin1String("templates")).toArray();
    for (qsizetype i = 0; i < templates.size(); ++i) {
        // The function returns straight after the removal, so the shifted indexes do not matter.
        // Days filled from the template keep their items, which are copies with ids of their own.
        if (str(templates.at(i).toObject(), "id") == call.param(QStringLiteral("template"))) {
            templates.removeAt(i);
            options.insert(QStringLiteral("templates"), templates);
            storeOptions(call.state, tour->id(), options);
            return Answer::noContent();
        }
    }
    return Answer::notFound();
}

// --- Place search -----------------------------------------------------------------------

Answer searchPlaces(Call &call)
{
    // The tour comes from the query and not from the path here, so the membership check is made by
    // hand.
    const QUrlQuery query(call.request.query);
    const QString q = query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded).toLower();
    const QString tourId = query.queryItemValue(QStringLiteral("tour"), QUrl::FullyDecoded);
    const Tour *tour = call.state.tour(tourId);
    if (!tour || !tour->hasMember(call.user->id))
        return Answer::message(403, QStringLiteral("You are not a member of this tour."));
    QJsonArray results;
    for (const QJsonValue &v : call.state.files.value(QStringLiteral("places/places.json")).toObject().value(QLatin1String("places")).toArray()) {
        const QJsonObject place = v.toObject();
        for (const char *key : {"label", "name", "sub", "city", "address"}) {
            // Both sides are in lower case, so case does not matter. One matching field is enough,
            // and the break keeps a place from being listed twice. An empty search text is
            // contained in every string, so it returns all places.
            if (str(place, key).toLower().contains(q)) {
                results.append(place);
                break;
            }
        }
    }
    return Answer::json({{QStringLiteral("results"), results}});
}

} // namespace

// Adds an item to a day and returns its new id, or an empty string when the date has no sheet. The
// fields are not checked: an unreadable start is kept as typed, but without start_local, and sorts
// to the end. The item starts out unmarked, whatever the fields say about changes.
QString addScheduleItem(State &state, Tour &tour, const QString &date, const QJsonObject &fields)
{
    if (!tour.sheets.contains(date))
        return QString();
    QJsonObject &sheet = tour.sheets[date];
    QJsonObject event{{QStringLiteral("id"), state.newId(QStringLiteral("ev-"))}};
    writeEvent(state, tour.id(), event, fields);
    event.insert(QStringLiteral("changed"), false);
    QJsonArray events = sheet.value(kEvents).toArray();
    events.append(event);
    sheet.insert(kEvents, events);
    sortEvents(sheet);
    return event.value(QLatin1String("id")).toString();
}

// Gives one record per key, in the order of the keys. The name is looked up in the tour's groups
// and tags; if both have the key, the tag's name wins because tags come second. An unknown key
// still gets a record, only without a name, so the choice is not lost.
QJsonArray audienceRecords(const State &state, const QString &tourId, const QJsonArray &keys)
{
    const QJsonObject options = optionsOf(state, tourId);
    QJsonArray out;
    for (const QJsonValue &key : keys) {
        QJsonObject record{{QStringLiteral("key"), key}};
        for (const char *list : {"groups", "tags"}) {
            for (const QJsonValue &o : options.value(QLatin1String(list)).toArray()) {
                if (o.toObject().value(QLatin1String("key")) == key)
                    record.insert(QStringLiteral("name"), o.toObject().value(QLatin1String("name")));
            }
        }
        out.append(record);
    }
    return out;
}

// Binds the handlers to their paths. The names in braces are the ones handlers pass to call.param,
// such as "event", "note", "date" and "template", so a rename has to be made on both sides.
void addDayEditRoutes(Router &router)
{
    const QString get = QStringLiteral("GET"), post = QStringLiteral("POST"), put = QStringLiteral("PUT"),
                  del = QStringLiteral("DELETE");
    const QString tour = QStringLiteral("/api/v1/tours/{tour}");
    router.add(get, tour + QStringLiteral("/day-options"), Access::Bearer, dayOptions);
    router.add(get, tour + QStringLiteral("/events/{event}"), Access::Bearer, getEvent);
    router.add(put, tour + QStringLiteral("/events/{event}"), Access::Bearer, putEvent);
    router.add(post, tour + QStringLiteral("/days/{date}/events/new"), Access::Bearer, newEvent);
    router.add(post, tour + QStringLiteral("/days/{date}/contacts"), Access::Bearer, newContact);
    router.add(get, tour + QStringLiteral("/notes/{note}"), Access::Bearer, getNote);
    router.add(put, tour + QStringLiteral("/notes/{note}"), Access::Bearer, putNote);
    router.add(del, tour + QStringLiteral("/notes/{note}"), Access::Bearer, deleteNote);
    router.add(post, tour + QStringLiteral("/days/{date}/notes"), Access::Bearer, newNote);
    router.add(get, tour + QStringLiteral("/days/{date}/place"), Access::Bearer, getPlace);
    router.add(post, tour + QStringLiteral("/days/{date}/place"), Access::Bearer, postPlace);
    router.add(post, tour + QStringLiteral("/days/{date}/type"), Access::Bearer, postType);
    router.add(get, tour + QStringLiteral("/days/{date}/show"), Access::Bearer, getShow);
    router.add(post, tour + QStringLiteral("/days/{date}/show"), Access::Bearer, postShow);
    router.add(post, tour + QStringLiteral("/days/{date}/schedule/apply"), Access::Bearer, applySchedule);
    router.add(post, tour + QStringLiteral("/days/{date}/schedule/template"), Access::Bearer, saveTemplate);
    router.add(del, tour + QStringLiteral("/templates/{template}"), Access::Bearer, deleteTemplate);
    router.add(get, QStringLiteral("/places/search"), Access::Bearer, searchPlaces);
}

} // namespace standin
