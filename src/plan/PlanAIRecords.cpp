/*
 * Decodes the records of the assisted import from JSON. The suggestion has a decoder written out
 * by hand, because its two text maps need their keys converted by planCamelTexts; the other
 * records are covered by the macro.
 */
#include "plan/PlanAIRecords.h"

#include "core/JsonFields.h"

std::optional<QMap<QString, QString>> planCamelTexts(const Json::Object &o, const QString &field)
{
    const std::optional<QMap<QString, QString>> sent = o.optional<QMap<QString, QString>>(field);
    // A map that was not sent stays absent, while one sent empty comes back as an empty map.
    if (!sent)
        return std::nullopt;
    QMap<QString, QString> out;
    for (auto it = sent->constBegin(); it != sent->constEnd(); ++it)
        out.insert(Json::camelFromSnake(it.key()), it.value());
    return out;
}

RB_JSON_DECODE(PlanAIRecent, id, summary, filename, at, applied, undone, n, user)

RB_JSON_DECODE(PlanAIInfo, enabled, kinds, used, limit, provider, recent)

PlanAIProposal PlanAIProposal::decode(const Json::Object &o)
{
    PlanAIProposal p;
    RB_JSON_READ(o, p, id, kind);
    p.values = planCamelTexts(o, QStringLiteral("values"));
    RB_JSON_READ(o, p, problem, info);
    p.current = planCamelTexts(o, QStringLiteral("current"));
    RB_JSON_READ(o, p, confidence, quote);
    return p;
}

RB_JSON_DECODE(PlanAIImport, id, summary, filename, source, applied, undone, fields, textarea, proposals, done,
               errors)
