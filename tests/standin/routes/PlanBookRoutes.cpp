/*
 * Answers the tour page, tour book and day-sheet calls out of in-memory state, so that a client
 * can change something and then read the change back. A handler first gets its tour through
 * memberTour or adminTour and stops with the refusal when there is none. Plan data then goes
 * through a Book, a working copy of the tour's record that reaches the shared state only when
 * save() is called. Tour details and the archive flag skip the Book and are written straight into
 * the tour's own record. Day-sheet reads and writes both end in sheetAnswer, so a write answers
 * with the same shape as a read.
 */
#include "standin/routes/Routes.h"

#include <QtCore/QJsonArray>
#include <QtCore/QUrlQuery>

// The tour page, the tour book and the day-sheet designer. A tour's records live in its
// "plan-book/*.json" file ({"tour", "settings", "currencies", "tourbook_options", "sheet",
// "default_style", "days"}); a tour without one gets an empty file made on first use. Tour
// details and archiving change the tour's record in the tour list (archived tours leave the
// list). See the "Tour page, tour book and designer" part of the fixtures README.
namespace standin {

namespace {

// The tour's plan-book record, made on first use.
struct Book {
    // A reference, so a Book must not outlive the state it was made from; the handlers keep it for
    // one call only.
    State &state;
    QString key;
    QJsonObject data;

    // Loads a copy of the record. Changes stay in `data` until save(), so a handler that returns
    // early leaves the stored record as it was.
    Book(State &s, const Tour &tour) : state(s)
    {
        // An empty key means that the tour has no file yet.
        key = s.tourFile(QLatin1String("plan-book/"), tour.id());
        if (!key.isEmpty()) {
            data = s.files.value(key).toObject();
            return;
        }
        // The made name follows from the tour id: tour "t1" gets "plan-book/made-t1.json". Nothing
        // is stored under it here, so a read alone does not add the file.
        key = QStringLiteral("plan-book/made-") + tour.id() + QStringLiteral(".json");
        data = QJsonObject{{QStringLiteral("tour"), tour.id()}};
    }
    // Replaces the whole record under the key. Two Books of one tour in the same call would
    // overwrite each other's changes, so pass one Book along, as sheetWrite does.
    void save() { state.files.insert(key, data); }
    // Gives a copy, and an empty object when the name is missing or holds something else. A
    // changed copy has to go back through set().
    QJsonObject object(const char *name) const { return data.value(QLatin1String(name)).toObject(); }
    void set(const char *name, const QJsonValue &value) { data.insert(QLatin1String(name), value); }
};

// A member without an entry gets an empty object, in which each right reads as false. Needs a
// signed-in user on the call.
QJsonObject rights(const Call &call, const Tour &tour)
{
    return tour.access.value(call.user->id);
}

bool isAdmin(const Call &call, const Tour &tour)
{
    return rights(call, tour).value(QLatin1String("admin")).toBool();
}

// Either the general "edit" right or the narrower "can.notes" right is enough. The admin flag is
// not looked at, so an admin with neither right may not change the per-day texts.
bool canText(const Call &call, const Tour &tour)
{
    const QJsonObject r = rights(call, tour);
    return r.value(QLatin1String("edit")).toBool() || r.value(QLatin1String("can")).toObject().value(QLatin1String("notes")).toBool();
}

// Gives a copy; saveDetails and archive have to insert the changed plan into the record again.
QJsonObject planOf(const Tour &tour)
{
    return tour.record.value(QLatin1String("plan")).toObject();
}

// The member's tour of a call from a tour admin; otherwise nullptr with `refusal` set (403 with
// `refused` for a member who is no admin).
Tour *adminTour(Call &call, Answer &refusal, const QString &refused)
{
    // The membership check comes first, so someone outside the tour gets memberTour's refusal and
    // not the 403 meant for members.
    Tour *tour = memberTour(call, refusal);
    if (tour && !isAdmin(call, *tour)) {
        refusal = Answer::message(403, refused);
        return nullptr;
    }
    return tour;
}

// --- Tour details, settings and archive --------------------------------------------------

Answer settings(Call &call)
{
    Answer refusal;
    const Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    // Only read and never saved, so asking for the settings changes nothing in the state.
    const Book book(call.state, *tour);
    // Starts from everything stored under "settings"; the keys inserted below replace stored ones
    // of the same name.
    QJsonObject answer = book.object("settings");
    answer.insert(QStringLiteral("currencies"), book.data.value(QLatin1String("currencies")).toArray());
    answer.insert(QStringLiteral("admin"), isAdmin(call, *tour));
    // The key is left out for a tour without a time zone, instead of being sent as empty text.
    if (!tour->tz.isEmpty())
        answer.insert(QStringLiteral("tz"), tour->tz);
    return Answer::json(answer);
}

// Copies just the listed keys, and only those the body has: a missing key keeps its old value,
// while an explicit null is stored as null. It serves both saveSettings and the "settings" section
// of sheetWrite, and the caller has to save the Book.
void storeSettings(Book &book, const QJsonObject &body)
{
    QJsonObject s = book.object("settings");
    for (const char *key : {"home_currency", "fx_enabled", "sheet_text", "sheet_band"})
        if (body.contains(QLatin1String(key)))
            s.insert(QLatin1String(key), body.value(QLatin1String(key)));
    book.set("settings", s);
}

Answer saveSettings(Call &call)
{
    Answer refusal;
    const Tour *tour = adminTour(call, refusal, QStringLiteral("Only tour admins can change the settings."));
    if (!tour)
        return refusal;
    Book book(call.state, *tour);
    storeSettings(book, call.request.json());
    book.save();
    return Answer::json({{QStringLiteral("ok"), true}});
}

// Checks everything before the first insert, because the edits go directly into the tour's record
// and there is no save step that could be left out on failure.
Answer saveDetails(Call &call)
{
    Answer refusal;
    Tour *tour = adminTour(call, refusal, QStringLiteral("Only tour admins can change the tour details."));
    if (!tour)
        return refusal;
    const QJsonObject body = call.request.json();
    const QString name = body.value(QLatin1String("name")).toString();
    const QString start = body.value(QLatin1String("start_date")).toString();
    const QString end = body.value(QLatin1String("end_date")).toString();
    // Blanks count as missing here, but the texts are stored as sent, with any spaces around them.
    if (name.trimmed().isEmpty() || body.value(QLatin1String("artist")).toString().trimmed().isEmpty())
        return Answer::message(422, QStringLiteral("Artist and tour name are needed."));
    // Compares text, which gives the order of days only for zero-padded year-month-day values:
    // "-09" sorts before "-10", but "-9" would not. Equal dates pass, so a tour of one day is
    // possible. An empty end after a given start is refused.
    if (end < start)
        return Answer::message(422, QStringLiteral("The last day can't be before the first day."));
    tour->record.insert(QStringLiteral("name"), name);
    tour->record.insert(QStringLiteral("artist"), body.value(QLatin1String("artist")));
    tour->record.insert(QStringLiteral("start_date"), start);
    tour->record.insert(QStringLiteral("end_date"), end);
    // Without an "artists" array the extra artists stay as they are; an empty array switches all
    // of them off.
    if (body.value(QLatin1String("artists")).isArray()) {
        const QJsonArray on = body.value(QLatin1String("artists")).toArray();
        QJsonObject plan = planOf(*tour);
        QJsonArray extras;
        // Rewrites only the "on" flag of the artists already in the plan. With extras a and b and
        // a body of ["b"], a becomes false and b true; an id that is not among the extras is
        // ignored. The ids must have the same JSON type on both sides to match.
        for (const QJsonValue &value : plan.value(QLatin1String("extra_artists")).toArray()) {
            QJsonObject extra = value.toObject();
            extra.insert(QStringLiteral("on"), on.contains(extra.value(QLatin1String("id"))));
            extras.append(extra);
        }
        // The array and the plan are both copies, so each is put back into its parent, ending at
        // the record.
        plan.insert(QStringLiteral("extra_artists"), extras);
        tour->record.insert(QStringLiteral("plan"), plan);
    }
    return Answer::json({{QStringLiteral("ok"), true}});
}

Answer archive(Call &call)
{
    Answer refusal;
    Tour *tour = adminTour(call, refusal, QStringLiteral("Only tour admins can archive or restore a tour."));
    if (!tour)
        return refusal;
    const QJsonValue flag = call.request.json().value(QLatin1String("archive"));
    // Only a real true or false is taken. toBool() alone would read a missing flag or a 1 as false
    // and quietly restore the tour.
    if (!flag.isBool())
        return Answer::message(422, QStringLiteral("Say whether to archive or restore."));
    // The tour list leaves archived tours out; the plan overview shows the flag.
    tour->record.insert(QStringLiteral("archived"), flag.toBool());
    QJsonObject plan = planOf(*tour);
    plan.insert(QStringLiteral("archived"), flag.toBool());
    tour->record.insert(QStringLiteral("plan"), plan);
    return Answer::json({{QStringLiteral("ok"), true}});
}

// Has no {tour} in its path, so it walks all tours and tests membership itself. Being a member is
// enough; the admin right is needed only to archive or restore.
Answer archived(Call &call)
{
    QJsonArray list;
    // as_const keeps the loop from detaching, and so copying, the shared Qt container.
    for (const Tour &t : std::as_const(call.state.tours)) {
        if (!t.hasMember(call.user->id) || !t.record.value(QLatin1String("archived")).toBool())
            continue;
        QJsonObject entry{{QStringLiteral("id"), t.id()},
                          {QStringLiteral("name"), t.name()},
                          {QStringLiteral("start_date"), t.record.value(QLatin1String("start_date"))},
                          {QStringLiteral("end_date"), t.record.value(QLatin1String("end_date"))}};
        // The artist is optional: anything but text, a missing value included, leaves the key out.
        if (t.record.value(QLatin1String("artist")).isString())
            entry.insert(QStringLiteral("artist"), t.record.value(QLatin1String("artist")));
        list.append(entry);
    }
    return Answer::json({{QStringLiteral("tours"), list}});
}

// --- Tour book and PDFs -----------------------------------------------------------------

Answer tourbookOptions(Call &call)
{
    Answer refusal;
    const Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    // A right of its own: an admin or editor without "pdf" is refused as well.
    if (!rights(call, *tour).value(QLatin1String("pdf")).toBool())
        return Answer::message(403, QStringLiteral("You can't download PDFs of this tour."));
    const Book book(call.state, *tour);
    const QJsonObject options = book.object("tourbook_options");
    // A record without options still answers with the four lists, all empty, so the keys a client
    // reads are present.
    if (options.isEmpty())
        return Answer::json({{QStringLiteral("parts"), QJsonArray()}, {QStringLiteral("sheets"), QJsonArray()},
                             {QStringLiteral("groups"), QJsonArray()}, {QStringLiteral("members"), QJsonArray()}});
    return Answer::json(options);
}

// A tiny PDF naming what was asked for; the client only saves and opens it.
Answer tourbookPdf(Call &call)
{
    Answer refusal;
    const Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    const QUrlQuery query(call.request.query);
    // "part" may be repeated in the query, hence the list of all its values. Only its presence is
    // checked, not whether a named part exists.
    if (query.allQueryItemValues(QStringLiteral("part")).isEmpty())
        return Answer::message(422, QStringLiteral("Choose at least one part."));
    // The tour's name and the raw query go into a PDF comment line, so the returned bytes show
    // which tour and which choices the call carried.
    const QByteArray body = "%PDF-1.4\n% Tourbook " + tour->name().toUtf8() + " " + call.request.query.toUtf8()
        + "\n%%EOF\n";
    return {200, body, "application/pdf"};
}

// --- Day-sheet designer ------------------------------------------------------------------

QJsonObject sheetAnswer(const Call &call, const Tour &tour, const Book &book, const QString &date)
{
    // The stored sheet is the base and later inserts win over its keys. It is a copy, so the
    // rights and the day added here never get into the stored record.
    QJsonObject answer = book.object("sheet");
    const QJsonObject settings = book.object("settings");
    answer.insert(QStringLiteral("date"), date);
    answer.insert(QStringLiteral("admin"), isAdmin(call, tour));
    answer.insert(QStringLiteral("can_text"), canText(call, tour));
    // A date without stored texts gives an empty object.
    answer.insert(QStringLiteral("day"), book.object("days").value(date).toObject());
    // Gives a sheet that has no list of its own an empty one, so the key is there in each answer.
    if (!answer.contains(QLatin1String("wifi_security")))
        answer.insert(QStringLiteral("wifi_security"), QJsonArray());
    answer.insert(QStringLiteral("currencies"), book.data.value(QLatin1String("currencies")).toArray());
    if (tour.record.value(QLatin1String("artist")).isString())
        answer.insert(QStringLiteral("artist"), tour.record.value(QLatin1String("artist")));
    // These settings are stored apart from the sheet but sent at its top level. Keys that were
    // never set are left out, not sent as null.
    for (const char *key : {"fx_enabled", "home_currency", "sheet_text"})
        if (settings.contains(QLatin1String(key)))
            answer.insert(QLatin1String(key), settings.value(QLatin1String(key)));
    // Stored as "sheet_band" but sent as "band", and only when it is text.
    if (settings.value(QLatin1String("sheet_band")).isString())
        answer.insert(QStringLiteral("band"), settings.value(QLatin1String("sheet_band")));
    // The image itself lies beside "sheet" in the record, so it does not travel with the answer;
    // the client gets a flag and, if there is a logo, an address for it.
    const bool logo = !book.data.value(QLatin1String("logo")).toString().isEmpty();
    answer.insert(QStringLiteral("band_logo"), logo);
    // The id becomes one path segment, so characters such as "/" must be encoded. "v" is the
    // upload counter: it makes the address differ after each upload, so a cached older image is
    // not shown. logoImage itself does not read it.
    if (logo)
        answer.insert(QStringLiteral("band_logo_url"), QStringLiteral("/api/v1/tours/") + QString::fromLatin1(QUrl::toPercentEncoding(tour.id()))
                                                           + QStringLiteral("/sheet-logo?v=")
                                                           + QString::number(book.data.value(QLatin1String("logo_version")).toInt()));
    return answer;
}

// Checks the calendar as well as the form: day 30 of month 02 fits the pattern but is no valid
// date.
bool readableDay(const QString &date)
{
    return QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid();
}

Answer sheet(Call &call)
{
    Answer refusal;
    const Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    const QString date = call.param(QStringLiteral("date"));
    // Runs before the Book is used, because the date text serves as a key into "days".
    if (!readableDay(date))
        return Answer::notFound();
    return Answer::json(sheetAnswer(call, *tour, Book(call.state, *tour), date));
}

// Works on a copy of the sheet and stores it with book.set(); sheetWrite does the saving. A true
// "reset" ignores the rest of the body.
void applyLayout(Book &book, const QJsonObject &body)
{
    QJsonObject sheet = book.object("sheet");
    if (body.value(QLatin1String("reset")).toBool()) {
        // Inserting an undefined JSON value removes the key, so a record without "default_widgets"
        // ends up with no "widgets" in its sheet.
        sheet.insert(QStringLiteral("widgets"), book.data.value(QLatin1String("default_widgets")));
        sheet.insert(QStringLiteral("custom_layout"), false);
        book.set("sheet", sheet);
        return;
    }
    // The stored widgets by id, used as the pool to draw from. The client sends only ids and
    // switches, so the other fields of a widget always come from the stored one.
    QHash<QString, QJsonObject> byId;
    for (const QJsonValue &value : sheet.value(QLatin1String("widgets")).toArray())
        byId.insert(value.toObject().value(QLatin1String("id")).toString(), value.toObject());
    const QJsonArray on = body.value(QLatin1String("on")).toArray();
    const QJsonObject kinds = body.value(QLatin1String("kinds")).toObject();
    QJsonArray widgets;
    for (const QJsonValue &id : body.value(QLatin1String("order")).toArray()) {
        // take() removes the widget from the pool, so an id sent twice finds nothing the second
        // time and is skipped, just like an unknown id. With a, b and c stored and the order ["c",
        // "x", "c"], c comes first once, and a and b are left over for the loop below.
        QJsonObject w = byId.take(id.toString());
        if (w.isEmpty())
            continue;
        w.insert(QStringLiteral("on"), on.contains(id));
        // Only a widget marked "flex" may change its kind; a kind sent for another one is ignored.
        if (w.value(QLatin1String("flex")).toBool() && kinds.value(id.toString()).isString())
            w.insert(QStringLiteral("kind"), kinds.value(id.toString()));
        widgets.append(w);
    }
    // Widgets the order does not name are kept, with their old "on" state, so an incomplete order
    // loses none. They come out in hash order, which is not fixed.
    for (const QJsonObject &rest : std::as_const(byId))
        widgets.append(rest);
    sheet.insert(QStringLiteral("widgets"), widgets);
    // A layout for every tour of the company is the company's standard, not the tour's own.
    sheet.insert(QStringLiteral("custom_layout"), body.value(QLatin1String("scope")).toString() != QLatin1String("org"));
    book.set("sheet", sheet);
}

// A reset replaces the whole style and the mode; otherwise only the sent keys are merged in, so a
// client may change one value alone. The caller saves.
void applyDesign(Book &book, const QJsonObject &body)
{
    QJsonObject sheet = book.object("sheet");
    if (body.value(QLatin1String("reset")).toBool()) {
        sheet.insert(QStringLiteral("style"), book.data.value(QLatin1String("default_style")));
        sheet.insert(QStringLiteral("mode"), QStringLiteral("bw"));
    } else {
        // Starts from the stored style so that keys the body leaves out survive. Keys outside the
        // list are dropped without an error.
        QJsonObject style = sheet.value(QLatin1String("style")).toObject();
        for (const char *key : {"accent", "accent_hex", "size", "lines", "spacing", "margin", "city", "org_logo",
                                "footer_page", "footer_tour"})
            if (body.contains(QLatin1String(key)))
                style.insert(QLatin1String(key), body.value(QLatin1String(key)));
        sheet.insert(QStringLiteral("style"), style);
        // Called "sheet_mode" in the request but "mode" in the sheet. It stays outside "style",
        // and anything but text leaves the old mode.
        if (body.value(QLatin1String("sheet_mode")).isString())
            sheet.insert(QStringLiteral("mode"), body.value(QLatin1String("sheet_mode")));
    }
    book.set("sheet", sheet);
}

// An empty result means success. An Answer means the preset is unknown, in which case the Book has
// not been changed and the caller must not save.
std::optional<Answer> applyPreset(Book &book, const QJsonObject &body)
{
    QJsonObject sheet = book.object("sheet");
    const QString id = body.value(QLatin1String("preset")).toString();
    for (const QJsonValue &value : sheet.value(QLatin1String("presets")).toArray()) {
        const QJsonObject preset = value.toObject();
        if (preset.value(QLatin1String("id")).toString() != id)
            continue;
        // A template switches on exactly its blocks and brings its design.
        const QJsonArray on = book.data.value(QLatin1String("preset_blocks")).toObject().value(id).toArray();
        // Rebuilds the list in its present order and changes only the "on" flags. A preset without
        // an entry in "preset_blocks" has an empty list and so switches every widget off.
        QJsonArray widgets;
        for (const QJsonValue &w : sheet.value(QLatin1String("widgets")).toArray()) {
            QJsonObject block = w.toObject();
            block.insert(QStringLiteral("on"), on.contains(block.value(QLatin1String("id"))));
            widgets.append(block);
        }
        sheet.insert(QStringLiteral("widgets"), widgets);
        // The style comes from the record's "default_style", the same one for each preset, and the
        // sheet's mode is left alone.
        sheet.insert(QStringLiteral("style"), book.data.value(QLatin1String("default_style")));
        sheet.insert(QStringLiteral("custom_layout"), true);
        book.set("sheet", sheet);
        return std::nullopt;
    }
    return Answer::message(422, QStringLiteral("Unknown template."));
}

// Changes one section of one date. sheetWrite passes only "day", "wifi" or "doors"; the three are
// stored independently, so writing one keeps the other two.
void applyDay(Book &book, const QString &date, const QString &section, const QJsonObject &body)
{
    QJsonObject days = book.object("days");
    QJsonObject day = days.value(date).toObject();
    const bool clear = body.value(QLatin1String("clear")).toBool();
    if (section == QLatin1String("day")) {
        // Both values are replaced together. One that is missing from the body is undefined, and
        // inserting that removes the stored key; "clear" plays no part in this section.
        day.insert(QStringLiteral("free_text"), body.value(QLatin1String("free_text")));
        day.insert(QStringLiteral("currency"), body.value(QLatin1String("currency")));
    } else if (section == QLatin1String("wifi")) {
        // Clearing removes the whole entry. Otherwise a complete new one is built, so nothing of
        // an earlier network is kept.
        if (clear)
            day.remove(QStringLiteral("wifi"));
        else
            day.insert(QStringLiteral("wifi"), QJsonObject{{QStringLiteral("ssid"), body.value(QLatin1String("wifi_ssid"))},
                                                           {QStringLiteral("password"), body.value(QLatin1String("wifi_password"))},
                                                           {QStringLiteral("security"), body.value(QLatin1String("wifi_security"))},
                                                           {QStringLiteral("hidden"), body.value(QLatin1String("wifi_hidden"))}});
    } else if (section == QLatin1String("doors")) {
        if (clear)
            day.remove(QStringLiteral("doors"));
        else
            day.insert(QStringLiteral("doors"), body.value(QLatin1String("doors")));
    }
    // The day is a copy inside a copy, so it goes back step by step: the day into "days", then
    // "days" into the Book.
    days.insert(date, day);
    book.set("days", days);
}

Answer sheetWrite(Call &call)
{
    Answer refusal;
    const Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    const QString date = call.param(QStringLiteral("date"));
    const QString section = call.param(QStringLiteral("section"));
    if (!readableDay(date))
        return Answer::notFound();
    // The body and the Book are only read up to the rights check below; a refused caller changes
    // nothing.
    const QJsonObject body = call.request.json();
    Book book(call.state, *tour);
    // The per-day sections hold texts for a single date and need the text right. The others change
    // the sheet for the whole tour and need an admin.
    const bool perDay = section == QLatin1String("day") || section == QLatin1String("wifi") || section == QLatin1String("doors");
    // Comes before the section name is looked up, so an unknown section gives 403 to a member who
    // is no admin and 404 to an admin.
    if (perDay ? !canText(call, *tour) : !isAdmin(call, *tour))
        return Answer::message(403, QStringLiteral("You can't change this part of the day sheet."));
    if (perDay) {
        applyDay(book, date, section, body);
    } else if (section == QLatin1String("settings")) {
        storeSettings(book, body);
    } else if (section == QLatin1String("design")) {
        applyDesign(book, body);
    } else if (section == QLatin1String("layout")) {
        applyLayout(book, body);
    } else if (section == QLatin1String("preset")) {
        // Returns ahead of save(), so a refused preset leaves the stored sheet untouched.
        if (std::optional<Answer> refused = applyPreset(book, body))
            return *refused;
    } else {
        return Answer::notFound();
    }
    // The one save for all sections: the apply functions only change the Book. The answer is built
    // from that same Book and so already shows the change.
    book.save();
    return Answer::json(sheetAnswer(call, *tour, book, date));
}

// The tour of a call that may change the band logo; otherwise nullptr with `refusal` set.
const Tour *logoTour(Call &call, Answer &refusal)
{
    return adminTour(call, refusal, QStringLiteral("You can't change the band logo."));
}

Answer logoUpload(Call &call)
{
    Answer refusal;
    const Tour *tour = logoTour(call, refusal);
    if (!tour)
        return refusal;
    // The logo belongs to the tour, not to a day. The date only chooses which day's sheet is sent
    // back.
    const QString date = call.param(QStringLiteral("date"));
    const QByteArray &raw = call.request.body;
    // Looks for the field name directly in the raw bytes, so the file must come in a field called
    // "logo" with its filename right after the name.
    if (!call.request.header(QStringLiteral("content-type")).startsWith(QLatin1String("multipart/form-data"))
        || !raw.contains("name=\"logo\"; filename="))
        return Answer::message(400, QStringLiteral("Send the logo as multipart/form-data."));
    // Cuts the file out of the body: it starts after the first blank line behind the field name
    // and ends before the last boundary. With the blank line at 100 and the boundary at 150,
    // mid(104, 46) takes the bytes 104 to 149. Since the last boundary is used, the logo has to be
    // the last part of the form.
    const qsizetype start = raw.indexOf("\r\n\r\n", raw.indexOf("name=\"logo\""));
    const qsizetype end = raw.lastIndexOf("\r\n--");
    Book book(call.state, *tour);
    // JSON holds no raw bytes, so the image is stored as Base64 text; logoImage turns it back.
    book.set("logo", QString::fromLatin1(raw.mid(start + 4, end - start - 4).toBase64()));
    // A missing counter reads as 0, so the first upload gets version 1.
    book.set("logo_version", book.data.value(QLatin1String("logo_version")).toInt() + 1);
    book.save();
    return Answer::json(sheetAnswer(call, *tour, book, date));
}

Answer logoRemove(Call &call)
{
    Answer refusal;
    const Tour *tour = logoTour(call, refusal);
    if (!tour)
        return refusal;
    Book book(call.state, *tour);
    // Only the image goes. The counter stays, so after removing version 3 the next upload becomes
    // 4 and does not reuse an earlier address.
    book.data.remove(QStringLiteral("logo"));
    book.save();
    return Answer::json(sheetAnswer(call, *tour, book, call.param(QStringLiteral("date"))));
}

Answer logoImage(Call &call)
{
    Answer refusal;
    const Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    // A missing logo passes through as empty text and gives empty bytes, so the one check below
    // covers a logo that was never set as well as a removed one.
    const QByteArray bytes = QByteArray::fromBase64(Book(call.state, *tour).data.value(QLatin1String("logo")).toString().toLatin1());
    if (bytes.isEmpty())
        return Answer::notFound();
    return {200, bytes, "image/png"};
}

} // namespace

// Ties each handler to its method and path. The names in braces must match those the handlers ask
// for with call.param(), such as "date" and "section".
void addPlanBookRoutes(Router &router)
{
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    router.add(get, QStringLiteral("/api/v1/tours/archived"), Access::Bearer, archived);
    router.add(post, QStringLiteral("/api/v1/tour-archive/{tour}"), Access::Bearer, archive);
    router.add(QStringLiteral("PUT"), QStringLiteral("/api/v1/tours/{tour}/details"), Access::Bearer, saveDetails);
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/settings"), Access::Bearer, settings);
    router.add(post, QStringLiteral("/api/v1/tours/{tour}/settings"), Access::Bearer, saveSettings);
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/tourbook-options"), Access::Bearer, tourbookOptions);
    router.add(get, QStringLiteral("/t/{tour}/tourbook.pdf"), Access::Bearer, tourbookPdf);
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/sheet/{date}"), Access::Bearer, sheet);
    // A POST to this path also fits the {section} pattern further down. sheetWrite knows no
    // section "logo" and would refuse it, so keep the literal path ahead of the pattern.
    router.add(post, QStringLiteral("/api/v1/tours/{tour}/sheet/{date}/logo"), Access::Bearer, logoUpload);
    router.add(QStringLiteral("DELETE"), QStringLiteral("/api/v1/tours/{tour}/sheet/{date}/logo"), Access::Bearer, logoRemove);
    router.add(post, QStringLiteral("/api/v1/tours/{tour}/sheet/{date}/{section}"), Access::Bearer, sheetWrite);
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/sheet-logo"), Access::Bearer, logoImage);
}

} // namespace standin
