#include "plan/PlanTourRecords.h"

PlanSettings PlanSettings::decode(const Json::Object &o)
{
    PlanSettings s;
    s.homeCurrency = o.optional<QString>(QStringLiteral("homeCurrency"));
    s.fxEnabled = o.optional<bool>(QStringLiteral("fxEnabled"));
    s.sheetText = o.optional<QString>(QStringLiteral("sheetText"));
    s.sheetBand = o.optional<QString>(QStringLiteral("sheetBand"));
    s.tz = o.optional<QString>(QStringLiteral("tz"));
    s.hideOffDays = o.optional<bool>(QStringLiteral("hideOffDays"));
    s.currencies = o.optional<QList<QString>>(QStringLiteral("currencies"));
    s.admin = o.optional<bool>(QStringLiteral("admin"));
    return s;
}

PlanArchivedTour PlanArchivedTour::decode(const Json::Object &o)
{
    PlanArchivedTour t;
    t.id = o.required<QString>(QStringLiteral("id"));
    t.name = o.required<QString>(QStringLiteral("name"));
    t.artist = o.optional<QString>(QStringLiteral("artist"));
    t.startDate = o.required<QString>(QStringLiteral("startDate"));
    t.endDate = o.required<QString>(QStringLiteral("endDate"));
    return t;
}

PlanArchivedResponse PlanArchivedResponse::decode(const Json::Object &o)
{
    return PlanArchivedResponse{o.required<QList<PlanArchivedTour>>(QStringLiteral("tours"))};
}

PlanPerson PlanPerson::decode(const Json::Object &o)
{
    PlanPerson p;
    p.id = o.required<QString>(QStringLiteral("id"));
    p.key = o.optional<QString>(QStringLiteral("key"));
    p.name = o.required<QString>(QStringLiteral("name"));
    p.group = o.optional<QString>(QStringLiteral("group"));
    p.admin = o.optional<bool>(QStringLiteral("admin"));
    return p;
}

PlanTourbookOptions PlanTourbookOptions::decode(const Json::Object &o)
{
    PlanTourbookOptions t;
    t.parts = o.required<QList<PlanKeyLabel>>(QStringLiteral("parts"));
    t.sheets = o.required<QList<PlanKeyLabel>>(QStringLiteral("sheets"));
    t.groups = o.required<QList<PlanPerson>>(QStringLiteral("groups"));
    t.members = o.required<QList<PlanPerson>>(QStringLiteral("members"));
    return t;
}
