#include "plan/PlanImportRecords.h"

PlanImportField PlanImportField::decode(const Json::Object &o)
{
    PlanImportField f;
    f.key = o.required<QString>(QStringLiteral("key"));
    f.label = o.required<QString>(QStringLiteral("label"));
    return f;
}

PlanImportRow PlanImportRow::decode(const Json::Object &o)
{
    PlanImportRow r;
    r.n = o.required<qint64>(QStringLiteral("n"));
    r.values = planCamelTexts(o, QStringLiteral("values"));
    r.date = o.optional<QString>(QStringLiteral("date"));
    r.ok = o.required<bool>(QStringLiteral("ok"));
    r.outside = o.optional<bool>(QStringLiteral("outside"));
    r.problem = o.optional<QString>(QStringLiteral("problem"));
    r.start = o.optional<QString>(QStringLiteral("start"));
    r.end = o.optional<QString>(QStringLiteral("end"));
    r.name = o.optional<QString>(QStringLiteral("name"));
    return r;
}

PlanImportResult PlanImportResult::decode(const Json::Object &o)
{
    PlanImportResult r;
    r.created = o.optional<qint64>(QStringLiteral("created"));
    r.skipped = o.optional<qint64>(QStringLiteral("skipped"));
    r.cleared = o.optional<qint64>(QStringLiteral("cleared"));
    r.invalid = o.optional<qint64>(QStringLiteral("invalid"));
    r.outside = o.optional<qint64>(QStringLiteral("outside"));
    r.rows = o.optional<qint64>(QStringLiteral("rows"));
    r.undo = o.optional<bool>(QStringLiteral("undo"));
    r.kind = o.optional<QString>(QStringLiteral("kind"));
    return r;
}

PlanImportJob PlanImportJob::decode(const Json::Object &o)
{
    PlanImportJob j;
    j.id = o.required<QString>(QStringLiteral("id"));
    j.kind = o.required<QString>(QStringLiteral("kind"));
    j.filename = o.optional<QString>(QStringLiteral("filename"));
    j.columns = o.required<QList<QString>>(QStringLiteral("columns"));
    j.kinds = o.required<QList<QString>>(QStringLiteral("kinds"));
    j.mapping = o.required<QMap<QString, QString>>(QStringLiteral("mapping"));
    j.applied = o.required<bool>(QStringLiteral("applied"));
    j.undone = o.optional<bool>(QStringLiteral("undone"));
    j.result = o.optional<PlanImportResult>(QStringLiteral("result"));
    j.fields = o.required<QList<PlanImportField>>(QStringLiteral("fields"));
    j.required = o.required<QList<QString>>(QStringLiteral("required"));
    j.isAdmin = o.optional<bool>(QStringLiteral("isAdmin"));
    j.realAdmin = o.optional<bool>(QStringLiteral("realAdmin"));
    j.missing = o.optional<QList<QString>>(QStringLiteral("missing"));
    j.nOk = o.optional<qint64>(QStringLiteral("nOk"));
    j.nOut = o.optional<qint64>(QStringLiteral("nOut"));
    j.nBad = o.optional<qint64>(QStringLiteral("nBad"));
    j.nRows = o.optional<qint64>(QStringLiteral("nRows"));
    j.first = o.optional<QString>(QStringLiteral("first"));
    j.last = o.optional<QString>(QStringLiteral("last"));
    j.rows = o.optional<QList<PlanImportRow>>(QStringLiteral("rows"));
    j.mailed = o.optional<qint64>(QStringLiteral("mailed"));
    return j;
}

PlanImportRecent PlanImportRecent::decode(const Json::Object &o)
{
    PlanImportRecent r;
    r.id = o.required<QString>(QStringLiteral("id"));
    r.kind = o.required<QString>(QStringLiteral("kind"));
    r.filename = o.optional<QString>(QStringLiteral("filename"));
    r.user = o.optional<QString>(QStringLiteral("user"));
    r.at = o.optional<QString>(QStringLiteral("at"));
    r.undone = o.optional<bool>(QStringLiteral("undone"));
    r.created = o.optional<qint64>(QStringLiteral("created"));
    r.canUndo = o.optional<bool>(QStringLiteral("canUndo"));
    return r;
}

PlanImportOverview PlanImportOverview::decode(const Json::Object &o)
{
    PlanImportOverview v;
    v.kinds = o.required<QList<QString>>(QStringLiteral("kinds"));
    v.samples = o.optional<QList<QString>>(QStringLiteral("samples"));
    v.recent = o.required<QList<PlanImportRecent>>(QStringLiteral("recent"));
    v.ai = o.required<PlanAIInfo>(QStringLiteral("ai"));
    return v;
}

PlanRemoved PlanRemoved::decode(const Json::Object &o)
{
    PlanRemoved r;
    r.removed = o.required<qint64>(QStringLiteral("removed"));
    return r;
}
