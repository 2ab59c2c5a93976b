/*
 * Turns the service's JSON answer for one show into an AdvanceSheetData tree. The sheet's decode
 * starts the work, and its nested lists and plan are built from the smaller types decoded here.
 * Text members go through two helpers that separate fields the answer must carry from those it may
 * leave out.
 */
#include "advance/AdvanceSheetData.h"

#include "core/JsonFields.h"

namespace {

QString text(const Json::Object &o, const char *field)
{
    return o.required<QString>(QString::fromLatin1(field));
}

std::optional<QString> maybe(const Json::Object &o, const char *field)
{
    return o.optional<QString>(QString::fromLatin1(field));
}

} // namespace

AdvanceEntry AdvanceEntry::decode(const Json::Object &o)
{
    // The braces fill members by position, so the order must match the struct's declaration;
    // swapped texts would still compile.
    return AdvanceEntry{maybe(o, "type"), maybe(o, "place"), maybe(o, "city")};
}

AdvanceField AdvanceField::decode(const Json::Object &o)
{
    return AdvanceField{text(o, "key"), text(o, "label"), text(o, "kind")};
}

AdvanceSection AdvanceSection::decode(const Json::Object &o)
{
    return AdvanceSection{text(o, "key"), text(o, "title"), o.required<QList<AdvanceField>>(QStringLiteral("fields"))};
}

AdvanceValue AdvanceValue::decode(const Json::Object &o)
{
    return AdvanceValue{text(o, "key"), maybe(o, "value"), maybe(o, "hint")};
}

AdvanceCheck AdvanceCheck::decode(const Json::Object &o)
{
    return AdvanceCheck{text(o, "label"), o.required<bool>(QStringLiteral("done"))};
}

AdvancePlanEvent AdvancePlanEvent::decode(const Json::Object &o)
{
    // The action is kept as plain text, so a value other than create or update is carried through
    // to the readers of the plan.
    return AdvancePlanEvent{text(o, "key"), text(o, "name"), maybe(o, "time"), maybe(o, "end"), text(o, "action"),
                            maybe(o, "was")};
}

AdvancePlanContact AdvancePlanContact::decode(const Json::Object &o)
{
    return AdvancePlanContact{text(o, "kind"), maybe(o, "name")};
}

AdvancePlan AdvancePlan::decode(const Json::Object &o)
{
    return AdvancePlan{o.required<QList<AdvancePlanEvent>>(QStringLiteral("events")),
                       o.required<QList<AdvancePlanContact>>(QStringLiteral("contacts")),
                       o.required<QList<QString>>(QStringLiteral("noteFields")), maybe(o, "showBegin")};
}

AdvanceSheetData AdvanceSheetData::decode(const Json::Object &o)
{
    // Filled member by member rather than by position, because the sheet has many neighbouring
    // members of the same type. A new member needs its own read here, or it silently keeps its
    // default.
    AdvanceSheetData s;
    s.date = text(o, "date");
    RB_JSON_READ(o, s, entry);
    s.status = text(o, "status");
    RB_JSON_READ(o, s, statuses, values, sections, checklist);
    s.link = maybe(o, "link");
    RB_JSON_READ(o, s, venueHidden);
    s.venueSubmittedAt = maybe(o, "venueSubmittedAt");
    s.venueName = maybe(o, "venueName");
    RB_JSON_READ(o, s, venueNew);
    s.appliedAt = maybe(o, "appliedAt");
    s.updatedAt = maybe(o, "updatedAt");
    RB_JSON_READ(o, s, canApply, plan);
    return s;
}
