/*
 * Turns the service's JSON into the import records. Most list their fields in a macro, so a new
 * member must be added there as well to be read.
 */
#include "plan/PlanImportRecords.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(PlanImportField, key, label)

PlanImportRow PlanImportRow::decode(const Json::Object &o)
{
    // The values go through planCamelTexts rather than the macro, which reads the fields before
    // and after them.
    PlanImportRow r;
    RB_JSON_READ(o, r, n);
    r.values = planCamelTexts(o, QStringLiteral("values"));
    RB_JSON_READ(o, r, date, ok, outside, problem, start, end, name);
    return r;
}

RB_JSON_DECODE(PlanImportResult, created, skipped, cleared, invalid, outside, rows, undo, kind)

RB_JSON_DECODE(PlanImportJob, id, kind, filename, columns, kinds, mapping, applied, undone, result, fields, required,
               isAdmin, realAdmin, missing, nOk, nOut, nBad, nRows, first, last, rows, mailed)

RB_JSON_DECODE(PlanImportRecent, id, kind, filename, user, at, undone, created, canUndo)

RB_JSON_DECODE(PlanImportOverview, kinds, samples, recent, ai)

RB_JSON_DECODE(PlanRemoved, removed)
