/*
 * Turns a folder of JSON fixtures into the in-memory State and answers lookups on it. loadState
 * reads each JSON file into State::files, applies the text variant there, then builds users,
 * tours, day lists and day sheets from that map, in an order where each step relies on the one
 * before. The lookups scan the lists and return pointers into them, so a pointer holds only while
 * its list is not changed. Sheets keep local times, and sheetAnswer works out the instants from a
 * copy. Nothing here locks, so callers must serialise access.
 */
#include "standin/State.h"
#include "standin/TextVariant.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>

#include <functional>
#include <optional>

namespace standin {

QJsonObject User::record() const
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("email"), email}};
}

const User *State::userByEmail(const QString &email) const
{
    for (const User &u : users) {
        if (u.email.compare(email, Qt::CaseInsensitive) == 0)
            return &u;
    }
    return nullptr;
}

const User *State::userById(const QString &id) const
{
    for (const User &u : users) {
        if (u.id == id)
            return &u;
    }
    return nullptr;
}

const User *State::userByToken(const QString &token) const
{
    // An empty token names nobody, so a request without one cannot match a user by accident.
    if (token.isEmpty())
        return nullptr;
    for (const User &u : users) {
        if (u.token == token)
            return &u;
    }
    return nullptr;
}

// Returns the list's own element, not a copy, so changes made through the pointer stay in the
// state; null when no tour has the id.
Tour *State::tour(const QString &id)
{
    for (Tour &t : tours) {
        if (t.id() == id)
            return &t;
    }
    return nullptr;
}

// One counter serves all prefixes and only moves forward. With "n1" in ids and nextId at 1, the
// prefix "n" skips "n1", returns "n2" and leaves nextId at 3. The result goes into ids at once, so
// it stays taken even if its record is deleted later.
QString State::newId(const QString &prefix)
{
    QString id;
    do {
        id = prefix + QString::number(nextId++);
    } while (ids.contains(id));
    ids.insert(id);
    return id;
}

// Only fills gaps: a sheet already stored for a date is kept, a day without a date is skipped, and
// of two days with the same date the first one shapes the sheet. Calling it again is therefore
// harmless.
void Tour::addMissingSheets()
{
    for (const QJsonValue &d : days.value(QLatin1String("days")).toArray()) {
        const QString date = d.toObject().value(QLatin1String("date")).toString();
        if (!date.isEmpty() && !sheets.contains(date))
            sheets.insert(date, sheetFromSummary(d.toObject(), tz));
    }
}

// The folder is compared as a plain prefix, so it needs its trailing slash: "crew" alone would
// also match a path like "crew2/a.json". The map has no fixed order, so a tour should have one
// file per folder for a predictable result.
QString State::tourFile(QLatin1StringView folder, const QString &tourId) const
{
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        if (it.key().startsWith(folder) && it.value().toObject().value(QLatin1String("tour")).toString() == tourId)
            return it.key();
    }
    return QString();
}

QString expandPlaceholders(const QString &text, const QDate &today)
{
    // Spaces are allowed around the word, sign and number. A number of more than five digits does
    // not match, so that text stays as it is.
    static const QRegularExpression placeholder(QStringLiteral(R"(\{\{\s*today\s*(?:([+-])\s*(\d{1,5}))?\s*\}\})"));
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    auto it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        // A plain "{{today}}" has no second capture, which converts to 0 and leaves the day
        // unmoved. "{{today-3}}" captures "-" and "3" and ends as -3.
        qint64 offset = m.captured(2).toLongLong();
        if (m.captured(1) == QLatin1String("-"))
            offset = -offset;
        out += today.addDays(offset).toString(Qt::ISODate);
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

QJsonObject sheetFromSummary(const QJsonObject &summary, const QString &tz)
{
    QJsonObject sheet{{QStringLiteral("date"), summary.value(QLatin1String("date"))}};
    if (!tz.isEmpty())
        sheet.insert(QStringLiteral("tz"), tz);
    const QString type = summary.value(QLatin1String("type")).toString();
    QJsonObject place;
    if (summary.value(QLatin1String("place")).isString())
        place.insert(QStringLiteral("name"), summary.value(QLatin1String("place")));
    if (summary.value(QLatin1String("city")).isString())
        place.insert(QStringLiteral("city"), summary.value(QLatin1String("city")));
    // A sheet gets an entry only if there is something to put in it. A type without place or city
    // gives an entry with an empty location list; with none of the three, "entries" is left out
    // altogether.
    if (!type.isEmpty() || !place.isEmpty()) {
        QJsonObject entry;
        if (!type.isEmpty())
            entry.insert(QStringLiteral("type"), type);
        entry.insert(QStringLiteral("locations"), place.isEmpty() ? QJsonArray{} : QJsonArray{place});
        sheet.insert(QStringLiteral("entries"), QJsonArray{entry});
    }
    sheet.insert(QStringLiteral("events"), QJsonArray{});
    // Any type containing "show" counts, whatever its case: "Show day" gives true, "Travel" gives
    // false, and so does a missing type.
    sheet.insert(QStringLiteral("is_show"), type.contains(QLatin1String("show"), Qt::CaseInsensitive));
    return sheet;
}

namespace {

// "HH:mm" (or "H:mm") of `local` on `date` in `zone`, moved by `days`; nothing when unreadable.
std::optional<QDateTime> instantOf(const QJsonValue &local, const QDate &date, const QTimeZone &zone, int days)
{
    const QTime time = QTime::fromString(local.toString().trimmed(), QStringLiteral("H:mm"));
    if (!time.isValid() || !date.isValid())
        return std::nullopt;
    // The day is moved before the zone is applied, so the instant gets the offset in force on the
    // later day, even when the clocks change that night.
    return QDateTime(date.addDays(days), time, zone);
}

} // namespace

QJsonObject sheetAnswer(QJsonObject sheet)
{
    const QDate date = QDate::fromString(sheet.value(QLatin1String("date")).toString(), Qt::ISODate);
    const QTimeZone named(sheet.value(QLatin1String("tz")).toString().toUtf8());
    // A missing or unknown zone name gives an invalid QTimeZone, which must not reach the date
    // calculations.
    const QTimeZone zone = named.isValid() ? named : QTimeZone::utc();
    QJsonArray events = sheet.value(QLatin1String("events")).toArray();
    for (qsizetype i = 0; i < events.size(); ++i) {
        QJsonObject e = events.at(i).toObject();
        const QJsonValue nextDay = e.value(QLatin1String("next_day"));
        // Accepts both the boolean true and the text "true"; other values mean the sheet's own
        // day.
        const int offset = (nextDay.toBool() || nextDay.toString() == QLatin1String("true")) ? 1 : 0;
        const auto start = instantOf(e.value(QLatin1String("start_local")), date, zone, offset);
        auto end = instantOf(e.value(QLatin1String("end_local")), date, zone, offset);
        // An end before its start has passed midnight: 22:00 to 01:30 puts the end one day later.
        // This comes on top of next_day, so such an item with next_day set ends two days after the
        // sheet's date. Equal times stay on the same day.
        if (start && end && *end < *start)
            end = end->addDays(1);
        // Instants already in the item are dropped first, so one whose local time is missing or
        // unreadable does not keep an old value.
        e.remove(QStringLiteral("start"));
        e.remove(QStringLiteral("end"));
        if (start)
            e.insert(QStringLiteral("start"), start->toString(Qt::ISODate));
        if (end)
            e.insert(QStringLiteral("end"), end->toString(Qt::ISODate));
        events.replace(i, e);
    }
    // A sheet that had no "events" does not gain an empty list here.
    if (sheet.contains(QLatin1String("events")))
        sheet.insert(QStringLiteral("events"), events);
    return sheet;
}

namespace {

// The keys of tours.json that belong to the stand-in, not to the tour record.
const QLatin1String kAccessKey("access");
const QLatin1String kTzKey("tz");
// The key of days/*.json and sheets/*.json that names the tour.
const QLatin1String kTourKey("tour");

// Every text under an "id" key, at any depth.
void collectIds(const QJsonValue &value, QSet<QString> &ids)
{
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            collectIds(v, ids);
    } else if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            // An "id" that is not text takes the other branch, so ids nested inside it are still
            // found, while a number adds nothing.
            if (it.key() == QLatin1String("id") && it.value().isString())
                ids.insert(it.value().toString());
            else
                collectIds(it.value(), ids);
        }
    }
}

bool readFiles(const QDir &dir, State &state, QString &error)
{
    // Taken once, so all files share the same today even if midnight passes during the load.
    const QDate today = QDate::currentDate();
    QDirIterator it(dir.path(), {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = dir.relativeFilePath(path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            error = rel + QStringLiteral(": ") + file.errorString();
            return false;
        }
        // Placeholders are replaced in the raw text before parsing, so they work in keys as well
        // as values. The offset in a parse error therefore counts in the expanded text, not in the
        // file on disk.
        const QString text = expandPlaceholders(QString::fromUtf8(file.readAll()), today);
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parseError);
        if (parseError.error != QJsonParseError::NoError) {
            error = QStringLiteral("%1: %2 at offset %3").arg(rel, parseError.errorString()).arg(parseError.offset);
            return false;
        }
        state.files.insert(rel, doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
    }
    return true;
}

// Reports a fault only through error, since the returned object is empty then but may also be
// empty for a valid file. It never clears error, so callers that test it need it empty on entry.
QJsonObject objectFile(const State &state, const QString &rel, QString &error)
{
    const QJsonValue v = state.files.value(rel);
    if (!v.isObject())
        error = rel + QStringLiteral(": missing or not a JSON object");
    return v.toObject();
}

bool readUsers(State &state, QString &error)
{
    const QJsonObject doc = objectFile(state, QStringLiteral("users.json"), error);
    if (!error.isEmpty())
        return false;
    for (const QJsonValue &v : doc.value(QLatin1String("users")).toArray()) {
        const QJsonObject o = v.toObject();
        User u;
        u.id = o.value(QLatin1String("id")).toString();
        u.name = o.value(QLatin1String("name")).toString();
        u.email = o.value(QLatin1String("email")).toString();
        u.password = o.value(QLatin1String("password")).toString();
        u.token = o.value(QLatin1String("token")).toString();
        u.linkCode = o.value(QLatin1String("link_code")).toString();
        if (u.id.isEmpty() || u.email.isEmpty() || u.token.isEmpty()) {
            error = QStringLiteral("users.json: every user needs id, email and token");
            return false;
        }
        // Arms the fixed code as an unused link, so it can be looked up without a link request
        // first.
        if (!u.linkCode.isEmpty())
            state.links.insert(u.linkCode, {u.id, false});
        state.users.append(u);
    }
    return true;
}

bool readTours(State &state, QString &error)
{
    const QJsonObject doc = objectFile(state, QStringLiteral("tours.json"), error);
    if (!error.isEmpty())
        return false;
    for (const QJsonValue &v : doc.value(QLatin1String("tours")).toArray()) {
        QJsonObject record = v.toObject();
        Tour t;
        // take() removes "tz" and "access" from the record, so that what remains is just what the
        // tour list sends.
        t.tz = record.take(kTzKey).toString();
        const QJsonObject access = record.take(kAccessKey).toObject();
        t.record = record;
        if (t.id().isEmpty()) {
            error = QStringLiteral("tours.json: a tour without id");
            return false;
        }
        // Members are checked against the users already loaded, so readUsers must have run. A
        // member whose rights are not an object is still a member, with empty rights.
        for (auto a = access.begin(); a != access.end(); ++a) {
            if (!state.userById(a.key())) {
                error = QStringLiteral("tours.json: tour %1 names unknown user %2").arg(t.id(), a.key());
                return false;
            }
            t.access.insert(a.key(), a.value().toObject());
        }
        // A tour without a days file answers with an empty list rather than an object lacking
        // "days".
        t.days = QJsonObject{{QStringLiteral("days"), QJsonArray{}}};
        state.tours.append(t);
    }
    return true;
}

// days/*.json and sheets/*.json: one object each, naming its tour under "tour".
bool readPerTour(State &state, const QString &folder, QString &error,
                 const std::function<bool(Tour &, QJsonObject, const QString &)> &apply)
{
    // The hash has no fixed order. Sorting the paths makes each run apply the files in the same
    // order and report the same first error.
    QStringList names = state.files.keys();
    names.sort();
    for (const QString &rel : names) {
        if (!rel.startsWith(folder + QLatin1Char('/')))
            continue;
        // Works on a copy: apply gets the object without its "tour" key, while state.files keeps
        // it for tourFile to match on.
        QJsonObject o = state.files.value(rel).toObject();
        const QString tourId = o.take(kTourKey).toString();
        Tour *t = state.tour(tourId);
        if (!t) {
            error = QStringLiteral("%1: unknown tour \"%2\"").arg(rel, tourId);
            return false;
        }
        // On refusal the callback has already set error, so nothing is added here.
        if (!apply(*t, o, rel))
            return false;
    }
    return true;
}

} // namespace

// Starts from an empty State, so changes made by earlier requests are lost. After a failure the
// state may be partly filled and should not be served.
bool loadState(const QString &root, const QString &dataset, State &state, QString &error)
{
    state = State();
    error.clear();
    // "demo+markup": the folder "demo" with its service texts changed (see TextVariant.h).
    const DatasetName name = parseDatasetName(dataset);
    const QString folder = name.folder;
    const QDir dir(QDir(root).filePath(folder));
    // The folder must be a plain name directly under root: a slash or leading dot, as in
    // "../core", is refused before any file is read.
    if (!name.known || folder.isEmpty() || folder.contains(QLatin1Char('/')) || folder.startsWith(QLatin1Char('.')) || !dir.exists()) {
        error = QStringLiteral("no dataset \"%1\" under %2").arg(dataset, root);
        return false;
    }
    if (!readFiles(dir, state, error))
        return false;
    // Must come before the readers below, because they copy values out of files and would miss
    // later text changes.
    applyTextVariant(name.variant, state.files);
    if (!readUsers(state, error) || !readTours(state, error))
        return false;

    // Several days files for one tour are not an error: each replaces the list before it, so the
    // last in path order wins.
    const bool daysOk = readPerTour(state, QStringLiteral("days"), error, [&](Tour &t, QJsonObject o, const QString &rel) {
        if (!o.value(QLatin1String("days")).isArray()) {
            error = rel + QStringLiteral(": \"days\" must be a list");
            return false;
        }
        t.days = o;
        return true;
    });
    if (!daysOk)
        return false;

    // Unlike day lists, sheets add up per tour, and a second one for the same date stops the load.
    const bool sheetsOk = readPerTour(state, QStringLiteral("sheets"), error, [&](Tour &t, QJsonObject o, const QString &rel) {
        const QString date = o.value(QLatin1String("date")).toString();
        if (date.isEmpty() || t.sheets.contains(date)) {
            error = rel + (date.isEmpty() ? QStringLiteral(": a day sheet without date")
                                          : QStringLiteral(": a second day sheet for %1").arg(date));
            return false;
        }
        t.sheets.insert(date, o);
        return true;
    });
    // Missing sheets are filled only after the written ones are in; done earlier, the made sheets
    // would trip the duplicate check above.
    if (!sheetsOk)
        return false;

    // Every day of a list has a sheet, so that any day the client opens answers.
    for (Tour &t : state.tours)
        t.addMissingSheets();
    // Ids made by requests never take one the dataset holds.
    for (const QJsonValue &file : std::as_const(state.files))
        collectIds(file, state.ids);
    return true;
}

} // namespace standin
