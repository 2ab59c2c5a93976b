#include "advance/AdvanceSheetData.h"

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
    AdvanceSheetData s;
    s.date = text(o, "date");
    s.entry = o.optional<AdvanceEntry>(QStringLiteral("entry"));
    s.status = text(o, "status");
    s.statuses = o.required<QList<AdvanceStatus>>(QStringLiteral("statuses"));
    s.values = o.required<QList<AdvanceValue>>(QStringLiteral("values"));
    s.sections = o.required<QList<AdvanceSection>>(QStringLiteral("sections"));
    s.checklist = o.required<QList<AdvanceCheck>>(QStringLiteral("checklist"));
    s.link = maybe(o, "link");
    s.venueHidden = o.optional<QList<QString>>(QStringLiteral("venueHidden"));
    s.venueSubmittedAt = maybe(o, "venueSubmittedAt");
    s.venueName = maybe(o, "venueName");
    s.venueNew = o.required<bool>(QStringLiteral("venueNew"));
    s.appliedAt = maybe(o, "appliedAt");
    s.updatedAt = maybe(o, "updatedAt");
    s.canApply = o.required<bool>(QStringLiteral("canApply"));
    s.plan = o.required<AdvancePlan>(QStringLiteral("plan"));
    return s;
}
