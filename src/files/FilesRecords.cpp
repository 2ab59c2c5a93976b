#include "files/FilesRecords.h"

FilesAudience FilesAudience::decode(const Json::Object &o)
{
    return FilesAudience{o.optional<QString>(QStringLiteral("name")), o.required<QString>(QStringLiteral("key"))};
}

FilesDoc FilesDoc::decode(const Json::Object &o)
{
    FilesDoc d;
    d.id = o.required<QString>(QStringLiteral("id"));
    d.name = o.required<QString>(QStringLiteral("name"));
    d.mime = o.optional<QString>(QStringLiteral("mime"));
    d.size = o.optional<JSONValue>(QStringLiteral("size"));
    d.version = o.optional<JSONValue>(QStringLiteral("version"));
    d.note = o.optional<QString>(QStringLiteral("note"));
    d.day = o.optional<QString>(QStringLiteral("day"));
    d.restricted = o.optional<bool>(QStringLiteral("restricted"));
    d.updated = o.optional<QString>(QStringLiteral("updated"));
    d.audience = o.optional<QList<FilesAudience>>(QStringLiteral("audience"));
    d.url = o.required<QString>(QStringLiteral("url"));
    d.kind = o.optional<QString>(QStringLiteral("kind"));
    d.docStatus = o.optional<QString>(QStringLiteral("docStatus"));
    d.kindLabel = o.optional<QString>(QStringLiteral("kindLabel"));
    d.statusLabel = o.optional<QString>(QStringLiteral("statusLabel"));
    if (auto keys = o.optional<QList<QString>>(QStringLiteral("audienceKeys")))
        d.audienceKeys = QStringList(*keys);
    d.download = o.optional<QString>(QStringLiteral("download"));
    d.canEdit = o.optional<bool>(QStringLiteral("canEdit"));
    return d;
}

qint64 FilesDoc::versionNumber() const
{
    const std::optional<QString> text = version ? version->text() : std::nullopt;
    if (!text || text->isEmpty())
        return 1;
    bool ok = false;
    const qint64 number = text->toLongLong(&ok);
    return ok ? number : 1;
}

FilesListing FilesListing::decode(const Json::Object &o)
{
    FilesListing l;
    l.files = o.required<QList<FilesDoc>>(QStringLiteral("files"));
    l.canEdit = o.required<bool>(QStringLiteral("canEdit"));
    l.kinds = o.required<QList<PlanKeyLabel>>(QStringLiteral("kinds"));
    l.statuses = o.required<QList<PlanKeyLabel>>(QStringLiteral("statuses"));
    l.maxMb = o.optional<qint64>(QStringLiteral("maxMb"));
    return l;
}
