/*
 * Turns pasted rows, text files and free text into changes of a tour, and keeps each import as a
 * record in the tour's import file. The handlers work on a copy of that file: importFile fetches
 * it, store puts it back, and changeIn wraps both around a change to one record. A file import
 * keeps its raw cells in "_cells"; recompute derives rows, counts and missing fields from them,
 * writeRows carries the ready rows into the tour, and unmake reverses that from the ids noted in
 * "_made". The assisted import goes from readText to suggestions, which saveSuggestion writes one
 * by one. The tour itself is edited in place rather than as a copy, so a change has to refuse
 * before it touches the tour.
 */
#include "standin/routes/Routes.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>

#include <utility>

// The import family. A tour's imports live in "plan-import/*.json": {"tour", "kinds",
// "samples", "fields" (kind → [{key, label}]), "required" (kind → entries, alternatives joined
// by "|"), "recent", "jobs", "ai" (the assisted import's information), "ai_imports" and
// "ai_canned" (the reading of a document the dataset knows)}.
//
// An upload (multipart: "kind" and "pasted" fields, or a "file" part) is really read: CSV or
// tab-separated rows, the first row the headings. The kind, when not given, is guessed from
// the headings (role or email: crew; start or time: schedule; else routing), and a column is
// assigned to the field whose key or label equals its heading. Rows need a readable date
// (yyyy-mm-dd, dd.mm.yyyy or dd/mm/yyyy) except for crew, which needs a name; a row whose date
// lies outside the tour is counted apart. Answers carry the first 50 rows. Applying creates
// what the ready rows (and the outside ones while extending) describe: routing rows set their
// days' type and place, schedule rows add items to the day sheets, crew rows add people to the
// crew; it extends the tour's dates (with their days) when asked, answers how many it created,
// and puts the import first in "recent". Every kind but routing can be undone once, which takes
// away what it made.
//
// The assisted import reads the pasted text and a text file (see readText): the suggestions
// follow the input. A document the dataset knows ("ai_canned" with the texts it "reads") gets
// that reading instead. An empty input, or an empty file alone, is refused. Each new import
// counts against the monthly "limit". Saving marks the chosen suggestions done and writes routing
// and schedule suggestions into the tour, except a suggestion with a "fails" text, which comes
// back in "errors" with it. Writes need the tour's "edit" right.
namespace standin {

namespace {

// Prefix of the keys in the state's files under which importFile looks for a tour's imports.
const QLatin1String kFolder("plan-import/");
// Limits only the "rows" sent to the client. The counts and the rows written to the tour come from
// the whole input: of 120 rows the client sees 50, while "n_rows" is 120 and writeRows goes
// through all of them.
constexpr int kPreviewRows = 50;

// A missing key or a value that is not a string gives an empty string, so callers test for
// emptiness and don't check the type first.
QString str(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// The import file of the call's tour, or nullptr with `refusal` set.
std::optional<QJsonObject> importFile(Call &call, Answer &refusal, Tour *&tour, bool write)
{
    // The tour comes back through the pointer and belongs to the state, so edits made through it
    // take effect at once. The returned import file is a copy and needs store() to have any
    // effect.
    tour = memberTour(call, refusal);
    if (!tour)
        return std::nullopt;
    // A user without an entry in the tour's access gets an empty object here, which reads as no
    // "edit" right. The test stands before the search, so a user who may not write gets 403
    // whether or not the tour has an import file.
    if (write && !tour->access.value(call.user->id).value(QLatin1String("edit")).toBool()) {
        refusal = Answer::message(403, QStringLiteral("You can't change this tour."));
        return std::nullopt;
    }
    // The file is found by the "tour" value inside it and not by its name; the first match in key
    // order is taken.
    for (auto it = call.state.files.begin(); it != call.state.files.end(); ++it) {
        if (it.key().startsWith(kFolder) && str(it.value().toObject(), "tour") == tour->id()) {
            // A copy that knows where it goes back to (see store()).
            QJsonObject file = it.value().toObject();
            // The key travels inside the copy because the callers pass the object around without
            // its place in the files. A copy that lost "_key" could not be put back under its own
            // name.
            file.insert(QStringLiteral("_key"), it.key());
            return file;
        }
    }
    refusal = Answer::notFound();
    return std::nullopt;
}

// Counterpart of importFile: takes "_key" out again, so that it doesn't end up in the stored data,
// and replaces the whole file under that key. Two copies fetched at the same time would overwrite
// each other, so a handler should work on one copy and store it last.
void store(Call &call, QJsonObject file)
{
    const QString key = str(file, "_key");
    file.remove(QStringLiteral("_key"));
    call.state.files.insert(key, file);
}

// --- Reading rows ----------------------------------------------------------------------------

QList<QStringList> readRows(const QString &text)
{
    // The separator is chosen from the first line alone. A tab there wins outright; a semicolon
    // wins only when it outnumbers the commas, so "date;venue;city" (two against none) is split at
    // semicolons, while a tie or a single column falls back to the comma.
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
    QChar sep = QLatin1Char(',');
    if (firstLine.contains(QLatin1Char('\t')))
        sep = QLatin1Char('\t');
    else if (firstLine.count(QLatin1Char(';')) > firstLine.count(QLatin1Char(',')))
        sep = QLatin1Char(';');
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character, and the index skips
            // its second half. The cell "the ""big"" room" therefore reads as: the "big" room.
            // This test has to come before the one for a closing quote, which would otherwise end
            // the cell at the first of the two.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                // Separators and line breaks inside quotes belong to the cell, so one row may span
                // several lines of the text.
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == sep) {
            row << cell.trimmed();
            cell.clear();
        } else if (c == QLatin1Char('\n')) {
            row << cell.trimmed();
            cell.clear();
            // A blank line leaves exactly one empty cell and is dropped. A line of bare separators
            // such as ",," is kept as a row of three empty cells and later counts as a row with a
            // problem.
            if (!(row.size() == 1 && row.first().isEmpty()))
                rows << row;
            row.clear();
        } else if (c != QLatin1Char('\r')) {
            // Carriage returns outside quotes are left out, so text with Windows line ends gives
            // the same cells.
            cell += c;
        }
    }
    // The last row needs this step because the text may end without a line break. When it does end
    // with one, this adds a single empty cell, which the check below drops.
    row << cell.trimmed();
    if (!(row.size() == 1 && row.first().isEmpty()))
        rows << row;
    return rows;
}

// A day string from "yyyy-mm-dd", "dd.mm.yyyy" or "dd/mm/yyyy"; empty when none.
QString dayOf(const QString &text)
{
    // The formats are tried in order and the first valid reading wins. Slashes are read day first,
    // so "05/12/2025" becomes "2025-12-05". Only the first ten characters count, which lets
    // "2025-05-12 19:30" pass as "2025-05-12". The result has one fixed form, and that is what
    // allows days to be compared as plain strings elsewhere.
    for (const char *format : {"yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy"}) {
        const QDate day = QDate::fromString(text.left(10).trimmed(), QLatin1String(format));
        if (day.isValid())
            return day.toString(Qt::ISODate);
    }
    return QString();
}

// Brings headings and labels to the form of the field keys, so that spelling differences don't
// matter: " Day Type " becomes "day_type".
QString headingKey(const QString &heading)
{
    return heading.trimmed().toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

// The crew test comes first, so a table with both a "role" and a "start" column counts as crew.
// Without a telling heading the guess is routing. A guess that the tour doesn't offer is replaced
// by the first kind it does offer; an empty list of kinds puts no limit on the guess.
QString guessKind(const QStringList &headings, const QJsonArray &kinds)
{
    const QStringList keys = [&] {
        QStringList out;
        for (const QString &h : headings)
            out << headingKey(h);
        return out;
    }();
    QString kind = QStringLiteral("routing");
    if (keys.contains(QLatin1String("role")) || keys.contains(QLatin1String("email")))
        kind = QStringLiteral("crew");
    else if (keys.contains(QLatin1String("start")) || keys.contains(QLatin1String("time")))
        kind = QStringLiteral("schedule");
    return kinds.contains(kind) || kinds.isEmpty() ? kind : kinds.first().toString();
}

// The result maps the column number, written as a string, to a field key. With the headings
// "Date", "Remarks" and "City" and the fields date and city it is {"0": "date", "2": "city"}; a
// column without a match is left out. A field is given away once, so of two "Date" columns only
// the first is assigned.
QJsonObject guessMapping(const QStringList &headings, const QJsonArray &fields)
{
    QJsonObject mapping;
    QStringList taken;
    for (qsizetype i = 0; i < headings.size(); ++i) {
        const QString heading = headingKey(headings.at(i));
        for (const QJsonValue &f : fields) {
            const QString key = str(f.toObject(), "key");
            if (taken.contains(key))
                continue;
            if (heading == key || heading == headingKey(str(f.toObject(), "label"))) {
                mapping.insert(QString::number(i), key);
                taken << key;
                break;
            }
        }
    }
    return mapping;
}

// Everything of a job that follows from its rows, kind and mapping.
void recompute(const QJsonObject &file, const Tour &tour, QJsonObject &job)
{
    // Reads "kind", "mapping" and "_cells" from the job and overwrites everything derived from
    // them, so it has to run again after a change to any of the three. It touches neither the tour
    // nor the import file and can be repeated freely.
    const QString kind = str(job, "kind");
    const QJsonArray fields = file.value(QLatin1String("fields")).toObject().value(kind).toArray();
    const QJsonArray required = file.value(QLatin1String("required")).toObject().value(kind).toArray();
    QJsonObject mapping = job.value(QLatin1String("mapping")).toObject();
    // A column keeps only a field the kind offers.
    QStringList offered;
    for (const QJsonValue &f : fields)
        offered << str(f.toObject(), "key");
    // keys() returns a separate list, which makes it possible to remove entries from the mapping
    // while looping. The clean-up matters because a mapping may come straight from the client or
    // date from another kind.
    for (const QString &column : mapping.keys()) {
        if (!offered.contains(mapping.value(column).toString()))
            mapping.remove(column);
    }
    QStringList assigned;
    for (const QJsonValue &v : mapping)
        assigned << v.toString();
    QJsonArray missing;
    for (const QJsonValue &entry : required) {
        bool met = false;
        // One assigned alternative is enough: the entry "name|start" is met by a "start" column
        // alone. An unmet entry goes into "missing" as it stands, with its bars, so the client can
        // see the alternatives.
        for (const QString &key : entry.toString().split(QLatin1Char('|'), Qt::SkipEmptyParts))
            met |= assigned.contains(key);
        if (!met)
            missing.append(entry);
    }

    // The tour's dates are cut to their day part, so that they compare correctly with the
    // ten-character strings of dayOf.
    const QString start = str(tour.record, "start_date").left(10);
    const QString end = str(tour.record, "end_date").left(10);
    const bool dated = kind != QLatin1String("crew");
    int ok = 0, out = 0, bad = 0;
    QString first, last;
    QJsonArray preview, all;
    const QJsonArray cells = job.value(QLatin1String("_cells")).toArray();
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QJsonArray raw = cells.at(i).toArray();
        QJsonObject values;
        for (auto it = mapping.constBegin(); it != mapping.constEnd(); ++it) {
            const int column = it.key().toInt();
            // A row may be shorter than the heading row; cells it lacks count as empty. An empty
            // cell is stored as null and not as an empty string, and the later isString() tests
            // rely on that to tell "nothing given" from a value.
            const QString text = column < raw.size() ? raw.at(column).toString() : QString();
            values.insert(it.value().toString(), text.isEmpty() ? QJsonValue() : QJsonValue(text));
        }
        // Row numbers count from 1 at the first row below the headings.
        QJsonObject row{{QStringLiteral("n"), int(i + 1)}, {QStringLiteral("values"), values}};
        bool rowOk = true;
        bool outside = false;
        QString problem;
        if (dated) {
            const QString given = values.value(QLatin1String("date")).toString();
            const QString day = dayOf(given);
            if (given.isEmpty()) {
                rowOk = false;
                problem = QStringLiteral("No date");
            } else if (day.isEmpty()) {
                rowOk = false;
                problem = QStringLiteral("Not a date");
                // An unreadable date is passed on as it was typed, so the client can show what was
                // wrong with it. Such a row is not ok, and writeRows skips rows that are not ok
                // before it uses their date.
                row.insert(QStringLiteral("date"), given);
            } else {
                row.insert(QStringLiteral("date"), day);
                // Both ends belong to the tour. For a tour from 2025-05-01 to 2025-05-10, a row of
                // "10.05.2025" is inside, while "12.05.2025" becomes "2025-05-12" and is outside.
                // The row stays ok either way: being outside is no error, since the tour can be
                // extended to take it in.
                outside = day < start || day > end;
                // The first and last day take in the rows outside the tour as well, because
                // apply() uses them as the new limits when it extends the tour.
                if (first.isEmpty() || day < first)
                    first = day;
                if (last.isEmpty() || day > last)
                    last = day;
            }
        } else if (values.value(QLatin1String("name")).toString().isEmpty()) {
            rowOk = false;
            problem = QStringLiteral("No name");
        }
        row.insert(QStringLiteral("ok"), rowOk);
        if (rowOk)
            row.insert(QStringLiteral("outside"), outside);
        if (!problem.isEmpty())
            row.insert(QStringLiteral("problem"), problem);
        if (values.value(QLatin1String("name")).isString())
            row.insert(QStringLiteral("name"), values.value(QLatin1String("name")));
        (rowOk ? (outside ? out : ok) : bad) += 1;
        if (preview.size() < kPreviewRows)
            preview.append(row);
        all.append(row);
    }
    // The full list stays in the job under a key that shown() strips; writeRows works from this
    // list and not from the shortened "rows".
    job.insert(QStringLiteral("_rows"), all);
    job.insert(QStringLiteral("mapping"), mapping);
    job.insert(QStringLiteral("fields"), fields);
    job.insert(QStringLiteral("required"), required);
    job.insert(QStringLiteral("missing"), missing);
    job.insert(QStringLiteral("n_ok"), ok);
    job.insert(QStringLiteral("n_out"), out);
    job.insert(QStringLiteral("n_bad"), bad);
    job.insert(QStringLiteral("n_rows"), int(cells.size()));
    job.insert(QStringLiteral("rows"), preview);
    // Without a single readable date the keys have to go, since the job may still hold values from
    // an earlier mapping that did have a date column. apply() takes a missing "first" as nothing
    // to extend to.
    if (!first.isEmpty()) {
        job.insert(QStringLiteral("first"), first);
        job.insert(QStringLiteral("last"), last);
    } else {
        job.remove(QStringLiteral("first"));
        job.remove(QStringLiteral("last"));
    }
}

// What the service sends of a record: without the stand-in's own keys.
QJsonObject shown(QJsonObject record)
{
    // Only keys at the top level are looked at. Working keys inside nested records stay, which is
    // why shownImport cleans the suggestions itself.
    for (const QString &key : record.keys()) {
        if (key.startsWith(QLatin1Char('_')))
            record.remove(key);
    }
    return record;
}

// Works on each list whose entries carry an "id": jobs, recent imports, events, members and
// suggestions. It gives the first match, or -1, which callers have to test before using the
// position.
qsizetype indexOf(const QJsonArray &list, const QString &id)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (str(list.at(i).toObject(), "id") == id)
            return i;
    }
    return -1;
}

QJsonObject rights(const Call &call, const Tour &tour)
{
    return tour.access.value(call.user->id);
}

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// --- File import -----------------------------------------------------------------------------

Answer overview(Call &call)
{
    // Sends selected keys only. The list of jobs and the prepared reading in the same file are
    // left out of the answer.
    Answer refusal;
    Tour *tour = nullptr;
    std::optional<QJsonObject> file = importFile(call, refusal, tour, false);
    if (!file)
        return refusal;
    QJsonObject answer{{QStringLiteral("kinds"), file->value(QLatin1String("kinds"))},
                       {QStringLiteral("recent"), file->value(QLatin1String("recent"))},
                       {QStringLiteral("ai"), file->value(QLatin1String("ai"))}};
    if (file->contains(QLatin1String("samples")))
        answer.insert(QStringLiteral("samples"), file->value(QLatin1String("samples")));
    return Answer::json(answer);
}

Answer upload(Call &call)
{
    Answer refusal;
    Tour *tour = nullptr;
    std::optional<QJsonObject> found = importFile(call, refusal, tour, true);
    if (!found)
        return refusal;
    QJsonObject file = *found;
    QString kind, text, filename;
    bool hasText = false;
    // The parts are read in the order they were sent. If a request carries both pasted rows and a
    // file, the later one supplies the text, though the file's name is kept in either case.
    for (const FormPart &part : formParts(call.request)) {
        // A form field and a file may have the same name; the file name tells them apart, so an
        // attached file called "kind" is not read as the kind.
        if (part.name == QLatin1String("kind") && part.filename.isEmpty())
            kind = QString::fromUtf8(part.body);
        else if (part.name == QLatin1String("pasted") && part.filename.isEmpty()) {
            text = QString::fromUtf8(part.body);
            hasText = true;
        } else if (part.name == QLatin1String("file") && !part.filename.isEmpty()) {
            filename = part.filename;
            const QString lower = filename.toLower();
            if (!(lower.endsWith(QLatin1String(".csv")) || lower.endsWith(QLatin1String(".tsv")) ||
                  lower.endsWith(QLatin1String(".txt"))))
                return Answer::message(422, QStringLiteral("This stand-in reads CSV files and pasted rows only."));
            text = QString::fromUtf8(part.body);
            hasText = true;
        }
    }
    if (!hasText)
        return Answer::message(400, QStringLiteral("Send a file or pasted rows."));
    const QList<QStringList> rows = readRows(text);
    // One row would be the headings alone, so at least two are needed. This also guarantees that
    // rows.first() below exists.
    if (rows.size() < 2)
        return Answer::message(422, QStringLiteral("No rows found. The first row must hold the column names."));
    const QJsonArray kinds = file.value(QLatin1String("kinds")).toArray();
    // A kind that was sent has to be among those the tour offers. An absent or empty one is not an
    // error and is guessed from the headings instead.
    if (!kind.isEmpty() && !kinds.contains(kind))
        return Answer::message(422, QStringLiteral("This kind can't be imported here."));
    if (kind.isEmpty())
        kind = guessKind(rows.first(), kinds);

    // The raw cells are kept without the headings. They let setJob change the kind or the mapping
    // later without a second upload.
    QJsonArray cells;
    for (qsizetype i = 1; i < rows.size(); ++i)
        cells.append(QJsonArray::fromStringList(rows.at(i)));
    const QJsonObject access = rights(call, *tour);
    QJsonObject job{{QStringLiteral("id"), call.state.newId(QStringLiteral("imp-"))},
                    {QStringLiteral("kind"), kind},
                    {QStringLiteral("columns"), QJsonArray::fromStringList(rows.first())},
                    {QStringLiteral("kinds"), kinds},
                    {QStringLiteral("applied"), false},
                    {QStringLiteral("is_admin"), access.value(QLatin1String("admin")).toBool()},
                    {QStringLiteral("real_admin"), access.value(QLatin1String("admin")).toBool()},
                    {QStringLiteral("_cells"), cells}};
    if (!filename.isEmpty())
        job.insert(QStringLiteral("filename"), filename);
    // The mapping is set before recompute, which reads it from the job. Without it each field
    // would be unassigned and each row would have a problem.
    job.insert(QStringLiteral("mapping"),
               guessMapping(rows.first(), file.value(QLatin1String("fields")).toObject().value(kind).toArray()));
    recompute(file, *tour, job);
    QJsonArray jobs = file.value(QLatin1String("jobs")).toArray();
    jobs.append(job);
    file.insert(QStringLiteral("jobs"), jobs);
    store(call, file);
    return Answer::json(shown(job));
}

using Change = std::function<std::optional<Answer>(QJsonObject &file, Tour &tour, QJsonObject &record)>;

// Runs `change` on the record `id` of the import file's list `list`; it answers itself, or
// leaves the record to be stored and sent as `sent` makes it.
Answer changeIn(Call &call, bool write, QLatin1String list, const QString &id, const Change &change,
                const std::function<QJsonObject(const QJsonObject &)> &sent)
{
    // Without `write` only the test of the "edit" right is left out. The record is stored after
    // the change in both cases, which is how a plain read can fill in a job and keep the result.
    Answer refusal;
    Tour *tour = nullptr;
    std::optional<QJsonObject> found = importFile(call, refusal, tour, write);
    if (!found)
        return refusal;
    QJsonObject file = *found;
    QJsonArray records = file.value(list).toArray();
    const qsizetype at = indexOf(records, id);
    if (at < 0)
        return Answer::notFound();
    QJsonObject record = records.at(at).toObject();
    // An answer from the change ends the call before anything is stored, so edits to the file and
    // the record are dropped. Edits to the tour would remain, as it is passed by reference; the
    // changes here make their refusals first for that reason.
    if (std::optional<Answer> answer = change(file, *tour, record))
        return *answer;
    // The change may have touched the file's other lists: take the list from it again.
    records = file.value(list).toArray();
    // The position found before the change is used again, so a change must not reorder the list
    // its own record is in, nor add to the front of it or remove from it.
    records.replace(at, record);
    file.insert(list, records);
    store(call, file);
    return Answer::json(sent(record));
}

Answer changeJob(Call &call, bool write, const Change &change)
{
    return changeIn(call, write, QLatin1String("jobs"), call.param(QStringLiteral("job")), change, shown);
}

Answer job(Call &call)
{
    return changeJob(call, false, [](QJsonObject &file, Tour &tour, QJsonObject &job) -> std::optional<Answer> {
        // A job of the fixtures holds its rows only; the rest follows from them.
        if (!job.contains(QLatin1String("fields")))
            recompute(file, tour, job);
        return std::nullopt;
    });
}

Answer setJob(Call &call)
{
    const QJsonObject body = call.request.json();
    return changeJob(call, true, [&](QJsonObject &file, Tour &tour, QJsonObject &job) -> std::optional<Answer> {
        // An applied job is frozen: its "_made" and "result" describe what was written, and
        // another mapping would no longer fit them. As undo leaves "applied" set, this also holds
        // for an import that was undone.
        if (job.value(QLatin1String("applied")).toBool())
            return Answer::message(409, QStringLiteral("This import is done already."));
        const QString kind = body.value(QLatin1String("kind")).toString();
        // The kind has to be in each request, even when only the mapping changes; an absent one
        // reads as an empty string, which is not among the kinds.
        if (!job.value(QLatin1String("kinds")).toArray().contains(kind))
            return Answer::message(422, QStringLiteral("This kind can't be imported here."));
        // A mapping that was sent wins over a guess. A new kind without one gets a fresh guess,
        // because the old mapping names fields of the old kind. If neither changed, the present
        // mapping stays.
        if (body.value(QLatin1String("mapping")).isObject()) {
            job.insert(QStringLiteral("mapping"), body.value(QLatin1String("mapping")));
        } else if (kind != str(job, "kind")) {
            QStringList headings;
            for (const QJsonValue &h : job.value(QLatin1String("columns")).toArray())
                headings << h.toString();
            job.insert(QStringLiteral("mapping"),
                       guessMapping(headings, file.value(QLatin1String("fields")).toObject().value(kind).toArray()));
        }
        job.insert(QStringLiteral("kind"), kind);
        recompute(file, tour, job);
        return std::nullopt;
    });
}

// The tour's days from its first to its last date, each with its sheet: after the dates moved.
void fillDays(Tour &tour)
{
    const QDate first = QDate::fromString(str(tour.record, "start_date").left(10), Qt::ISODate);
    const QDate last = QDate::fromString(str(tour.record, "end_date").left(10), Qt::ISODate);
    QJsonArray days = tour.days.value(QLatin1String("days")).toArray();
    // Keyed by the ISO date, the map returns the days in calendar order, wherever the new ones
    // were added.
    QMap<QString, QJsonObject> byDate;
    for (const QJsonValue &d : std::as_const(days))
        byDate.insert(str(d.toObject(), "date"), d.toObject());
    // Only gaps are filled: a day that exists keeps its data, and days beyond the two dates are
    // not removed. If either date is unreadable the loop does nothing.
    for (QDate day = first; day.isValid() && day <= last; day = day.addDays(1))
        if (!byDate.contains(day.toString(Qt::ISODate)))
            byDate.insert(day.toString(Qt::ISODate), QJsonObject{{QStringLiteral("date"), day.toString(Qt::ISODate)}});
    days = QJsonArray();
    for (const QJsonObject &d : std::as_const(byDate))
        days.append(d);
    tour.days.insert(QStringLiteral("days"), days);
    // Comes last, when the new days are already in the tour.
    tour.addMissingSheets();
}

// Creates what the ready rows describe and answers how many were created. Routing rows set the
// type and place of their days (what a row leaves empty stays), schedule rows add items to the
// day sheets, crew rows add people to the crew; the made items and people are noted in the job
// ("_made") for an undo.
int writeRows(State &state, Tour &tour, QJsonObject &job, bool extend)
{
    const QString kind = str(job, "kind");
    // The crew lives in a file of its own and is edited here as a copy, which is stored once after
    // the loop. With an empty key crew rows are skipped and nothing is stored.
    const QString crewKey = state.tourFile(QLatin1String("crew/"), tour.id());
    QJsonObject crew = state.files.value(crewKey).toObject();
    QJsonArray members = crew.value(QLatin1String("members")).toArray();
    QJsonArray made;
    int created = 0;
    for (const QJsonValue &v : job.value(QLatin1String("_rows")).toArray()) {
        const QJsonObject row = v.toObject();
        // The "outside" marks date from before the tour was extended, so a row taken in by the new
        // dates still carries one. `extend` is what lets it through.
        if (!row.value(QLatin1String("ok")).toBool() || (row.value(QLatin1String("outside")).toBool() && !extend))
            continue;
        const QJsonObject values = row.value(QLatin1String("values")).toObject();
        const QString date = str(row, "date");
        if (kind == QLatin1String("routing")) {
            // A routing row changes a day that exists and does not create one. When a tour is
            // extended, its new days therefore have to be filled in before this runs.
            if (!tour.sheets.contains(date))
                continue;
            QJsonObject place = placeOf(tour, date);
            for (const auto &[from, to] : {std::pair{"day_type", "type"}, std::pair{"venue", "venue"}, std::pair{"city", "city"},
                                           std::pair{"address", "address"}}) {
                // Null stands for an empty cell, so the place keeps its old value there: a row
                // with only a city changes the city and leaves venue and address alone. The day
                // type is lowered, so "Show" is stored as "show".
                if (values.value(QLatin1String(from)).isString())
                    place.insert(QLatin1String(to), QLatin1String(from) == QLatin1String("day_type") ? str(values, from).toLower()
                                                                                                    : str(values, from));
            }
            placeDay(tour, date, place);
            ++created;
        } else if (kind == QLatin1String("schedule")) {
            // An item without a name is called by its start time, so a row with only "19:30"
            // becomes an item named "19:30".
            const QJsonObject fields{{QStringLiteral("name"), str(values, "name").isEmpty() ? str(values, "start") : str(values, "name")},
                                     {QStringLiteral("start"), values.value(QLatin1String("start"))},
                                     {QStringLiteral("end"), values.value(QLatin1String("end"))},
                                     {QStringLiteral("note"), values.value(QLatin1String("location"))}};
            const QString id = addScheduleItem(state, tour, date, fields);
            // An empty id means that no item was added, so the row is neither counted nor noted
            // for an undo.
            if (id.isEmpty())
                continue;
            made.append(QJsonObject{{QStringLiteral("day"), date}, {QStringLiteral("id"), id}});
            ++created;
        } else if (kind == QLatin1String("crew") && !crewKey.isEmpty()) {
            const QString id = state.newId(QStringLiteral("m-"));
            members.append(QJsonObject{{QStringLiteral("id"), id},
                                       {QStringLiteral("name"), str(values, "name")},
                                       {QStringLiteral("role"), str(values, "role")},
                                       {QStringLiteral("email"), str(values, "email")},
                                       {QStringLiteral("phone"), str(values, "phone")},
                                       {QStringLiteral("group_id"), QString()},
                                       {QStringLiteral("invite_status"), QStringLiteral("none")}});
            // Crew entries need only the id, while schedule entries also note the day, since
            // unmake has to find the right day sheet first.
            made.append(QJsonObject{{QStringLiteral("id"), id}});
            ++created;
        }
    }
    if (kind == QLatin1String("crew") && !crewKey.isEmpty()) {
        crew.insert(QStringLiteral("members"), members);
        state.files.insert(crewKey, crew);
    }
    // Set for each kind, but it stays empty for routing, where existing days are changed and there
    // is nothing to take away.
    job.insert(QStringLiteral("_made"), made);
    return created;
}

// Takes away what an import made: its schedule items or its people.
void unmake(State &state, Tour &tour, const QJsonObject &job)
{
    // Works from the ids noted at the time of writing and not from the rows, so it removes exactly
    // those entries and leaves similar ones that were added by hand.
    const QJsonArray made = job.value(QLatin1String("_made")).toArray();
    if (str(job, "kind") == QLatin1String("schedule")) {
        for (const QJsonValue &v : made) {
            auto sheet = tour.sheets.find(str(v.toObject(), "day"));
            // The tour may have changed since the import. A day sheet that is gone, or an item or
            // person already removed, is passed over without an error.
            if (sheet == tour.sheets.end())
                continue;
            QJsonArray events = sheet->value(QLatin1String("events")).toArray();
            const qsizetype at = indexOf(events, str(v.toObject(), "id"));
            if (at >= 0)
                events.removeAt(at);
            sheet->insert(QStringLiteral("events"), events);
        }
    } else if (str(job, "kind") == QLatin1String("crew")) {
        const QString crewKey = state.tourFile(QLatin1String("crew/"), tour.id());
        QJsonObject crew = state.files.value(crewKey).toObject();
        QJsonArray members = crew.value(QLatin1String("members")).toArray();
        for (const QJsonValue &v : made) {
            const qsizetype at = indexOf(members, str(v.toObject(), "id"));
            if (at >= 0)
                members.removeAt(at);
        }
        crew.insert(QStringLiteral("members"), members);
        if (!crewKey.isEmpty())
            state.files.insert(crewKey, crew);
    }
}

Answer apply(Call &call)
{
    const QJsonObject body = call.request.json();
    // Taken out of the call beforehand for the entry in "recent", which names who ran the import.
    const User *user = call.user;
    return changeJob(call, true, [&](QJsonObject &file, Tour &tour, QJsonObject &job) -> std::optional<Answer> {
        if (job.value(QLatin1String("applied")).toBool())
            return Answer::message(409, QStringLiteral("This import is done already."));
        if (!job.value(QLatin1String("missing")).toArray().isEmpty())
            return Answer::message(422, QStringLiteral("Please assign the required columns first."));
        if (body.value(QLatin1String("mapping")).isObject())
            job.insert(QStringLiteral("mapping"), body.value(QLatin1String("mapping")));
        // Worked out from the job's rows as they stand (a fixture job holds its rows only).
        recompute(file, tour, job);
        const QString kind = str(job, "kind");
        // Extending needs the admin right recorded in the job as well as the request's wish. Crew
        // rows have no dates, so there is nothing to extend for them.
        const bool extend = body.value(QLatin1String("extend")).toBool() && job.value(QLatin1String("real_admin")).toBool()
                            && kind != QLatin1String("crew");
        const int out = job.value(QLatin1String("n_out")).toInt();
        const bool undoable = kind != QLatin1String("routing");
        // The dates move outwards only. For a tour from 2025-05-01 to 2025-05-10 and rows from
        // 2025-05-03 to 2025-05-12, the start stays and the end becomes 2025-05-12. This happens
        // before writeRows, which needs the new days' sheets.
        if (extend && !job.value(QLatin1String("first")).toString().isEmpty()) {
            if (str(job, "first") < str(tour.record, "start_date"))
                tour.record.insert(QStringLiteral("start_date"), job.value(QLatin1String("first")));
            if (str(job, "last") > str(tour.record, "end_date"))
                tour.record.insert(QStringLiteral("end_date"), job.value(QLatin1String("last")));
            fillDays(tour);
        }
        const int created = writeRows(call.state, tour, job, extend);
        // "outside" tells how many rows were left out for their date, so it is 0 when extending
        // took them in. "undo" is read again by undo(), which refuses when it is false.
        QJsonObject result{{QStringLiteral("created"), created},
                           {QStringLiteral("skipped"), 0},
                           {QStringLiteral("cleared"), 0},
                           {QStringLiteral("invalid"), job.value(QLatin1String("n_bad"))},
                           {QStringLiteral("outside"), extend ? 0 : out},
                           {QStringLiteral("rows"), job.value(QLatin1String("n_rows"))},
                           {QStringLiteral("undo"), undoable},
                           {QStringLiteral("kind"), kind}};
        // Guards against creating everything twice: a second call meets this flag at the top and
        // gets 409.
        job.insert(QStringLiteral("applied"), true);
        job.insert(QStringLiteral("result"), result);
        if (kind == QLatin1String("crew") && body.value(QLatin1String("invite")).toBool() &&
            job.value(QLatin1String("is_admin")).toBool()) {
            int mailed = 0;
            for (const QJsonValue &row : job.value(QLatin1String("rows")).toArray())
                mailed += row.toObject().value(QLatin1String("values")).toObject().value(QLatin1String("email")).isString() ? 1 : 0;
            job.insert(QStringLiteral("mailed"), mailed);
        }
        // The entry has the job's id, by which undo() finds it again in the list to mark it.
        QJsonObject recent{{QStringLiteral("id"), job.value(QLatin1String("id"))},
                           {QStringLiteral("kind"), kind},
                           {QStringLiteral("user"), user->name},
                           {QStringLiteral("at"), now()},
                           {QStringLiteral("created"), created},
                           {QStringLiteral("can_undo"), undoable}};
        if (job.contains(QLatin1String("filename")))
            recent.insert(QStringLiteral("filename"), job.value(QLatin1String("filename")));
        // Changes the file through the reference. changeIn puts only the job back into its own
        // list and stores the whole file, so this list is kept along with it.
        QJsonArray list = file.value(QLatin1String("recent")).toArray();
        list.prepend(recent);
        file.insert(QStringLiteral("recent"), list);
        return std::nullopt;
    });
}

Answer undo(Call &call)
{
    // changeJob would answer with the job, but this route answers with a count. The change
    // therefore leaves the number in this variable, and the answer is replaced once the call has
    // succeeded.
    int removed = 0;
    Answer answer = changeJob(call, true, [&](QJsonObject &file, Tour &tour, QJsonObject &job) -> std::optional<Answer> {
        const QJsonObject result = job.value(QLatin1String("result")).toObject();
        // All three conditions guard one path: the import was applied, was not undone before, and
        // is of a kind that can be undone. "applied" stays true afterwards, so an undone import
        // can't be applied again; it takes a new upload.
        if (!job.value(QLatin1String("applied")).toBool() || job.value(QLatin1String("undone")).toBool() ||
            !result.value(QLatin1String("undo")).toBool())
            return Answer::message(409, QStringLiteral("This import can no longer be undone."));
        removed = result.value(QLatin1String("created")).toInt();
        unmake(call.state, tour, job);
        job.insert(QStringLiteral("undone"), true);
        QJsonArray list = file.value(QLatin1String("recent")).toArray();
        const qsizetype at = indexOf(list, str(job, "id"));
        // The entry may be absent from "recent". The undo itself has been carried out by then, so
        // this is no reason to refuse.
        if (at >= 0) {
            QJsonObject entry = list.at(at).toObject();
            entry.insert(QStringLiteral("undone"), true);
            entry.insert(QStringLiteral("can_undo"), false);
            list.replace(at, entry);
            file.insert(QStringLiteral("recent"), list);
        }
        return std::nullopt;
    });
    // A refusal, such as 404 for an unknown job or 409 from above, is passed on unchanged.
    if (answer.status != 200)
        return answer;
    return Answer::json(QJsonObject{{QStringLiteral("removed"), removed}});
}

Answer sample(Call &call)
{
    Answer refusal;
    Tour *tour = nullptr;
    std::optional<QJsonObject> file = importFile(call, refusal, tour, false);
    if (!file)
        return refusal;
    QString name = call.param(QStringLiteral("file"));
    if (!name.endsWith(QLatin1String(".csv")))
        return Answer::notFound();
    // Takes off ".csv", so that "routing.csv" asks for the fields of the kind "routing". A name
    // that is not a kind has no array of fields and gives 404.
    name.chop(4);
    const QJsonValue fields = file->value(QLatin1String("fields")).toObject().value(name);
    if (!fields.isArray())
        return Answer::notFound();
    QStringList keys;
    for (const QJsonValue &f : fields.toArray())
        keys << str(f.toObject(), "key");
    // The sheet is the heading row alone, made of the field keys. guessMapping compares headings
    // with these same keys, so a filled-in sheet is assigned to its fields on upload.
    return Answer{200, (keys.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8(), "text/csv"};
}

// --- Assisted import -------------------------------------------------------------------------

// An assisted import as the service sends it: without the suggestions' refusals.
QJsonObject shownImport(const QJsonObject &imp)
{
    // shown() covers the import's own working keys; the loop does the same for each suggestion,
    // where "fails" would give away a refusal before the suggestion is saved.
    QJsonObject sent = shown(imp);
    QJsonArray proposals;
    for (const QJsonValue &p : sent.value(QLatin1String("proposals")).toArray()) {
        QJsonObject proposal = p.toObject();
        proposal.remove(QStringLiteral("fails"));
        proposal.remove(QStringLiteral("_made"));
        proposals.append(proposal);
    }
    sent.insert(QStringLiteral("proposals"), proposals);
    return sent;
}

Answer changeAI(Call &call, bool write, const Change &change)
{
    return changeIn(call, write, QLatin1String("ai_imports"), call.param(QStringLiteral("import")), change, shownImport);
}

// Saves one suggestion into the tour: a routing suggestion sets its day's type and place (what it
// leaves empty stays), a schedule suggestion adds its item (noted under "_made" for an undo).
void saveSuggestion(State &state, Tour &tour, QJsonObject &proposal)
{
    // Suggestions of other kinds, such as hotels and contacts, change nothing in the tour here,
    // though aiApply still counts them as done.
    const QJsonObject values = proposal.value(QLatin1String("values")).toObject();
    const QString date = str(values, "date");
    if (str(proposal, "kind") == QLatin1String("routing")) {
        QJsonObject place = placeOf(tour, date);
        for (const auto &[from, to] : {std::pair{"day_type", "type"}, std::pair{"venue", "venue"}, std::pair{"city", "city"},
                                       std::pair{"address", "address"}}) {
            if (!str(values, from).isEmpty())
                place.insert(QLatin1String(to), str(values, from));
        }
        placeDay(tour, date, place);
    } else if (str(proposal, "kind") == QLatin1String("schedule")) {
        const QString id = addScheduleItem(state, tour, date, values);
        // The note is written into the suggestion passed in, so the caller has to put that
        // suggestion back into its list, or aiUndo would not find the item.
        if (!id.isEmpty())
            proposal.insert(QStringLiteral("_made"), QJsonObject{{QStringLiteral("day"), date}, {QStringLiteral("id"), id}});
    }
}

// The state of an import in the recent list.
void noteRecent(QJsonObject &file, const QJsonObject &imp)
{
    // The list sits inside "ai", so three copies are changed and put back from the inside out: the
    // entry, the list, then "ai" itself. Leaving out one step would lose the new state.
    QJsonObject ai = file.value(QLatin1String("ai")).toObject();
    QJsonArray recent = ai.value(QLatin1String("recent")).toArray();
    const qsizetype at = indexOf(recent, str(imp, "id"));
    if (at < 0)
        return;
    QJsonObject entry = recent.at(at).toObject();
    entry.insert(QStringLiteral("applied"), imp.value(QLatin1String("applied")));
    entry.insert(QStringLiteral("undone"), imp.value(QLatin1String("undone")));
    recent.replace(at, entry);
    ai.insert(QStringLiteral("recent"), recent);
    file.insert(QStringLiteral("ai"), ai);
}

Answer aiImport(Call &call)
{
    // Changes nothing: it goes through changeAI for the look-up and for the form in which an
    // import is sent.
    return changeAI(call, false, [](QJsonObject &, Tour &, QJsonObject &) -> std::optional<Answer> { return std::nullopt; });
}

// The values each kind of suggestion has, sent to the client with an import that readText made.
// readText also uses it to decide whether a suggestion gets the text's day as its "date": routing
// and schedule do, while a hotel carries its own two dates and a contact has none.
const QJsonObject kFields{
    {QStringLiteral("routing"), QJsonArray{QStringLiteral("date"), QStringLiteral("venue"), QStringLiteral("city"), QStringLiteral("address"), QStringLiteral("day_type")}},
    {QStringLiteral("schedule"), QJsonArray{QStringLiteral("date"), QStringLiteral("name"), QStringLiteral("start"), QStringLiteral("end")}},
    {QStringLiteral("hotel"), QJsonArray{QStringLiteral("name"), QStringLiteral("check_in_date"), QStringLiteral("check_out_date"), QStringLiteral("confirmation")}},
    {QStringLiteral("contact"), QJsonArray{QStringLiteral("name"), QStringLiteral("role"), QStringLiteral("phone"), QStringLiteral("email")}}};

// What the stand-in reads in a text: the first date it names (the day of every suggestion);
// "Venue:", "City:" and "Address:" lines as the day's place; "Hotel:" as a stay of that night;
// each line with a time ("Doors 19:30", "Show 20:00–22:00") as a schedule item; each line with an
// e-mail address as a contact. A suggestion that needs the day has a problem when the text names
// none. Nothing found gives an import without suggestions.
QJsonObject readText(const QString &text, const Tour &tour)
{
    static const QRegularExpression dateForm(QStringLiteral(R"(\b(\d{4}-\d{2}-\d{2}|\d{1,2}[./]\d{1,2}[./]\d{4})\b)"));
    // A dot is accepted as well as a colon, so "19.30" is a time. The conditions on both sides
    // keep it from matching inside a longer run of digits, dots, colons or slashes, as in
    // "12.05.2025".
    static const QRegularExpression timeForm(QStringLiteral(R"((?<![\d.:/])(\d{1,2})[:.](\d{2})(?![\d.:/]))"));
    static const QRegularExpression emailForm(QStringLiteral(R"([\w.+-]+@[\w-]+(?:\.[\w-]+)+)"));
    // Needs at least eight characters from first to last digit, so short numbers in a line are not
    // taken for a phone number.
    static const QRegularExpression phoneForm(QStringLiteral(R"(\+?\d[\d ()/-]{6,}\d)"));
    static const QRegularExpression labelled(QStringLiteral(R"(^\s*(venue|city|address|hotel)\s*:\s*(.+)$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QString date;
    // The day is settled before any suggestion is made, because a "Venue:" or "Doors" line may
    // stand above the date. Something that only looks like a date, such as "31.02.2025", gives an
    // empty string, and the search goes on with the next line.
    for (const QString &line : lines) {
        if (const auto m = dateForm.match(line); m.hasMatch()) {
            date = dayOf(m.captured(1));
            if (!date.isEmpty())
                break;
        }
    }
    QJsonArray proposals;
    int n = 0;
    // A suggestion; one that needs the day says so when the text names none.
    const auto add = [&](const QString &kind, QJsonObject values, const QString &quote, bool needsDay) {
        // The ids r1, r2 and so on are counted within one import. They only have to be unique
        // there, as aiApply looks them up among that import's suggestions.
        QJsonObject proposal{{QStringLiteral("id"), QStringLiteral("r%1").arg(++n)}, {QStringLiteral("kind"), kind}};
        if (kFields.value(kind).toArray().contains(QStringLiteral("date")))
            values.insert(QStringLiteral("date"), date);
        proposal.insert(QStringLiteral("values"), values);
        if (needsDay && date.isEmpty())
            proposal.insert(QStringLiteral("problem"), QStringLiteral("No date found."));
        proposal.insert(QStringLiteral("quote"), quote.trimmed());
        proposals.append(proposal);
    };
    QJsonObject place;
    QString placeQuote;
    for (const QString &line : lines) {
        // The tests run from the most specific to the loosest, and a line is used once. A labelled
        // line goes first, so a number in an address is not read as a time; a line with an e-mail
        // address goes next, so office hours beside it don't become a schedule item.
        if (const auto m = labelled.match(line); m.hasMatch()) {
            const QString key = m.captured(1).toLower();
            if (key == QLatin1String("hotel")) {
                // One night is assumed: with the date 2025-05-31 the stay ends on 2025-06-01.
                // Without a date both ends are empty and the suggestion carries the problem
                // instead.
                const QDate night = QDate::fromString(date, Qt::ISODate);
                add(QStringLiteral("hotel"),
                    {{QStringLiteral("name"), m.captured(2).trimmed()},
                     {QStringLiteral("check_in_date"), date},
                     {QStringLiteral("check_out_date"), night.isValid() ? night.addDays(1).toString(Qt::ISODate) : QString()}},
                    line, true);
                continue;
            }
            // The place lines are collected over the whole text and make one routing suggestion
            // after the loop. A second "Venue:" line replaces the first value, while the quote
            // keeps both.
            place.insert(key == QLatin1String("venue") ? QStringLiteral("venue") : key, m.captured(2).trimmed());
            placeQuote += (placeQuote.isEmpty() ? QString() : QStringLiteral(", ")) + m.captured(2).trimmed();
            continue;
        }
        if (const auto m = emailForm.match(line); m.hasMatch()) {
            // The e-mail address is cut out before the phone number is looked for, so digits in it
            // are not mistaken for one. What is left is the name, freed of punctuation at its
            // ends: "Desk:" followed by an e-mail address and "030 1234567" gives the name "Desk"
            // and that number.
            QString name = QString(line).remove(m.captured(0));
            const auto phone = phoneForm.match(name);
            if (phone.hasMatch())
                name.remove(phone.captured(0));
            name = name.simplified().remove(QRegularExpression(QStringLiteral(R"(^[\s,;:<(-]+|[\s,;:>)-]+$)")));
            add(QStringLiteral("contact"),
                {{QStringLiteral("name"), name}, {QStringLiteral("email"), m.captured(0)},
                 {QStringLiteral("phone"), phone.hasMatch() ? phone.captured(0).trimmed() : QString()}},
                line, false);
            continue;
        }
        // A line that names a date but no time is no schedule item.
        if (dateForm.match(line).hasMatch() && !timeForm.match(QString(line).remove(dateForm)).hasMatch())
            continue;
        // Dates are cut out first, which also keeps them out of the item's name: "Doors 12.05.2025
        // 19:30" is called "Doors".
        QString rest = QString(line).remove(dateForm);
        auto times = timeForm.globalMatch(rest);
        QStringList found;
        // The first two valid times become start and end; further ones are ignored. A match such
        // as "25:70" has the form of a time but is passed over. Hours are padded, so "9.30"
        // becomes "09:30".
        while (times.hasNext() && found.size() < 2) {
            const auto t = times.next();
            const int hours = t.captured(1).toInt();
            const int minutes = t.captured(2).toInt();
            if (hours < 24 && minutes < 60)
                found << QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
        }
        if (found.isEmpty())
            continue;
        // The name is what remains without times, linking words and outer punctuation. "Show
        // 20:00–22:00" leaves "Show –" and then "Show", with start 20:00 and end 22:00. If nothing
        // remains, the start time serves as the name.
        rest.remove(timeForm);
        rest.remove(QRegularExpression(QStringLiteral(R"(\b(at|from|to|until|bis|um|ab)\b)"), QRegularExpression::CaseInsensitiveOption));
        const QString name = rest.simplified().remove(QRegularExpression(QStringLiteral(R"(^[\s,;:–-]+|[\s,;:–-]+$)")));
        QJsonObject values{{QStringLiteral("name"), name.isEmpty() ? found.first() : name}, {QStringLiteral("start"), found.first()}};
        if (found.size() > 1)
            values.insert(QStringLiteral("end"), found.at(1));
        add(QStringLiteral("schedule"), values, line, true);
    }
    if (!place.isEmpty()) {
        // A text that names any part of a place is read as describing a show day.
        place.insert(QStringLiteral("day_type"), QStringLiteral("show"));
        QJsonObject proposal{{QStringLiteral("id"), QStringLiteral("r%1").arg(++n)}, {QStringLiteral("kind"), QStringLiteral("routing")}};
        place.insert(QStringLiteral("date"), date);
        proposal.insert(QStringLiteral("values"), place);
        if (date.isEmpty())
            proposal.insert(QStringLiteral("problem"), QStringLiteral("No date found."));
        else {
            // The day's present place goes along, so the client can set the old values beside the
            // suggested ones. It is a snapshot from the time of reading.
            const QJsonObject now = placeOf(tour, date);
            proposal.insert(QStringLiteral("current"), QJsonObject{{QStringLiteral("venue"), now.value(QLatin1String("venue")).toString()},
                                                                  {QStringLiteral("city"), now.value(QLatin1String("city")).toString()},
                                                                  {QStringLiteral("address"), now.value(QLatin1String("address")).toString()},
                                                                  {QStringLiteral("day_type"), now.value(QLatin1String("type")).toString()}});
        }
        proposal.insert(QStringLiteral("quote"), placeQuote);
        // The routing suggestion is put first in the list but numbered last: with two schedule
        // lines and a venue the order is r3, r1, r2. The position therefore says nothing about the
        // id.
        proposals.prepend(proposal);
    }
    QString summary;
    for (const QString &line : lines) {
        // The first line that isn't blank, cut to 60 characters, serves as the import's title in
        // the recent list.
        if (!line.trimmed().isEmpty()) {
            summary = line.simplified().left(60);
            break;
        }
    }
    QJsonObject imp{{QStringLiteral("fields"), kFields},
                    {QStringLiteral("textarea"), QJsonArray{QStringLiteral("address")}},
                    {QStringLiteral("proposals"), proposals}};
    if (!summary.isEmpty())
        imp.insert(QStringLiteral("summary"), summary);
    return imp;
}

Answer aiCreate(Call &call)
{
    Answer refusal;
    Tour *tour = nullptr;
    std::optional<QJsonObject> found = importFile(call, refusal, tour, true);
    if (!found)
        return refusal;
    QJsonObject file = *found;
    QString text, filename, fileText;
    bool emptyFile = false;
    for (const FormPart &part : formParts(call.request)) {
        if (part.name == QLatin1String("text") && part.filename.isEmpty()) {
            text = QString::fromUtf8(part.body);
        } else if (part.name == QLatin1String("file") && !part.filename.isEmpty()) {
            filename = part.filename;
            fileText = QString::fromUtf8(part.body);
            emptyFile = part.body.trimmed().isEmpty();
        }
    }
    // An empty file is refused only when there is no text either; with pasted text beside it the
    // import goes ahead. These tests come before the limit, so an empty request is not counted
    // against the month.
    if (text.trimmed().isEmpty() && filename.isEmpty())
        return Answer::message(422, QStringLiteral("Paste a text or add a file."));
    if (text.trimmed().isEmpty() && emptyFile)
        return Answer::message(422, QStringLiteral("The file is empty: there is nothing to read."));
    QJsonObject ai = file.value(QLatin1String("ai")).toObject();
    const int used = ai.value(QLatin1String("used")).toInt();
    // A "limit" that is not a number means that there is none. With a limit of 10, the tenth
    // import finds 9 used and passes, and the next one finds 10 and gets 429.
    if (ai.value(QLatin1String("limit")).isDouble() && used >= ai.value(QLatin1String("limit")).toInt())
        return Answer::message(429, QStringLiteral("The AI imports of this month are used up."));
    // A document the dataset holds a reading of (its "reads" texts occur in the input) is answered
    // with that reading; any other input is read here.
    const QString input = text + QLatin1Char('\n') + fileText;
    QJsonObject canned = file.value(QLatin1String("ai_canned")).toObject();
    bool known = false;
    // One of the texts is enough, in upper or lower case. An empty one is left out because it
    // would occur in any input.
    for (const QJsonValue &mark : canned.value(QLatin1String("reads")).toArray())
        known = known || (!mark.toString().isEmpty() && input.contains(mark.toString(), Qt::CaseInsensitive));
    canned.remove(QStringLiteral("reads"));
    QJsonObject imp = known ? canned : readText(input, *tour);
    // These values are set after the choice and overwrite what a prepared reading may hold, so
    // both ways start out as a new import that is neither applied nor undone.
    imp.insert(QStringLiteral("id"), call.state.newId(QStringLiteral("ai-")));
    imp.insert(QStringLiteral("applied"), false);
    imp.insert(QStringLiteral("undone"), false);
    imp.insert(QStringLiteral("done"), QJsonArray());
    imp.remove(QStringLiteral("errors"));
    if (!filename.isEmpty())
        imp.insert(QStringLiteral("filename"), filename);
    imp.insert(QStringLiteral("source"), filename.isEmpty() ? QStringLiteral("text") : QStringLiteral("file"));
    QJsonArray imports = file.value(QLatin1String("ai_imports")).toArray();
    imports.append(imp);
    file.insert(QStringLiteral("ai_imports"), imports);
    QJsonObject entry{{QStringLiteral("id"), imp.value(QLatin1String("id"))},
                      {QStringLiteral("at"), now()},
                      {QStringLiteral("user"), call.user->name},
                      {QStringLiteral("n"), imp.value(QLatin1String("proposals")).toArray().size()},
                      {QStringLiteral("applied"), false}};
    // Copied only when present, so an entry doesn't carry empty texts.
    for (const char *key : {"summary", "filename"}) {
        if (imp.value(QLatin1String(key)).isString())
            entry.insert(QLatin1String(key), imp.value(QLatin1String(key)));
    }
    QJsonArray recent = ai.value(QLatin1String("recent")).toArray();
    recent.prepend(entry);
    // The import, its entry in the recent list and the new count go into the same copy of the file
    // and are stored together.
    ai.insert(QStringLiteral("recent"), recent);
    ai.insert(QStringLiteral("used"), used + 1);
    file.insert(QStringLiteral("ai"), ai);
    store(call, file);
    // The answer is made by the reading route, which finds its import by this parameter. It
    // fetches the file anew, so the call has to come after store().
    call.params.insert(QStringLiteral("import"), str(imp, "id"));
    return aiImport(call);
}

Answer aiApply(Call &call)
{
    const QJsonObject body = call.request.json();
    return changeAI(call, true, [&](QJsonObject &file, Tour &tour, QJsonObject &imp) -> std::optional<Answer> {
        if (imp.value(QLatin1String("undone")).toBool())
            return Answer::message(409, QStringLiteral("This import was undone."));
        QJsonArray proposals = imp.value(QLatin1String("proposals")).toArray();
        QJsonArray done = imp.value(QLatin1String("done")).toArray();
        QJsonObject errors;
        const QJsonObject values = body.value(QLatin1String("values")).toObject();
        // Goes through the chosen ids one at a time, so one that fails doesn't hold up the others.
        // An unknown id, or one saved before, is passed over without an error; a repeated request
        // therefore adds nothing twice.
        for (const QJsonValue &v : body.value(QLatin1String("selected")).toArray()) {
            const QString id = v.toString();
            const qsizetype at = indexOf(proposals, id);
            if (at < 0 || done.contains(id))
                continue;
            QJsonObject proposal = proposals.at(at).toObject();
            // A failed suggestion is not added to "done", so it can be chosen again later.
            if (proposal.value(QLatin1String("fails")).isString()) {
                errors.insert(id, proposal.value(QLatin1String("fails")));
                continue;
            }
            // Values edited by the client replace the suggested ones as a whole and are not merged
            // with them. They stay in the suggestion, so the import shows what was really saved.
            if (values.value(id).isObject())
                proposal.insert(QStringLiteral("values"), values.value(id));
            saveSuggestion(call.state, tour, proposal);
            // Comes after saving, because saveSuggestion may have added "_made" to this copy.
            proposals.replace(at, proposal);
            done.append(id);
        }
        imp.insert(QStringLiteral("proposals"), proposals);
        imp.insert(QStringLiteral("done"), done);
        // "done" grows over several calls, so an import that was applied in part stays applied
        // even when a later call saves nothing.
        imp.insert(QStringLiteral("applied"), !done.isEmpty());
        // The errors belong to the latest call only; those of an earlier one are removed or
        // replaced.
        if (errors.isEmpty())
            imp.remove(QStringLiteral("errors"));
        else
            imp.insert(QStringLiteral("errors"), errors);
        noteRecent(file, imp);
        return std::nullopt;
    });
}

Answer aiUndo(Call &call)
{
    int removed = 0;
    Answer answer = changeAI(call, true, [&](QJsonObject &file, Tour &tour, QJsonObject &imp) -> std::optional<Answer> {
        if (!imp.value(QLatin1String("applied")).toBool() || imp.value(QLatin1String("undone")).toBool())
            return Answer::message(409, QStringLiteral("This import can no longer be undone."));
        removed = int(imp.value(QLatin1String("done")).toArray().size());
        QJsonArray made;
        // Only schedule suggestions carry "_made". What a routing suggestion set on its day stays,
        // since its earlier values were not kept for an undo.
        for (const QJsonValue &p : imp.value(QLatin1String("proposals")).toArray()) {
            if (p.toObject().value(QLatin1String("_made")).isObject())
                made.append(p.toObject().value(QLatin1String("_made")));
        }
        // unmake reads just "kind" and "_made", so a small object with these two stands in for a
        // job and the removal of items is shared with the file import.
        unmake(call.state, tour, {{QStringLiteral("kind"), QStringLiteral("schedule")}, {QStringLiteral("_made"), made}});
        imp.insert(QStringLiteral("undone"), true);
        noteRecent(file, imp);
        return std::nullopt;
    });
    if (answer.status != 200)
        return answer;
    return Answer::json(QJsonObject{{QStringLiteral("removed"), removed}});
}

} // namespace

// Connects the handlers to their paths. The names in braces are the ones the handlers ask for with
// call.param ("job", "import" and "file"), so renaming one here means renaming it there as well.
void addPlanImportRoutes(Router &router)
{
    const QString get = QStringLiteral("GET"), post = QStringLiteral("POST"), put = QStringLiteral("PUT");
    const QString tour = QStringLiteral("/api/v1/tours/{tour}");
    router.add(get, tour + QStringLiteral("/import"), Access::Bearer, overview);
    router.add(post, tour + QStringLiteral("/import"), Access::Bearer, upload);
    router.add(get, tour + QStringLiteral("/import/{job}"), Access::Bearer, job);
    router.add(put, tour + QStringLiteral("/import/{job}"), Access::Bearer, setJob);
    router.add(post, tour + QStringLiteral("/import/{job}/apply"), Access::Bearer, apply);
    router.add(post, tour + QStringLiteral("/import/{job}/undo"), Access::Bearer, undo);
    router.add(get, tour + QStringLiteral("/ai-import/{import}"), Access::Bearer, aiImport);
    router.add(post, tour + QStringLiteral("/ai-import"), Access::Bearer, aiCreate);
    router.add(post, tour + QStringLiteral("/ai-import/{import}/apply"), Access::Bearer, aiApply);
    router.add(post, tour + QStringLiteral("/ai-import/{import}/undo"), Access::Bearer, aiUndo);
    // The sample sheet is the one route outside the API's prefix. Like the others it asks for a
    // bearer token.
    router.add(get, QStringLiteral("/t/{tour}/import/sample/{file}"), Access::Bearer, sample);
}

} // namespace standin
