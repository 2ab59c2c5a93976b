/*
 * Fills the file records from JSON by field name and turns a version given as a number or a text
 * into a whole number.
 */
#include "files/FilesRecords.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(FilesAudience, name, key)

FilesDoc FilesDoc::decode(const Json::Object &o)
{
    FilesDoc d;
    RB_JSON_READ(o, d, id, name, mime, size, version, note, day, restricted, updated, audience, url, kind, docStatus,
                 kindLabel, statusLabel);
    if (auto keys = o.optional<QList<QString>>(QStringLiteral("audienceKeys")))
        d.audienceKeys = QStringList(*keys);
    RB_JSON_READ(o, d, download, canEdit);
    return d;
}

// A text of "3" gives 3; "v3", an empty text or a number beyond 64 bits gives 1.
qint64 FilesDoc::versionNumber() const
{
    const std::optional<QString> text = version ? version->text() : std::nullopt;
    if (!text || text->isEmpty())
        return 1;
    bool ok = false;
    const qint64 number = text->toLongLong(&ok);
    return ok ? number : 1;
}

RB_JSON_DECODE(FilesListing, files, canEdit, kinds, statuses, maxMb)
