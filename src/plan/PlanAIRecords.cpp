#include "plan/PlanAIRecords.h"

std::optional<QMap<QString, QString>> planCamelTexts(const Json::Object &o, const QString &field)
{
    const std::optional<QMap<QString, QString>> sent = o.optional<QMap<QString, QString>>(field);
    if (!sent)
        return std::nullopt;
    QMap<QString, QString> out;
    for (auto it = sent->constBegin(); it != sent->constEnd(); ++it)
        out.insert(Json::camelFromSnake(it.key()), it.value());
    return out;
}

PlanAIRecent PlanAIRecent::decode(const Json::Object &o)
{
    PlanAIRecent r;
    r.id = o.required<QString>(QStringLiteral("id"));
    r.summary = o.optional<QString>(QStringLiteral("summary"));
    r.filename = o.optional<QString>(QStringLiteral("filename"));
    r.at = o.optional<QString>(QStringLiteral("at"));
    r.applied = o.optional<bool>(QStringLiteral("applied"));
    r.undone = o.optional<bool>(QStringLiteral("undone"));
    r.n = o.optional<qint64>(QStringLiteral("n"));
    r.user = o.optional<QString>(QStringLiteral("user"));
    return r;
}

PlanAIInfo PlanAIInfo::decode(const Json::Object &o)
{
    PlanAIInfo i;
    i.enabled = o.required<bool>(QStringLiteral("enabled"));
    i.kinds = o.required<QList<QString>>(QStringLiteral("kinds"));
    i.used = o.optional<qint64>(QStringLiteral("used"));
    i.limit = o.optional<qint64>(QStringLiteral("limit"));
    i.provider = o.optional<QString>(QStringLiteral("provider"));
    i.recent = o.optional<QList<PlanAIRecent>>(QStringLiteral("recent"));
    return i;
}

PlanAIProposal PlanAIProposal::decode(const Json::Object &o)
{
    PlanAIProposal p;
    p.id = o.required<QString>(QStringLiteral("id"));
    p.kind = o.required<QString>(QStringLiteral("kind"));
    p.values = planCamelTexts(o, QStringLiteral("values"));
    p.problem = o.optional<QString>(QStringLiteral("problem"));
    p.info = o.optional<QString>(QStringLiteral("info"));
    p.current = planCamelTexts(o, QStringLiteral("current"));
    p.confidence = o.optional<QString>(QStringLiteral("confidence"));
    p.quote = o.optional<QString>(QStringLiteral("quote"));
    return p;
}

PlanAIImport PlanAIImport::decode(const Json::Object &o)
{
    PlanAIImport i;
    i.id = o.required<QString>(QStringLiteral("id"));
    i.summary = o.optional<QString>(QStringLiteral("summary"));
    i.filename = o.optional<QString>(QStringLiteral("filename"));
    i.source = o.optional<QString>(QStringLiteral("source"));
    i.applied = o.required<bool>(QStringLiteral("applied"));
    i.undone = o.required<bool>(QStringLiteral("undone"));
    i.fields = o.required<QMap<QString, QList<QString>>>(QStringLiteral("fields"));
    i.textarea = o.optional<QList<QString>>(QStringLiteral("textarea"));
    i.proposals = o.required<QList<PlanAIProposal>>(QStringLiteral("proposals"));
    i.done = o.required<QList<QString>>(QStringLiteral("done"));
    i.errors = o.optional<QMap<QString, QString>>(QStringLiteral("errors"));
    return i;
}
