#include "standin/routes/Routes.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>

// The import family. A tour's imports live in "plan-import/*.json": {"tour", "kinds",
// "samples", "fields" (kind → [{key, label}]), "required" (kind → entries, alternatives joined
// by "|"), "recent", "jobs", "ai" (the assisted import's information), "ai_imports" and
// "ai_canned" (the suggestions every new assisted import answers with)}.
//
// An upload (multipart: "kind" and "pasted" fields, or a "file" part) is really read: CSV or
// tab-separated rows, the first row the headings. The kind, when not given, is guessed from
// the headings (role or email: crew; start or time: schedule; else routing), and a column is
// assigned to the field whose key or label equals its heading. Rows need a readable date
// (yyyy-mm-dd, dd.mm.yyyy or dd/mm/yyyy) except for crew, which needs a name; a row whose date
// lies outside the tour is counted apart. Answers carry the first 50 rows. Applying creates
// the ready rows (and the outside ones while extending), writes routing rows into the tour's
// days, extends the tour's dates when asked, and puts the import first in "recent"; every
// kind but routing can be undone once.
//
// The assisted import answers every new source with a copy of "ai_canned" under a new id and
// counts it against the monthly "limit". Saving marks the chosen suggestions done, except a
// suggestion with a "fails" text, which comes back in "errors" with it. Writes need the tour's
// "edit" right.
namespace standin {

namespace {

const QLatin1String kFolder("plan-import/");
constexpr int kPreviewRows = 50;

QString str(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// The import file of the call's tour, or nullptr with `refusal` set.
std::optional<QJsonObject> importFile(Call &call, Answer &refusal, Tour *&tour, bool write)
{
    tour = memberTour(call, refusal);
    if (!tour)
        return std::nullopt;
    if (write && !tour->access.value(call.user->id).value(QLatin1String("edit")).toBool()) {
        refusal = Answer::message(403, QStringLiteral("You can't change this tour."));
        return std::nullopt;
    }
    for (auto it = call.state.files.begin(); it != call.state.files.end(); ++it) {
        if (it.key().startsWith(kFolder) && str(it.value().toObject(), "tour") == tour->id()) {
            // A copy that knows where it goes back to (see store()).
            QJsonObject file = it.value().toObject();
            file.insert(QStringLiteral("_key"), it.key());
            return file;
        }
    }
    refusal = Answer::notFound();
    return std::nullopt;
}

void store(Call &call, QJsonObject file)
{
    const QString key = str(file, "_key");
    file.remove(QStringLiteral("_key"));
    call.state.files.insert(key, file);
}

// --- Reading rows ----------------------------------------------------------------------------

QList<QStringList> readRows(const QString &text)
{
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
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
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
            if (!(row.size() == 1 && row.first().isEmpty()))
                rows << row;
            row.clear();
        } else if (c != QLatin1Char('\r')) {
            cell += c;
        }
    }
    row << cell.trimmed();
    if (!(row.size() == 1 && row.first().isEmpty()))
        rows << row;
    return rows;
}

// A day string from "yyyy-mm-dd", "dd.mm.yyyy" or "dd/mm/yyyy"; empty when none.
QString dayOf(const QString &text)
{
    for (const char *format : {"yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy"}) {
        const QDate day = QDate::fromString(text.left(10).trimmed(), QLatin1String(format));
        if (day.isValid())
            return day.toString(Qt::ISODate);
    }
    return QString();
}

QString headingKey(const QString &heading)
{
    return heading.trimmed().toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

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
    const QString kind = str(job, "kind");
    const QJsonArray fields = file.value(QLatin1String("fields")).toObject().value(kind).toArray();
    const QJsonArray required = file.value(QLatin1String("required")).toObject().value(kind).toArray();
    QJsonObject mapping = job.value(QLatin1String("mapping")).toObject();
    // A column keeps only a field the kind offers.
    QStringList offered;
    for (const QJsonValue &f : fields)
        offered << str(f.toObject(), "key");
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
        for (const QString &key : entry.toString().split(QLatin1Char('|'), Qt::SkipEmptyParts))
            met |= assigned.contains(key);
        if (!met)
            missing.append(entry);
    }

    const QString start = str(tour.record, "start_date").left(10);
    const QString end = str(tour.record, "end_date").left(10);
    const bool dated = kind != QLatin1String("crew");
    int ok = 0, out = 0, bad = 0;
    QString first, last;
    QJsonArray preview;
    const QJsonArray cells = job.value(QLatin1String("_cells")).toArray();
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QJsonArray raw = cells.at(i).toArray();
        QJsonObject values;
        for (auto it = mapping.constBegin(); it != mapping.constEnd(); ++it) {
            const int column = it.key().toInt();
            const QString text = column < raw.size() ? raw.at(column).toString() : QString();
            values.insert(it.value().toString(), text.isEmpty() ? QJsonValue() : QJsonValue(text));
        }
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
                row.insert(QStringLiteral("date"), given);
            } else {
                row.insert(QStringLiteral("date"), day);
                outside = day < start || day > end;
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
    }
    job.insert(QStringLiteral("mapping"), mapping);
    job.insert(QStringLiteral("fields"), fields);
    job.insert(QStringLiteral("required"), required);
    job.insert(QStringLiteral("missing"), missing);
    job.insert(QStringLiteral("n_ok"), ok);
    job.insert(QStringLiteral("n_out"), out);
    job.insert(QStringLiteral("n_bad"), bad);
    job.insert(QStringLiteral("n_rows"), int(cells.size()));
    job.insert(QStringLiteral("rows"), preview);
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
    for (const QString &key : record.keys()) {
        if (key.startsWith(QLatin1Char('_')))
            record.remove(key);
    }
    return record;
}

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
    for (const FormPart &part : formParts(call.request)) {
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
    if (rows.size() < 2)
        return Answer::message(422, QStringLiteral("No rows found. The first row must hold the column names."));
    const QJsonArray kinds = file.value(QLatin1String("kinds")).toArray();
    if (!kind.isEmpty() && !kinds.contains(kind))
        return Answer::message(422, QStringLiteral("This kind can't be imported here."));
    if (kind.isEmpty())
        kind = guessKind(rows.first(), kinds);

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
    if (std::optional<Answer> answer = change(file, *tour, record))
        return *answer;
    // The change may have touched the file's other lists: take the list from it again.
    records = file.value(list).toArray();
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
        if (job.value(QLatin1String("applied")).toBool())
            return Answer::message(409, QStringLiteral("This import is done already."));
        const QString kind = body.value(QLatin1String("kind")).toString();
        if (!job.value(QLatin1String("kinds")).toArray().contains(kind))
            return Answer::message(422, QStringLiteral("This kind can't be imported here."));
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

// Routing rows change the tour's days: type, venue and city of every ready day in the list.
void writeRouting(Tour &tour, const QJsonObject &job)
{
    QJsonArray days = tour.days.value(QLatin1String("days")).toArray();
    for (const QJsonValue &v : job.value(QLatin1String("rows")).toArray()) {
        const QJsonObject row = v.toObject();
        if (!row.value(QLatin1String("ok")).toBool() || row.value(QLatin1String("outside")).toBool())
            continue;
        const QJsonObject values = row.value(QLatin1String("values")).toObject();
        for (qsizetype i = 0; i < days.size(); ++i) {
            QJsonObject day = days.at(i).toObject();
            if (str(day, "date") != str(row, "date"))
                continue;
            if (values.value(QLatin1String("day_type")).isString())
                day.insert(QStringLiteral("type"), str(values, "day_type").toLower());
            if (values.value(QLatin1String("city")).isString())
                day.insert(QStringLiteral("city"), values.value(QLatin1String("city")));
            if (values.value(QLatin1String("venue")).isString())
                day.insert(QStringLiteral("place"), values.value(QLatin1String("venue")));
            days.replace(i, day);
        }
    }
    tour.days.insert(QStringLiteral("days"), days);
}

Answer apply(Call &call)
{
    const QJsonObject body = call.request.json();
    const User *user = call.user;
    return changeJob(call, true, [&](QJsonObject &file, Tour &tour, QJsonObject &job) -> std::optional<Answer> {
        if (job.value(QLatin1String("applied")).toBool())
            return Answer::message(409, QStringLiteral("This import is done already."));
        if (!job.value(QLatin1String("missing")).toArray().isEmpty())
            return Answer::message(422, QStringLiteral("Please assign the required columns first."));
        if (body.value(QLatin1String("mapping")).isObject()) {
            job.insert(QStringLiteral("mapping"), body.value(QLatin1String("mapping")));
            recompute(file, tour, job);
        }
        const QString kind = str(job, "kind");
        const bool extend = body.value(QLatin1String("extend")).toBool() && job.value(QLatin1String("real_admin")).toBool()
                            && kind != QLatin1String("crew");
        const int ok = job.value(QLatin1String("n_ok")).toInt();
        const int out = job.value(QLatin1String("n_out")).toInt();
        const bool undoable = kind != QLatin1String("routing");
        const int created = ok + (extend ? out : 0);
        QJsonObject result{{QStringLiteral("created"), created},
                           {QStringLiteral("skipped"), 0},
                           {QStringLiteral("cleared"), 0},
                           {QStringLiteral("invalid"), job.value(QLatin1String("n_bad"))},
                           {QStringLiteral("outside"), extend ? 0 : out},
                           {QStringLiteral("rows"), job.value(QLatin1String("n_rows"))},
                           {QStringLiteral("undo"), undoable},
                           {QStringLiteral("kind"), kind}};
        job.insert(QStringLiteral("applied"), true);
        job.insert(QStringLiteral("result"), result);
        if (kind == QLatin1String("crew") && body.value(QLatin1String("invite")).toBool() &&
            job.value(QLatin1String("is_admin")).toBool()) {
            int mailed = 0;
            for (const QJsonValue &row : job.value(QLatin1String("rows")).toArray())
                mailed += row.toObject().value(QLatin1String("values")).toObject().value(QLatin1String("email")).isString() ? 1 : 0;
            job.insert(QStringLiteral("mailed"), mailed);
        }
        if (extend && !job.value(QLatin1String("first")).toString().isEmpty()) {
            if (str(job, "first") < str(tour.record, "start_date"))
                tour.record.insert(QStringLiteral("start_date"), job.value(QLatin1String("first")));
            if (str(job, "last") > str(tour.record, "end_date"))
                tour.record.insert(QStringLiteral("end_date"), job.value(QLatin1String("last")));
        }
        if (kind == QLatin1String("routing"))
            writeRouting(tour, job);
        QJsonObject recent{{QStringLiteral("id"), job.value(QLatin1String("id"))},
                           {QStringLiteral("kind"), kind},
                           {QStringLiteral("user"), user->name},
                           {QStringLiteral("at"), now()},
                           {QStringLiteral("created"), created},
                           {QStringLiteral("can_undo"), undoable}};
        if (job.contains(QLatin1String("filename")))
            recent.insert(QStringLiteral("filename"), job.value(QLatin1String("filename")));
        QJsonArray list = file.value(QLatin1String("recent")).toArray();
        list.prepend(recent);
        file.insert(QStringLiteral("recent"), list);
        return std::nullopt;
    });
}

Answer undo(Call &call)
{
    int removed = 0;
    Answer answer = changeJob(call, true, [&](QJsonObject &file, Tour &, QJsonObject &job) -> std::optional<Answer> {
        const QJsonObject result = job.value(QLatin1String("result")).toObject();
        if (!job.value(QLatin1String("applied")).toBool() || job.value(QLatin1String("undone")).toBool() ||
            !result.value(QLatin1String("undo")).toBool())
            return Answer::message(409, QStringLiteral("This import can no longer be undone."));
        removed = result.value(QLatin1String("created")).toInt();
        job.insert(QStringLiteral("undone"), true);
        QJsonArray list = file.value(QLatin1String("recent")).toArray();
        const qsizetype at = indexOf(list, str(job, "id"));
        if (at >= 0) {
            QJsonObject entry = list.at(at).toObject();
            entry.insert(QStringLiteral("undone"), true);
            entry.insert(QStringLiteral("can_undo"), false);
            list.replace(at, entry);
            file.insert(QStringLiteral("recent"), list);
        }
        return std::nullopt;
    });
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
    name.chop(4);
    const QJsonValue fields = file->value(QLatin1String("fields")).toObject().value(name);
    if (!fields.isArray())
        return Answer::notFound();
    QStringList keys;
    for (const QJsonValue &f : fields.toArray())
        keys << str(f.toObject(), "key");
    return Answer{200, (keys.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8(), "text/csv"};
}

// --- Assisted import -------------------------------------------------------------------------

// An assisted import as the service sends it: without the suggestions' refusals.
QJsonObject shownImport(const QJsonObject &imp)
{
    QJsonObject sent = shown(imp);
    QJsonArray proposals;
    for (const QJsonValue &p : sent.value(QLatin1String("proposals")).toArray()) {
        QJsonObject proposal = p.toObject();
        proposal.remove(QStringLiteral("fails"));
        proposals.append(proposal);
    }
    sent.insert(QStringLiteral("proposals"), proposals);
    return sent;
}

Answer changeAI(Call &call, bool write, const std::function<std::optional<Answer>(QJsonObject &file, QJsonObject &imp)> &change)
{
    return changeIn(
        call, write, QLatin1String("ai_imports"), call.param(QStringLiteral("import")),
        [&](QJsonObject &file, Tour &, QJsonObject &imp) { return change(file, imp); }, shownImport);
}

// The state of an import in the recent list.
void noteRecent(QJsonObject &file, const QJsonObject &imp)
{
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
    return changeAI(call, false, [](QJsonObject &, QJsonObject &) -> std::optional<Answer> { return std::nullopt; });
}

Answer aiCreate(Call &call)
{
    Answer refusal;
    Tour *tour = nullptr;
    std::optional<QJsonObject> found = importFile(call, refusal, tour, true);
    if (!found)
        return refusal;
    QJsonObject file = *found;
    QString text, filename;
    for (const FormPart &part : formParts(call.request)) {
        if (part.name == QLatin1String("text") && part.filename.isEmpty())
            text = QString::fromUtf8(part.body);
        else if (part.name == QLatin1String("file") && !part.filename.isEmpty())
            filename = part.filename;
    }
    if (text.trimmed().isEmpty() && filename.isEmpty())
        return Answer::message(422, QStringLiteral("Paste a text or add a file."));
    QJsonObject ai = file.value(QLatin1String("ai")).toObject();
    const int used = ai.value(QLatin1String("used")).toInt();
    if (ai.value(QLatin1String("limit")).isDouble() && used >= ai.value(QLatin1String("limit")).toInt())
        return Answer::message(429, QStringLiteral("The AI imports of this month are used up."));
    QJsonObject imp = file.value(QLatin1String("ai_canned")).toObject();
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
    for (const char *key : {"summary", "filename"}) {
        if (imp.value(QLatin1String(key)).isString())
            entry.insert(QLatin1String(key), imp.value(QLatin1String(key)));
    }
    QJsonArray recent = ai.value(QLatin1String("recent")).toArray();
    recent.prepend(entry);
    ai.insert(QStringLiteral("recent"), recent);
    ai.insert(QStringLiteral("used"), used + 1);
    file.insert(QStringLiteral("ai"), ai);
    store(call, file);
    call.params.insert(QStringLiteral("import"), str(imp, "id"));
    return aiImport(call);
}

Answer aiApply(Call &call)
{
    const QJsonObject body = call.request.json();
    return changeAI(call, true, [&](QJsonObject &file, QJsonObject &imp) -> std::optional<Answer> {
        if (imp.value(QLatin1String("undone")).toBool())
            return Answer::message(409, QStringLiteral("This import was undone."));
        QJsonArray proposals = imp.value(QLatin1String("proposals")).toArray();
        QJsonArray done = imp.value(QLatin1String("done")).toArray();
        QJsonObject errors;
        const QJsonObject values = body.value(QLatin1String("values")).toObject();
        for (const QJsonValue &v : body.value(QLatin1String("selected")).toArray()) {
            const QString id = v.toString();
            const qsizetype at = indexOf(proposals, id);
            if (at < 0 || done.contains(id))
                continue;
            QJsonObject proposal = proposals.at(at).toObject();
            if (proposal.value(QLatin1String("fails")).isString()) {
                errors.insert(id, proposal.value(QLatin1String("fails")));
                continue;
            }
            if (values.value(id).isObject())
                proposal.insert(QStringLiteral("values"), values.value(id));
            proposals.replace(at, proposal);
            done.append(id);
        }
        imp.insert(QStringLiteral("proposals"), proposals);
        imp.insert(QStringLiteral("done"), done);
        imp.insert(QStringLiteral("applied"), !done.isEmpty());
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
    Answer answer = changeAI(call, true, [&](QJsonObject &file, QJsonObject &imp) -> std::optional<Answer> {
        if (!imp.value(QLatin1String("applied")).toBool() || imp.value(QLatin1String("undone")).toBool())
            return Answer::message(409, QStringLiteral("This import can no longer be undone."));
        removed = int(imp.value(QLatin1String("done")).toArray().size());
        imp.insert(QStringLiteral("undone"), true);
        noteRecent(file, imp);
        return std::nullopt;
    });
    if (answer.status != 200)
        return answer;
    return Answer::json(QJsonObject{{QStringLiteral("removed"), removed}});
}

} // namespace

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
    router.add(get, QStringLiteral("/t/{tour}/import/sample/{file}"), Access::Bearer, sample);
}

} // namespace standin
