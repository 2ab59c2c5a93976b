/*
 * Serves a tour's files: the list, uploads, edits, new versions, removal and the bytes themselves.
 * Each handler opens the tour's record through filesRecord, which yields either the record or a
 * filled refusal to send back. Changes are made on copies of the JSON values, so they count only
 * once written back into the record and followed by store(). Edit, newVersion and remove leave
 * that sequence to changeFile and supply only the step in between, while upload runs it itself
 * because it adds several files at once. The listing holds what clients see of a file and
 * "content" holds its bytes, tied together by the file id.
 */
#include "standin/routes/Routes.h"

#include "standin/routes/TourFile.h"

#include <QtCore/QJsonArray>
#include <QtCore/QRegularExpression>

using namespace Qt::StringLiterals;

// The files family. A tour's files live in "files/*.json": {"tour", "listing", "content"?},
// where "listing" answers GET …/files and "content" maps a file id to its text content. An
// upload (multipart: the fields note, kind, doc_status, day, restricted, audience, then one
// "file" part per file) adds one file per part; a part over the listing's max_mb is refused
// with 413 before anything is added. Every file's "url" is …/files/<id>/content, which answers
// the bytes that were uploaded (or the fixture's text).
namespace standin {

namespace {

using Part = FormPart;

// Both senders of bytes, upload and newVersion, read the body through here. Further on, a part
// with an empty filename counts as a plain form field and one with a filename as a file.
QList<Part> multipart(const Request &request)
{
    return formParts(request);
}

// The tour's files record, made empty on first use; nothing with `refusal` set for a caller who
// is no member.
std::optional<TourFile> filesRecord(Call &call, Answer &refusal)
{
    // A fresh listing has no max_mb, so tooLarge sets no limit, and its empty kinds and statuses
    // give no labels.
    const QJsonObject listing{{QStringLiteral("files"), QJsonArray()},
                              {QStringLiteral("can_edit"), true},
                              {QStringLiteral("kinds"), QJsonArray()},
                              {QStringLiteral("statuses"), QJsonArray()}};
    return TourFile::openOrMake(call, QLatin1String("files/"), refusal, {{QStringLiteral("listing"), listing}});
}

// Both ids are percent-encoded so that each stays one path segment: an id "a/b" becomes "a%2Fb"
// instead of adding a level. The shape must match the content route registered in addFilesRoutes.
QString contentPath(const Tour &tour, const QString &id)
{
    return QStringLiteral("/api/v1/tours/") + QString::fromLatin1(QUrl::toPercentEncoding(tour.id())) + QStringLiteral("/files/")
           + QString::fromLatin1(QUrl::toPercentEncoding(id)) + QStringLiteral("/content");
}

// The label of `key` in the listing's list `list` ("kinds", "statuses"); empty when it lists
// none, and for the keys that stand for no type or status.
QString labelOf(const QJsonObject &listing, const char *list, const QString &key)
{
    // These two keys are also what upload fills in when no type or status was sent, so such a file
    // carries no label even if the listing names one for them.
    if (key.isEmpty() || key == QLatin1String("other") || key == QLatin1String("none"))
        return {};
    for (const QJsonValue &v : listing.value(QLatin1String(list)).toArray()) {
        if (v.toObject().value(QLatin1String("key")).toString() == key)
            return v.toObject().value(QLatin1String("label")).toString();
    }
    return {};
}

// A file as the service lists it after a change: its type's and status's labels from the
// listing, its audience named from the tour's groups and tags, and the time of the change.
void describe(QJsonObject &doc, const QJsonObject &listing, const State &state, const QString &tourId)
{
    // The labels and the audience are derived from kind, doc_status and audience_keys, so callers
    // set those three first.
    const QString kind = labelOf(listing, "kinds", doc.value(QLatin1String("kind")).toString());
    const QString status = labelOf(listing, "statuses", doc.value(QLatin1String("doc_status")).toString());
    // Removing the key matters on an edit: a file changed from a labelled type to "other" would
    // otherwise keep the old label.
    if (kind.isEmpty())
        doc.remove(QStringLiteral("kind_label"));
    else
        doc.insert(QStringLiteral("kind_label"), kind);
    if (status.isEmpty())
        doc.remove(QStringLiteral("status_label"));
    else
        doc.insert(QStringLiteral("status_label"), status);
    doc.insert(QStringLiteral("audience"), audienceRecords(state, tourId, doc.value(QLatin1String("audience_keys")).toArray()));
    doc.insert(QStringLiteral("updated"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
}

Answer listing(Call &call)
{
    // Only the listing part is answered; the stored bytes under "content" stay out of it.
    Answer refusal;
    const auto f = filesRecord(call, refusal);
    return f ? Answer::json(f->object({u"listing"_s})) : refusal;
}

// Runs `change` on the listing's file of the call's {file}; 404 when there is none.
Answer changeFile(Call &call, const std::function<std::optional<Answer>(QJsonArray &files, qsizetype index, QJsonObject &record)> &change)
{
    // The callback gets a copy of the file list but the record itself. Returning an answer skips
    // the write-back and the store, so it must refuse before it touches the record; returning
    // nothing commits.
    Answer refusal;
    auto f = filesRecord(call, refusal);
    if (!f)
        return refusal;
    QJsonArray files = f->list({u"listing"_s, u"files"_s});
    const qsizetype i = indexById(files, call.param(QStringLiteral("file")));
    if (i < 0)
        return Answer::notFound();
    if (auto answer = change(files, i, f->data()))
        return *answer;
    // This overwrites the record's file list with the callback's copy, so a callback changes files
    // through that array and not through the record.
    f->put({u"listing"_s, u"files"_s}, files);
    f->store();
    return Answer::json(f->object({u"listing"_s}));
}

std::optional<Answer> tooLarge(const QJsonObject &listing, const QList<Part> &parts)
{
    const QJsonValue maxMb = listing.value(QLatin1String("max_mb"));
    // Without a numeric limit every size passes.
    if (!maxMb.isDouble())
        return std::nullopt;
    for (const Part &part : parts) {
        // The limit counts 1024 * 1024 bytes to the megabyte and is itself still allowed: with
        // max_mb 2.5, a part of 2621440 bytes passes and one of 2621441 is refused.
        if (!part.filename.isEmpty() && part.body.size() > qint64(maxMb.toDouble() * 1024 * 1024))
            return Answer::message(413, QStringLiteral("The file is larger than the tour allows."));
    }
    return std::nullopt;
}

Answer upload(Call &call)
{
    Answer refusal;
    auto f = filesRecord(call, refusal);
    if (!f)
        return refusal;
    const Tour *tour = &f->tour();
    const QList<Part> parts = multipart(call.request);
    if (parts.isEmpty())
        return Answer::message(400, QStringLiteral("Send the files as multipart/form-data."));
    QJsonObject &record = f->data();
    QJsonObject list = record.value(QLatin1String("listing")).toObject();
    // Checked before the first change, so one part that is too large refuses the whole upload.
    if (auto refused = tooLarge(list, parts))
        return *refused;
    // The fields are gathered in a pass of their own, so they apply to every file wherever they
    // stand in the form. A repeated field keeps its last value, while each "audience" part adds
    // one more key.
    QMap<QString, QString> fields;
    QJsonArray audience;
    for (const Part &part : parts) {
        if (!part.filename.isEmpty())
            continue;
        if (part.name == QLatin1String("audience"))
            audience.append(QString::fromUtf8(part.body));
        else
            fields.insert(part.name, QString::fromUtf8(part.body));
    }
    QJsonArray files = list.value(QLatin1String("files")).toArray();
    QJsonObject content = record.value(QLatin1String("content")).toObject();
    int added = 0;
    for (const Part &part : parts) {
        if (part.filename.isEmpty() || part.name != QLatin1String("file"))
            continue;
        const QString id = f->newId(QStringLiteral("f-"));
        // The version starts at 1 and newVersion counts up from there. Form values are text, so
        // only "1" makes the file restricted.
        QJsonObject doc{{QStringLiteral("id"), id},
                        {QStringLiteral("name"), part.filename},
                        {QStringLiteral("mime"), part.contentType},
                        {QStringLiteral("size"), part.body.size()},
                        {QStringLiteral("version"), 1},
                        {QStringLiteral("note"), fields.value(QStringLiteral("note"))},
                        {QStringLiteral("kind"), fields.value(QStringLiteral("kind"), QStringLiteral("other"))},
                        {QStringLiteral("doc_status"), fields.value(QStringLiteral("doc_status"), QStringLiteral("none"))},
                        {QStringLiteral("restricted"), fields.value(QStringLiteral("restricted")) == QLatin1String("1")},
                        {QStringLiteral("audience_keys"), audience},
                        {QStringLiteral("updated"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
                        {QStringLiteral("url"), contentPath(*tour, id)}};
        if (fields.contains(QStringLiteral("day")))
            doc.insert(QStringLiteral("day"), fields.value(QStringLiteral("day")));
        // Runs once the keys it reads are in place, and before the file is copied into the list.
        describe(doc, list, call.state, tour->id());
        files.append(doc);
        // JSON strings hold text, not raw bytes, so the body is kept as Base64 ("abc" becomes
        // "YWJj") and decoded again in content.
        content.insert(id, QString::fromLatin1(part.body.toBase64()));
        ++added;
    }
    // The list and the content are copies, so both go back into the record before the single store
    // that covers all parts.
    list.insert(QStringLiteral("files"), files);
    record.insert(QStringLiteral("listing"), list);
    record.insert(QStringLiteral("content"), content);
    f->store();
    return Answer::json(QJsonObject{{QStringLiteral("added"), added}}, 201);
}

Answer newVersion(Call &call)
{
    const QList<Part> parts = multipart(call.request);
    // The first part with a filename is taken, whatever its field name. The iterator points into
    // parts, which outlives the callback because changeFile runs it before returning.
    const auto file = std::find_if(parts.cbegin(), parts.cend(), [](const Part &p) { return !p.filename.isEmpty(); });
    if (file == parts.cend())
        return Answer::message(400, QStringLiteral("Send the new version as a \"file\" part."));
    return changeFile(call, [&](QJsonArray &files, qsizetype index, QJsonObject &record) -> std::optional<Answer> {
        // The limit lies in the listing, which is at hand only once the record is open. Refusing
        // here leaves the record as it was.
        if (auto refused = tooLarge(record.value(QLatin1String("listing")).toObject(), parts))
            return refused;
        QJsonObject doc = files.at(index).toObject();
        // A file listed without a version counts as version 1, so its first replacement becomes 2.
        doc.insert(QStringLiteral("version"), doc.value(QLatin1String("version")).toInt(1) + 1);
        doc.insert(QStringLiteral("size"), file->body.size());
        doc.insert(QStringLiteral("mime"), file->contentType);
        files.replace(index, doc);
        QJsonObject content = record.value(QLatin1String("content")).toObject();
        // The bytes are replaced under the same id, so the file's url stays valid and now answers
        // the new version.
        content.insert(doc.value(QLatin1String("id")).toString(), QString::fromLatin1(file->body.toBase64()));
        record.insert(QStringLiteral("content"), content);
        return std::nullopt;
    });
}

Answer edit(Call &call)
{
    const QJsonObject body = call.request.json();
    // A missing name, one that is no string and one of blanks alone are all refused, before the
    // tour is even looked up.
    if (body.value(QLatin1String("name")).toString().trimmed().isEmpty())
        return Answer::message(422, QStringLiteral("A file needs a name."));
    return changeFile(call, [&](QJsonArray &files, qsizetype index, QJsonObject &record) -> std::optional<Answer> {
        QJsonObject doc = files.at(index).toObject();
        doc.insert(QStringLiteral("name"), body.value(QLatin1String("name")));
        // The body replaces the whole set of editable values: inserting a missing JSON value
        // removes the key, so a note, kind or status left out is dropped rather than kept.
        doc.insert(QStringLiteral("note"), body.value(QLatin1String("note")));
        const QString day = body.value(QLatin1String("day")).toString();
        if (day.isEmpty())
            doc.remove(QStringLiteral("day"));
        else
            doc.insert(QStringLiteral("day"), day);
        doc.insert(QStringLiteral("kind"), body.value(QLatin1String("kind")));
        doc.insert(QStringLiteral("doc_status"), body.value(QLatin1String("doc_status")));
        doc.insert(QStringLiteral("audience_keys"), body.value(QLatin1String("audience")));
        // Here the flag is a JSON boolean, unlike the "1" of the upload form; anything else counts
        // as false.
        doc.insert(QStringLiteral("restricted"), body.value(QLatin1String("restricted")).toBool());
        // Called last, so that labels and audience follow the values just set.
        describe(doc, record.value(QLatin1String("listing")).toObject(), call.state, record.value(QLatin1String("tour")).toString());
        files.replace(index, doc);
        return std::nullopt;
    });
}

Answer remove(Call &call)
{
    return changeFile(call, [](QJsonArray &files, qsizetype index, QJsonObject &) -> std::optional<Answer> {
        // Only the listing entry goes, which is enough for content to answer 404 for the id.
        files.removeAt(index);
        return std::nullopt;
    });
}

Answer content(Call &call)
{
    Answer refusal;
    const auto f = filesRecord(call, refusal);
    if (!f)
        return refusal;
    const QJsonObject &record = f->data();
    const QString id = call.param(QStringLiteral("file"));
    // The listing decides whether a file exists; bytes stored under an id it does not name are not
    // answered.
    for (const QJsonValue &value : record.value(QLatin1String("listing")).toObject().value(QLatin1String("files")).toArray()) {
        const QJsonObject doc = value.toObject();
        if (doc.value(QLatin1String("id")).toString() != id)
            continue;
        const QJsonValue stored = record.value(QLatin1String("content")).toObject().value(id);
        Answer answer;
        // A listed file without stored bytes still gets a body: a PDF header line and a comment
        // line ending in its name.
        answer.body = stored.isString() ? QByteArray::fromBase64(stored.toString().toLatin1())
                                        : QByteArray("%PDF-1.4\n% stand-in document ") + doc.value(QLatin1String("name")).toString().toUtf8();
        answer.contentType = doc.value(QLatin1String("mime")).toString(QStringLiteral("application/octet-stream")).toUtf8();
        return answer;
    }
    return Answer::notFound();
}

} // namespace

void addFilesRoutes(Router &router)
{
    // The {file} placeholder is the name changeFile and content ask call.param for. Membership of
    // the tour is checked in the handlers, through filesRecord.
    const QString base = QStringLiteral("/api/v1/tours/{tour}/files");
    router.add(QStringLiteral("GET"), base, Access::Bearer, listing);
    router.add(QStringLiteral("POST"), base, Access::Bearer, upload);
    router.add(QStringLiteral("PUT"), base + QStringLiteral("/{file}"), Access::Bearer, edit);
    router.add(QStringLiteral("DELETE"), base + QStringLiteral("/{file}"), Access::Bearer, remove);
    router.add(QStringLiteral("POST"), base + QStringLiteral("/{file}/version"), Access::Bearer, newVersion);
    router.add(QStringLiteral("GET"), base + QStringLiteral("/{file}/content"), Access::Bearer, content);
}

} // namespace standin
