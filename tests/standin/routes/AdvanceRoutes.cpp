/*
 * Serves the HTTP routes for advancing from in-memory state. Each route under a tour first goes
 * through `target`, which checks the caller's rights and hands back the tour, a `Book` over the
 * advance file and a copy of the requested show. A handler changes that copy, stores it with
 * `Book::put` and then copies status and checklist counts into the day sheet, so a change that
 * skips `put` is lost. Reading goes the other way: `sheetOf` and `rowOf` join show, field
 * definitions, tour days and day sheet into one answer. The venue page has no tour or user and
 * finds its show by link token alone.
 */
#include "standin/routes/Routes.h"

#include <QtCore/QJsonArray>

#include <algorithm>

// Advancing: a tour's advance overview, each show's advance sheet, its saves, status, venue
// link and venue fields, and applying a sheet to the day sheet. The advance file of a tour
// ("advance/*.json") holds the statuses, the sections with their fields, the checklist of a
// new sheet and the stored sheet of each show; requests change it in memory. The day sheet's
// current values are offered as hints, and applying writes schedule items, contacts and an
// "Advance" note into the day sheet.
namespace standin {

namespace {

const QLatin1String kShows("shows");

// A missing key and a value that is not a string both come back as an empty string, so callers
// treat "absent" and "empty" alike unless they look at the JSON value themselves.
QString str(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

QString now()
{
    // UTC in ISO form ends in "Z" and has whole seconds, so stamps written in the same second are
    // equal.
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// The key of the tour's advance file; empty when the dataset has none.
QString fileKey(const State &state, const QString &tourId)
{
    return state.tourFile(QLatin1String("advance/"), tourId);
}

// Works on its own copy of the advance file: edits to `file` reach `state.files` only through
// `put`. The state is held by reference, so a book must not outlive it, and two books on one key
// do not see each other's changes.
struct Book {
    State &state;
    QString key;
    QJsonObject file;

    QJsonArray shows() const { return file.value(kShows).toArray(); }
    // Dates are compared as plain text and the first match wins; -1 means the show is not in the
    // file.
    qsizetype indexOf(const QString &date) const
    {
        const QJsonArray all = shows();
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (str(all.at(i).toObject(), "date") == date)
                return i;
        }
        return -1;
    }
    // The date must exist, because the index is used unchecked; `target` tests `indexOf` before it
    // calls this.
    QJsonObject show(const QString &date) const { return shows().at(indexOf(date)).toObject(); }
    // The date is the identity of a show: the stored entry with the same date is replaced, so a
    // caller must not change "date" on its copy, and the show must already be in the file. The
    // whole file is then written back into the state.
    void put(const QJsonObject &show)
    {
        QJsonArray all = shows();
        all.replace(indexOf(str(show, "date")), show);
        file.insert(kShows, all);
        state.files.insert(key, file);
    }
    // Flattens the sections into one list in file order. That order carries through to the value
    // list of a sheet, the lines of the note and the order of planned items with equal times.
    QList<QJsonObject> fields() const
    {
        QList<QJsonObject> out;
        for (const QJsonValue &section : file.value(QLatin1String("sections")).toArray()) {
            for (const QJsonValue &field : section.toObject().value(QLatin1String("fields")).toArray())
                out.append(field.toObject());
        }
        return out;
    }
};

// The event of the day sheet named `name`, or an empty object.
QJsonObject sheetEvent(const QJsonObject &daySheet, const QString &name)
{
    // The name is compared without regard to case, and the first of several items with the same
    // name is taken.
    for (const QJsonValue &e : daySheet.value(QLatin1String("events")).toArray()) {
        if (str(e.toObject(), "name").compare(name, Qt::CaseInsensitive) == 0)
            return e.toObject();
    }
    return {};
}

// What the day sheet holds now for a field: the start of the schedule item of its name, or
// the promoter of the show block.
QString dayValue(const QJsonObject &daySheet, const QJsonObject &field)
{
    const QString key = str(field, "key");
    const QJsonObject promoter = daySheet.value(QLatin1String("show")).toObject().value(QLatin1String("promoter")).toObject();
    // The fixed keys come before the general rule for times, because their values do not sit under
    // an item named after the field's label.
    if (key == QLatin1String("promoter"))
        return str(promoter, "name");
    if (key == QLatin1String("promoter_phone"))
        return str(promoter, "phone");
    if (key == QLatin1String("promoter_email"))
        return str(promoter, "email");
    if (key == QLatin1String("show_begin"))
        return str(sheetEvent(daySheet, QStringLiteral("Show")), "start_local");
    // Any other time field is matched by its label: a field labelled "Doors" gets the start of the
    // item "doors". Fields of other kinds give an empty text, which means no hint.
    if (str(field, "kind") == QLatin1String("time"))
        return str(sheetEvent(daySheet, str(field, "label")), "start_local");
    return {};
}

// A time's place in the day: times before 05:00 belong to the night after; no time goes last.
int dayMinutes(const QString &time)
{
    // "23:30" gives 1410 and "01:15" gives (1 + 24) * 60 + 15 = 1515, so the late item sorts after
    // the evening one; "05:00" is 300 and starts the day.
    const QStringList parts = time.split(QLatin1Char(':'));
    // Anything but two parts around one colon, the empty text included, gets 2880. That is later
    // than any real clock time, the latest being "04:59" with 1739.
    if (parts.size() != 2)
        return 48 * 60;
    const int hour = parts.at(0).toInt();
    return (hour < 5 ? hour + 24 : hour) * 60 + parts.at(1).toInt();
}

// The schedule items a sheet's times make: the plain times by their label, the acts as
// "Support" and "Show" with their ends.
struct PlannedEvent {
    // `key` is the sheet field the item came from. It is needed next to `name` because both
    // support acts are called "Support". An empty `end` means the sheet gives none.
    QString key, name, time, end;
    QString band = {}; // an act's band, as the sheet names it
};

QList<PlannedEvent> plannedEvents(const Book &book, const QJsonObject &values)
{
    QList<PlannedEvent> out;
    for (const QJsonObject &field : book.fields()) {
        const QString key = str(field, "key");
        // The converted key is a temporary that lives until the end of this statement, which is
        // long enough for the lookup.
        const QString time = str(values, key.toUtf8().constData());
        // End times are not items of their own; they are picked up below together with the start
        // of their act. An end without a start therefore plans nothing.
        if (str(field, "kind") != QLatin1String("time") || time.isEmpty() || key.endsWith(QLatin1String("_end")))
            continue;
        // Trimmed, so a band name of blanks counts as none and takes no part in matching later.
        const auto band = [&](const char *field) { return values.value(QLatin1String(field)).toString().trimmed(); };
        if (key == QLatin1String("support"))
            out.append({key, QStringLiteral("Support"), time, values.value(key + QStringLiteral("_end")).toString(), band("support_band")});
        else if (key == QLatin1String("support2"))
            out.append({key, QStringLiteral("Support"), time, values.value(key + QStringLiteral("_end")).toString(), band("support2_band")});
        else if (key == QLatin1String("show"))
            out.append({key, QStringLiteral("Show"), time, values.value(QStringLiteral("show_end")).toString(), band("main_act")});
        else
            out.append({key, str(field, "label"), time, QString()});
    }
    // The stable sort keeps fields with equal times in the order the advance file lists them.
    std::stable_sort(out.begin(), out.end(),
                     [](const PlannedEvent &a, const PlannedEvent &b) { return dayMinutes(a.time) < dayMinutes(b.time); });
    return out;
}

// Each key is both the field that holds the contact's name and the prefix of its details, as in
// "promoter_phone" and "production_email".
const QStringList kContactKeys{QStringLiteral("promoter"), QStringLiteral("production")};
// Sections whose fields stay out of the "Advance" note.
const QStringList kPlainSections{QStringLiteral("times"), QStringLiteral("acts"), QStringLiteral("contacts")};

// Keys of the filled fields outside the plain sections, in file order. Both the preview and the
// applied note use this list, so they agree on what goes into the note.
QStringList noteFields(const Book &book, const QJsonObject &values)
{
    QStringList out;
    for (const QJsonValue &section : book.file.value(QLatin1String("sections")).toArray()) {
        if (kPlainSections.contains(str(section.toObject(), "key")))
            continue;
        for (const QJsonValue &field : section.toObject().value(QLatin1String("fields")).toArray()) {
            const QString key = str(field.toObject(), "key");
            if (!values.value(key).toString().isEmpty())
                out.append(key);
        }
    }
    return out;
}

// Builds the preview of an apply from the stored values and the current day sheet, and changes
// neither. An empty day sheet is fine: every planned item then shows as "create".
QJsonObject plan(const Book &book, const QJsonObject &show, const QJsonObject &daySheet)
{
    const QJsonObject values = show.value(QLatin1String("values")).toObject();
    QJsonArray events;
    QString showBegin;
    for (const PlannedEvent &e : plannedEvents(book, values)) {
        const QJsonObject existing = sheetEvent(daySheet, e.name);
        QJsonObject event{{QStringLiteral("key"), e.key}, {QStringLiteral("name"), e.name}, {QStringLiteral("time"), e.time}};
        if (!e.end.isEmpty())
            event.insert(QStringLiteral("end"), e.end);
        if (existing.isEmpty()) {
            // The action depends on the start alone. With "Doors" at 18:30 in the day sheet and
            // 19:00 in the advance, the item is an "update" with `was` 18:30; with equal starts it
            // is a "keep", even if the ends differ.
            event.insert(QStringLiteral("action"), QStringLiteral("create"));
        } else if (str(existing, "start_local") != e.time) {
            event.insert(QStringLiteral("action"), QStringLiteral("update"));
            event.insert(QStringLiteral("was"), str(existing, "start_local"));
        } else {
            event.insert(QStringLiteral("action"), QStringLiteral("keep"));
        }
        events.append(event);
        if (e.key != QLatin1String("show") || showBegin.isEmpty())
            if (e.name == QLatin1String("Support") || e.name == QLatin1String("Show"))
                showBegin = showBegin.isEmpty() || e.time < showBegin ? e.time : showBegin;
    }
    QJsonArray contacts;
    for (const QString &kind : kContactKeys) {
        const QString name = values.value(kind).toString();
        if (!name.isEmpty())
            contacts.append(QJsonObject{{QStringLiteral("kind"), kind}, {QStringLiteral("name"), name}});
    }
    QJsonObject out{{QStringLiteral("events"), events},
                    {QStringLiteral("contacts"), contacts},
                    {QStringLiteral("note_fields"), QJsonArray::fromStringList(noteFields(book, values))}};
    // Left out when no act has a time, so the key is either absent or holds a time.
    if (!showBegin.isEmpty())
        out.insert(QStringLiteral("show_begin"), showBegin);
    return out;
}

// Returns done first, then total. An item whose "done" is missing or not a boolean counts as open.
QPair<int, int> checklistCount(const QJsonObject &show)
{
    int done = 0, total = 0;
    for (const QJsonValue &item : show.value(QLatin1String("checklist")).toArray()) {
        ++total;
        done += item.toObject().value(QLatin1String("done")).toBool() ? 1 : 0;
    }
    return {done, total};
}

// Takes the first day of the tour with this date and copies only those of the three keys that hold
// texts. A date outside the tour's days gives an empty object, which `rowOf` builds on and
// `sheetOf` leaves out.
QJsonObject entryOf(const Tour &tour, const QString &date)
{
    for (const QJsonValue &day : tour.days.value(QLatin1String("days")).toArray()) {
        const QJsonObject d = day.toObject();
        if (str(d, "date") != date)
            continue;
        QJsonObject entry;
        for (const char *key : {"type", "place", "city"}) {
            if (d.value(QLatin1String(key)).isString())
                entry.insert(QLatin1String(key), d.value(QLatin1String(key)));
        }
        return entry;
    }
    return {};
}

// No token means no link, given as an empty text. The path has to stay in step with the public
// "/venue/{token}" route registered at the end.
QString linkOf(const Call &call, const QJsonObject &show)
{
    const QString token = str(show, "link_token");
    return token.isEmpty() ? QString() : call.baseUrl + QStringLiteral("/venue/") + token;
}

QJsonObject rowOf(const Book &book, const Tour &tour, const QJsonObject &show)
{
    const QString date = str(show, "date");
    const auto [done, total] = checklistCount(show);
    const QJsonObject values = show.value(QLatin1String("values")).toObject();
    int filled = 0;
    const QList<QJsonObject> fields = book.fields();
    // Counts over the defined fields, not over the stored values, so a value whose field is no
    // longer in the sections does not count and `filled` cannot exceed `fields`.
    for (const QJsonObject &field : fields)
        filled += values.value(str(field, "key")).toString().isEmpty() ? 0 : 1;
    QJsonObject row = entryOf(tour, date);
    row.insert(QStringLiteral("date"), date);
    row.insert(QStringLiteral("status"), str(show, "status"));
    row.insert(QStringLiteral("done"), done);
    row.insert(QStringLiteral("total"), total);
    row.insert(QStringLiteral("filled"), filled);
    row.insert(QStringLiteral("fields"), int(fields.size()));
    // A row only says whether a link exists; the address itself comes with the single sheet.
    row.insert(QStringLiteral("link"), !str(show, "link_token").isEmpty());
    for (const char *key : {"venue_submitted_at", "applied_at", "updated_at"}) {
        if (show.value(QLatin1String(key)).isString())
            row.insert(QLatin1String(key), show.value(QLatin1String(key)));
    }
    return row;
}

QJsonObject sheetOf(const Call &call, const Book &book, const Tour &tour, const QJsonObject &show)
{
    const QString date = str(show, "date");
    // Without a day sheet for the date this is an empty object: there are no hints, but the answer
    // is still complete.
    const QJsonObject daySheet = tour.sheets.value(date);
    const QJsonObject values = show.value(QLatin1String("values")).toObject();
    QJsonArray valueList;
    for (const QJsonObject &field : book.fields()) {
        const QString key = str(field, "key");
        QJsonObject value{{QStringLiteral("key"), key}};
        // A stored empty text is still sent as a value, so a cleared field differs from one that
        // was never filled in. The hint is added either way and does not replace the value.
        if (values.value(key).isString())
            value.insert(QStringLiteral("value"), values.value(key));
        const QString hint = dayValue(daySheet, field);
        if (!hint.isEmpty())
            value.insert(QStringLiteral("hint"), hint);
        valueList.append(value);
    }
    QJsonObject sheet{
        {QStringLiteral("date"), date},
        {QStringLiteral("status"), str(show, "status")},
        {QStringLiteral("statuses"), book.file.value(QLatin1String("statuses"))},
        {QStringLiteral("values"), valueList},
        {QStringLiteral("sections"), book.file.value(QLatin1String("sections"))},
        {QStringLiteral("checklist"), show.value(QLatin1String("checklist")).toArray()},
        {QStringLiteral("venue_new"), show.value(QLatin1String("venue_new")).toBool()},
        {QStringLiteral("can_apply"), show.value(QLatin1String("can_apply")).toBool(true)},
        {QStringLiteral("plan"), plan(book, show, daySheet)},
    };
    const QJsonObject entry = entryOf(tour, date);
    if (!entry.isEmpty())
        sheet.insert(QStringLiteral("entry"), entry);
    const QString link = linkOf(call, show);
    if (!link.isEmpty())
        sheet.insert(QStringLiteral("link"), link);
    for (const char *key : {"venue_hidden", "venue_submitted_at", "venue_name", "applied_at", "updated_at"}) {
        // Only missing and null are dropped. An empty list in "venue_hidden" is passed on, so
        // "nothing hidden" differs from "never set".
        if (!show.value(QLatin1String(key)).isUndefined() && !show.value(QLatin1String(key)).isNull())
            sheet.insert(QLatin1String(key), show.value(QLatin1String(key)));
    }
    return sheet;
}

// The tour, its advance book and the show of the call's {date}; with `refusal` set when any
// is missing.
struct Target {
    Tour *tour = nullptr;
    std::optional<Book> book;
    QJsonObject show;
};

// Callers need to test only `tour`, since each refusal leaves it null and fills `refusal`. With
// `needShow` set, a non-null tour means that `book` and `show` are filled too; without it the book
// may still be unset, as for a tour that has no advance file.
Target target(Call &call, Answer &refusal, bool needShow)
{
    Target t;
    t.tour = memberTour(call, refusal);
    if (!t.tour)
        return t;
    // A user without an entry gets an empty object here, so both rights read as false. General
    // edit rights are enough; otherwise the advancing right is needed.
    const QJsonObject rights = t.tour->access.value(call.user->id);
    const bool may = rights.value(QLatin1String("edit")).toBool()
        || rights.value(QLatin1String("can")).toObject().value(QLatin1String("advancing")).toBool();
    if (!may) {
        refusal = Answer::message(403, QStringLiteral("You don't have access to advancing."));
        t.tour = nullptr;
        return t;
    }
    const QString key = fileKey(call.state, t.tour->id());
    if (!key.isEmpty())
        t.book.emplace(Book{call.state, key, call.state.files.value(key).toObject()});
    if (!needShow)
        return t;
    const QString date = call.param(QStringLiteral("date"));
    // This check is what allows `Book::show` and `Book::put` to use the index without testing it
    // again.
    if (!t.book || t.book->indexOf(date) < 0) {
        refusal = Answer::notFound();
        t.tour = nullptr;
        return t;
    }
    // A copy: handlers edit it freely and can still refuse the request, because nothing is stored
    // until `put`.
    t.show = t.book->show(date);
    return t;
}

// The day sheet's own advancing line follows the sheet's status and checklist.
void mirrorIntoDaySheet(Tour &tour, const QJsonObject &show)
{
    auto daySheet = tour.sheets.find(str(show, "date"));
    if (daySheet == tour.sheets.end())
        return;
    // Call this after the last change to status or checklist, as it copies the values of that
    // moment. The old "advance" object is replaced as a whole, and a date without a day sheet is
    // skipped.
    const auto [done, total] = checklistCount(show);
    daySheet->insert(QStringLiteral("advance"), QJsonObject{{QStringLiteral("status"), str(show, "status")},
                                                              {QStringLiteral("done"), done},
                                                              {QStringLiteral("total"), total}});
}

// Edits the day sheet in place, but stamps only the show it was handed, so the caller has to `put`
// that show afterwards. Without a day sheet it returns early and the show gets no `applied_at`.
void applyToDaySheet(State &state, const Book &book, Tour &tour, QJsonObject &show)
{
    auto daySheet = tour.sheets.find(str(show, "date"));
    if (daySheet == tour.sheets.end())
        return;
    const QJsonObject values = show.value(QLatin1String("values")).toObject();
    QJsonArray events = daySheet->value(QLatin1String("events")).toArray();
    for (const PlannedEvent &e : plannedEvents(book, values)) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QString name = str(events.at(i).toObject(), "name");
            // An item is also recognised by the band's name. An empty band is excluded, as it
            // would otherwise match an item without a name.
            if (name.compare(e.name, Qt::CaseInsensitive) == 0 || (!e.band.isEmpty() && name.compare(e.band, Qt::CaseInsensitive) == 0))
                at = i;
        }
        // An act the day sheet already holds under another name (its band's) is that act: the
        // first support, the second, the headliner, by their kind.
        if (at < 0 && (e.key == QLatin1String("support") || e.key == QLatin1String("support2") || e.key == QLatin1String("show"))) {
            const QString kind = e.key == QLatin1String("show") ? QStringLiteral("headliner") : QStringLiteral("support");
            // `skip` goes down only on items of the right kind, because the kind is tested first.
            // For "support2" it starts at 1: the first support item brings it to 0 and is passed
            // over, the second is taken and ends the loop.
            int skip = e.key == QLatin1String("support2") ? 1 : 0;
            for (qsizetype i = 0; i < events.size() && at < 0; ++i) {
                if (str(events.at(i).toObject(), "act_kind") == kind && skip-- == 0)
                    at = i;
            }
        }
        // An existing item is edited as a copy, so it keeps its id, its name and all keys not
        // touched below; an act listed under its band's name stays under that name.
        QJsonObject event = at >= 0 ? events.at(at).toObject()
                                    : QJsonObject{{QStringLiteral("id"), state.newId(QStringLiteral("ev-adv-"))},
                                                  {QStringLiteral("name"), e.name},
                                                  {QStringLiteral("audience"), QJsonArray()}};
        if (str(event, "start_local") != e.time) {
            // A moved item keeps no end of its old time.
            event.remove(QStringLiteral("end_local"));
            event.remove(QStringLiteral("minutes"));
        }
        event.insert(QStringLiteral("start_local"), e.time);
        // Has to come after the removal above, so that an end given by the sheet survives a move.
        // A show moved from 21:00 to 21:30 with the end 23:00 ends at 23:00; without an end it has
        // none.
        if (!e.end.isEmpty())
            event.insert(QStringLiteral("end_local"), e.end);
        if (at >= 0)
            events.replace(at, event);
        else
            events.append(event);
    }
    QList<QJsonObject> sorted;
    for (const QJsonValue &e : std::as_const(events))
        sorted.append(e.toObject());
    // Orders the whole day, not just the items written here. Items without a usable time go last,
    // and equal times keep their order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return dayMinutes(str(a, "start_local")) < dayMinutes(str(b, "start_local"));
    });
    QJsonArray ordered;
    for (const QJsonObject &e : std::as_const(sorted))
        ordered.append(e);
    daySheet->insert(QStringLiteral("events"), ordered);

    QJsonArray contacts = daySheet->value(QLatin1String("contacts")).toArray();
    for (const QString &kind : kContactKeys) {
        const QString name = values.value(kind).toString();
        // A contact with exactly this name is left as it is, so applying again adds no second one.
        // As `contacts` grows inside the loop, a person named as both promoter and production is
        // added once, as the promoter.
        const bool known = std::any_of(contacts.cbegin(), contacts.cend(),
                                       [&](const QJsonValue &c) { return str(c.toObject(), "name") == name; });
        if (name.isEmpty() || known)
            continue;
        QJsonObject contact{{QStringLiteral("id"), state.newId(QStringLiteral("ct-adv-"))},
                            {QStringLiteral("name"), name},
                            {QStringLiteral("role"), kind == QLatin1String("promoter") ? QStringLiteral("Promoter")
                                                                                        : QStringLiteral("Production")}};
        for (const char *suffix : {"phone", "email"}) {
            const QString value = values.value(kind + QLatin1Char('_') + QLatin1String(suffix)).toString();
            if (!value.isEmpty())
                contact.insert(QLatin1String(suffix), value);
        }
        contacts.append(contact);
    }
    daySheet->insert(QStringLiteral("contacts"), contacts);

    QStringList lines;
    for (const QJsonObject &field : book.fields()) {
        if (noteFields(book, values).contains(str(field, "key")))
            lines.append(str(field, "label") + QStringLiteral(": ") + values.value(str(field, "key")).toString());
    }
    QJsonArray notes = daySheet->value(QLatin1String("notes")).toArray();
    // Runs backwards so that removing a note does not shift the ones still to be looked at. Old
    // "Advance" notes go even when there are no lines for a new one, which keeps the note in step
    // with the sheet.
    for (qsizetype i = notes.size() - 1; i >= 0; --i) {
        if (str(notes.at(i).toObject(), "title") == QLatin1String("Advance"))
            notes.removeAt(i);
    }
    if (!lines.isEmpty())
        notes.append(QJsonObject{{QStringLiteral("id"), state.newId(QStringLiteral("no-adv-"))},
                                 {QStringLiteral("title"), QStringLiteral("Advance")},
                                 {QStringLiteral("body"), lines.join(QLatin1Char('\n'))},
                                 {QStringLiteral("restricted"), false}});
    daySheet->insert(QStringLiteral("notes"), notes);
    show.insert(QStringLiteral("applied_at"), now());
    // Applying also clears the mark for new venue input on the show.
    show.insert(QStringLiteral("venue_new"), false);
}

Answer overview(Call &call)
{
    Answer refusal;
    Target t = target(call, refusal, false);
    if (!t.tour)
        return refusal;
    // A tour without an advance file is a normal case here and gets empty lists, while the routes
    // for a single show answer not found.
    if (!t.book)
        return Answer::json({{QStringLiteral("statuses"), QJsonArray()}, {QStringLiteral("rows"), QJsonArray()}});
    QJsonArray rows;
    for (const QJsonValue &show : t.book->shows())
        rows.append(rowOf(*t.book, *t.tour, show.toObject()));
    return Answer::json({{QStringLiteral("statuses"), t.book->file.value(QLatin1String("statuses"))}, {QStringLiteral("rows"), rows}});
}

Answer sheet(Call &call)
{
    Answer refusal;
    Target t = target(call, refusal, true);
    return t.tour ? Answer::json(sheetOf(call, *t.book, *t.tour, t.show)) : refusal;
}

// Checks the whole body on local copies before it touches the show, so a refused request changes
// nothing. Field values are merged and the checklist is replaced.
Answer save(Call &call)
{
    Answer refusal;
    Target t = target(call, refusal, true);
    if (!t.tour)
        return refusal;
    const QJsonObject body = call.request.json();
    const QJsonValue data = body.value(QLatin1String("data"));
    const QJsonValue checklist = body.value(QLatin1String("checklist"));
    if (!data.isObject() || !checklist.isArray())
        return Answer::message(422, QStringLiteral("Send the sheet's data and checklist."));
    QJsonObject values = t.show.value(QLatin1String("values")).toObject();
    const QJsonObject sent = data.toObject();
    for (auto it = sent.begin(); it != sent.end(); ++it) {
        if (!it.value().isString())
            return Answer::message(422, QStringLiteral("Field values are texts."));
        // Fields that were not sent keep their stored value; to clear a field, the client has to
        // send an empty text.
        values.insert(it.key(), it.value());
    }
    QJsonArray items;
    for (const QJsonValue &item : checklist.toArray()) {
        const QJsonObject o = item.toObject();
        if (!o.value(QLatin1String("label")).isString() || !o.value(QLatin1String("done")).isBool())
            return Answer::message(422, QStringLiteral("A checklist item needs a label and a tick."));
        // Rebuilt from the two known keys, so anything else the client sends with an item is
        // dropped.
        items.append(QJsonObject{{QStringLiteral("label"), o.value(QLatin1String("label"))},
                                 {QStringLiteral("done"), o.value(QLatin1String("done"))}});
    }
    t.show.insert(QStringLiteral("values"), values);
    t.show.insert(QStringLiteral("checklist"), items);
    t.show.insert(QStringLiteral("updated_at"), now());
    // The first save moves a show on from "open"; any other status, such as "sent", stays as it
    // is.
    if (str(t.show, "status") == QLatin1String("open"))
        t.show.insert(QStringLiteral("status"), QStringLiteral("in_progress"));
    // Uses the values just merged in, and has to run before `put` so that the `applied_at` it sets
    // is stored too.
    if (body.value(QLatin1String("then")).toString() == QLatin1String("apply"))
        applyToDaySheet(call.state, *t.book, *t.tour, t.show);
    t.book->put(t.show);
    mirrorIntoDaySheet(*t.tour, t.show);
    // Built last, so the hints and the plan already show the day sheet after an apply.
    return Answer::json(sheetOf(call, *t.book, *t.tour, t.show));
}

Answer status(Call &call)
{
    Answer refusal;
    Target t = target(call, refusal, true);
    if (!t.tour)
        return refusal;
    const QString status = call.request.json().value(QLatin1String("status")).toString();
    const QJsonArray statuses = t.book->file.value(QLatin1String("statuses")).toArray();
    // The allowed statuses come from the tour's own file. If that list is empty, no status is
    // accepted.
    const bool known = std::any_of(statuses.cbegin(), statuses.cend(),
                                   [&](const QJsonValue &s) { return str(s.toObject(), "key") == status; });
    if (!known)
        return Answer::message(422, QStringLiteral("Unknown status."));
    t.show.insert(QStringLiteral("status"), status);
    t.book->put(t.show);
    mirrorIntoDaySheet(*t.tour, t.show);
    return Answer::json({{QStringLiteral("status"), status}});
}

// One handler for several actions. Each branch edits only the copy of the show, except "apply",
// which also writes the day sheet; storing, mirroring and the answer are shared at the end. An
// unknown action returns before that point.
Answer action(Call &call)
{
    Answer refusal;
    Target t = target(call, refusal, true);
    if (!t.tour)
        return refusal;
    const QString kind = call.param(QStringLiteral("action"));
    const QJsonObject body = call.request.json();
    // Gives no value unless "hidden" is a list of texts only. An empty list is valid and hides
    // nothing.
    const auto hidden = [&]() -> std::optional<QJsonArray> {
        const QJsonValue v = body.value(QLatin1String("hidden"));
        if (!v.isArray())
            return std::nullopt;
        for (const QJsonValue &key : v.toArray()) {
            if (!key.isString())
                return std::nullopt;
        }
        return v.toArray();
    };
    if (kind == QLatin1String("link") || kind == QLatin1String("venue-fields")) {
        const auto keys = hidden();
        if (!keys)
            return Answer::message(422, QStringLiteral("Send the hidden fields as a list."));
        t.show.insert(QStringLiteral("venue_hidden"), *keys);
        if (kind == QLatin1String("link")) {
            // Asking for a link again gives the show a new token, and the address with the former
            // one stops working because only one token is kept.
            t.show.insert(QStringLiteral("link_token"), call.state.newId(QStringLiteral("vl-")));
            // Only an untouched show becomes "sent"; making a link later does not set back a show
            // that is already in progress.
            if (str(t.show, "status") == QLatin1String("open"))
                t.show.insert(QStringLiteral("status"), QStringLiteral("sent"));
        }
    } else if (kind == QLatin1String("regenerate")) {
        // Replaces an existing link only. Unlike "link", it needs no field list and leaves the
        // hidden fields and the status alone.
        if (str(t.show, "link_token").isEmpty())
            return Answer::message(409, QStringLiteral("This show has no link."));
        t.show.insert(QStringLiteral("link_token"), call.state.newId(QStringLiteral("vl-")));
    } else if (kind == QLatin1String("revoke")) {
        // Removing the token is all it takes, since the venue page looks it up on each request.
        // Revoking a show that has no link changes nothing.
        t.show.remove(QStringLiteral("link_token"));
    } else if (kind == QLatin1String("apply")) {
        if (!t.show.value(QLatin1String("can_apply")).toBool(true))
            return Answer::message(403, QStringLiteral("You may not change this day sheet."));
        applyToDaySheet(call.state, *t.book, *t.tour, t.show);
    } else {
        return Answer::notFound();
    }
    t.book->put(t.show);
    mirrorIntoDaySheet(*t.tour, t.show);
    return Answer::json(sheetOf(call, *t.book, *t.tour, t.show));
}

// The venue's form as the link opens it: only a page that names the show.
Answer venueForm(Call &call)
{
    const QString token = call.param(QStringLiteral("token"));
    // The address names no tour, so the advance files of all tours are searched; other files in
    // the state are skipped by their prefix.
    for (auto it = call.state.files.cbegin(); it != call.state.files.cend(); ++it) {
        if (!it.key().startsWith(QLatin1String("advance/")))
            continue;
        for (const QJsonValue &show : it.value().toObject().value(kShows).toArray()) {
            if (str(show.toObject(), "link_token") == token)
                return Answer::html(QStringLiteral("Advance"), QStringLiteral("<p>Advance form for %1</p>")
                                                                   .arg(str(show.toObject(), "date")));
        }
    }
    // Revoked and replaced tokens end up here as well, because they are no longer stored with any
    // show.
    return Answer::html(QStringLiteral("Not found"), QStringLiteral("<p>This link no longer works.</p>"), 404);
}

} // namespace

void addAdvanceRoutes(Router &router)
{
    const QString get = QStringLiteral("GET"), post = QStringLiteral("POST"), put = QStringLiteral("PUT");
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/advance"), Access::Bearer, overview);
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/advance/{date}"), Access::Bearer, sheet);
    router.add(put, QStringLiteral("/api/v1/tours/{tour}/advance/{date}"), Access::Bearer, save);
    // This path also fits the "{action}" pattern below, whose handler knows no "status" and would
    // answer not found, so it is added first. The names in braces must match those the handlers
    // pass to `call.param`.
    router.add(post, QStringLiteral("/api/v1/tours/{tour}/advance/{date}/status"), Access::Bearer, status);
    router.add(post, QStringLiteral("/api/v1/tours/{tour}/advance/{date}/{action}"), Access::Bearer, action);
    // The only route here without a bearer token: the venue has no account, and the token in the
    // address picks the show.
    router.add(get, QStringLiteral("/venue/{token}"), Access::Public, venueForm);
}

} // namespace standin
