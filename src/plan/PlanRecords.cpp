#include "plan/PlanRecords.h"

PlanExtraArtist PlanExtraArtist::decode(const Json::Object &o)
{
    PlanExtraArtist a;
    a.id = o.required<QString>(QStringLiteral("id"));
    a.name = o.required<QString>(QStringLiteral("name"));
    a.on = o.optional<bool>(QStringLiteral("on"));
    return a;
}

PlanTour PlanTour::decode(const Json::Object &o)
{
    PlanTour t;
    t.id = o.required<QString>(QStringLiteral("id"));
    t.name = o.required<QString>(QStringLiteral("name"));
    t.artist = o.optional<QString>(QStringLiteral("artist"));
    t.startDate = o.required<QString>(QStringLiteral("startDate"));
    t.endDate = o.required<QString>(QStringLiteral("endDate"));
    t.tz = o.optional<QString>(QStringLiteral("tz"));
    t.archived = o.optional<bool>(QStringLiteral("archived"));
    t.hideOffDays = o.optional<bool>(QStringLiteral("hideOffDays"));
    t.homeCurrency = o.optional<QString>(QStringLiteral("homeCurrency"));
    t.fxEnabled = o.optional<bool>(QStringLiteral("fxEnabled"));
    t.sheetText = o.optional<QString>(QStringLiteral("sheetText"));
    t.orgName = o.optional<QString>(QStringLiteral("orgName"));
    t.canEdit = o.optional<bool>(QStringLiteral("canEdit"));
    t.admin = o.optional<bool>(QStringLiteral("admin"));
    t.pdf = o.optional<bool>(QStringLiteral("pdf"));
    t.importKinds = o.optional<QList<QString>>(QStringLiteral("importKinds"));
    t.aiKinds = o.optional<QList<QString>>(QStringLiteral("aiKinds"));
    t.aiEnabled = o.optional<bool>(QStringLiteral("aiEnabled"));
    t.canFiles = o.optional<bool>(QStringLiteral("canFiles"));
    t.canBunks = o.optional<bool>(QStringLiteral("canBunks"));
    t.artistNames = o.optional<QList<QString>>(QStringLiteral("artistNames"));
    t.extraArtists = o.optional<QList<PlanExtraArtist>>(QStringLiteral("extraArtists"));
    return t;
}

PlanLeg PlanLeg::decode(const Json::Object &o)
{
    PlanLeg l;
    l.from = o.optional<QString>(QStringLiteral("from"));
    l.km = o.optional<QString>(QStringLiteral("km"));
    l.time = o.optional<QString>(QStringLiteral("time"));
    l.isLong = o.optional<bool>(QStringLiteral("long"));
    return l;
}

PlanTodo PlanTodo::decode(const Json::Object &o)
{
    PlanTodo t;
    t.field = o.required<QString>(QStringLiteral("field"));
    t.label = o.required<QString>(QStringLiteral("label"));
    t.state = o.optional<QString>(QStringLiteral("state"));
    t.wip = o.optional<bool>(QStringLiteral("wip"));
    return t;
}

PlanDay PlanDay::decode(const Json::Object &o)
{
    PlanDay d;
    d.date = o.required<QString>(QStringLiteral("date"));
    d.type = o.optional<QString>(QStringLiteral("type"));
    d.color = o.optional<QString>(QStringLiteral("color"));
    d.place = o.optional<QString>(QStringLiteral("place"));
    d.city = o.optional<QString>(QStringLiteral("city"));
    d.venue = o.optional<QString>(QStringLiteral("venue"));
    d.address = o.optional<QString>(QStringLiteral("address"));
    d.status = o.optional<QString>(QStringLiteral("status"));
    d.holdNo = o.optional<JSONValue>(QStringLiteral("holdNo"));
    d.hidden = o.optional<bool>(QStringLiteral("hidden"));
    d.manual = o.optional<bool>(QStringLiteral("manual"));
    d.autoHidden = o.optional<bool>(QStringLiteral("autoHidden"));
    d.kind = o.optional<QString>(QStringLiteral("kind"));
    d.leg = o.optional<PlanLeg>(QStringLiteral("leg"));
    d.todo = o.optional<QList<PlanTodo>>(QStringLiteral("todo"));
    return d;
}

PlanCounts PlanCounts::decode(const Json::Object &o)
{
    PlanCounts c;
    c.days = o.optional<qint64>(QStringLiteral("days"));
    c.shows = o.optional<qint64>(QStringLiteral("shows"));
    c.hidden = o.optional<qint64>(QStringLiteral("hidden"));
    c.manual = o.optional<qint64>(QStringLiteral("manual"));
    return c;
}

PlanOverview PlanOverview::decode(const Json::Object &o)
{
    PlanOverview p;
    p.tour = o.required<PlanTour>(QStringLiteral("tour"));
    p.dayTypes = o.required<QList<QString>>(QStringLiteral("dayTypes"));
    p.days = o.required<QList<PlanDay>>(QStringLiteral("days"));
    p.showOk = o.optional<bool>(QStringLiteral("showOk"));
    p.counts = o.optional<PlanCounts>(QStringLiteral("counts"));
    return p;
}
