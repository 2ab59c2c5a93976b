#include "plan/PlanBusRecords.h"

using namespace Qt::StringLiterals;

PlanVehicleCustom PlanVehicleCustom::decode(const Json::Object &o)
{
    PlanVehicleCustom c;
    c.bunks = o.optional<int>(u"bunks"_s);
    c.decks = o.optional<int>(u"decks"_s);
    c.tiers = o.optional<int>(u"tiers"_s);
    c.lower = o.optional<int>(u"lower"_s);
    return c;
}

PlanBunkTier PlanBunkTier::decode(const Json::Object &o)
{
    PlanBunkTier t;
    t.slot = o.required<QString>(u"slot"_s);
    t.tier = o.required<QString>(u"tier"_s);
    t.name = o.optional<QString>(u"name"_s);
    t.me = o.optional<bool>(u"me"_s);
    return t;
}

PlanBusSuite PlanBusSuite::decode(const Json::Object &o)
{
    PlanBusSuite s;
    s.slot = o.required<QString>(u"slot"_s);
    s.name = o.optional<QString>(u"name"_s);
    s.me = o.optional<bool>(u"me"_s);
    return s;
}

PlanBusSide PlanBusSide::decode(const Json::Object &o)
{
    PlanBusSide s;
    s.type = o.required<QString>(u"type"_s);
    s.item = o.optional<QString>(u"item"_s);
    s.row = o.optional<int>(u"row"_s);
    s.side = o.optional<QString>(u"side"_s);
    s.tiers = o.optional<QList<PlanBunkTier>>(u"tiers"_s);
    return s;
}

PlanBusBlock PlanBusBlock::decode(const Json::Object &o)
{
    PlanBusBlock b;
    b.a0 = o.required<double>(u"a0"_s);
    b.a1 = o.required<double>(u"a1"_s);
    b.kind = o.required<QString>(u"kind"_s);
    b.label = o.optional<QString>(u"label"_s);
    b.door = o.optional<bool>(u"door"_s);
    b.table = o.optional<bool>(u"table"_s);
    b.suite = o.optional<PlanBusSuite>(u"suite"_s);
    b.left = o.optional<PlanBusSide>(u"left"_s);
    b.right = o.optional<PlanBusSide>(u"right"_s);
    return b;
}

PlanBusDeck PlanBusDeck::decode(const Json::Object &o)
{
    PlanBusDeck d;
    d.length = o.required<double>(u"length"_s);
    d.width = o.required<double>(u"width"_s);
    d.side = o.required<double>(u"side"_s);
    d.blocks = o.required<QList<PlanBusBlock>>(u"blocks"_s);
    return d;
}

PlanBunkSlot PlanBunkSlot::decode(const Json::Object &o)
{
    PlanBunkSlot s;
    s.slot = o.required<QString>(u"slot"_s);
    s.deck = o.required<int>(u"deck"_s);
    s.side = o.required<QString>(u"side"_s);
    s.row = o.required<int>(u"row"_s);
    s.tier = o.required<QString>(u"tier"_s);
    s.memberId = o.optional<QString>(u"memberId"_s);
    s.guestName = o.optional<QString>(u"guestName"_s);
    s.name = o.optional<QString>(u"name"_s);
    return s;
}

PlanVehicle PlanVehicle::decode(const Json::Object &o)
{
    PlanVehicle v;
    v.id = o.required<QString>(u"id"_s);
    v.name = o.required<QString>(u"name"_s);
    v.notes = o.optional<QString>(u"notes"_s);
    v.startDate = o.optional<QString>(u"startDate"_s);
    v.endDate = o.optional<QString>(u"endDate"_s);
    v.company = o.optional<QString>(u"company"_s);
    v.preset = o.optional<QString>(u"preset"_s);
    v.presetName = o.optional<QString>(u"presetName"_s);
    v.presetCompany = o.optional<bool>(u"presetCompany"_s);
    v.decks = o.required<int>(u"decks"_s);
    v.taken = o.required<int>(u"taken"_s);
    v.total = o.required<int>(u"total"_s);
    v.drawing = o.required<QList<PlanBusDeck>>(u"drawing"_s);
    v.slotList = o.required<QList<PlanBunkSlot>>(u"slots"_s);
    v.custom = o.optional<PlanVehicleCustom>(u"custom"_s);
    return v;
}

PlanBunkPerson PlanBunkPerson::decode(const Json::Object &o)
{
    PlanBunkPerson p;
    p.id = o.required<QString>(u"id"_s);
    p.name = o.required<QString>(u"name"_s);
    p.role = o.optional<QString>(u"role"_s);
    p.group = o.optional<QString>(u"group"_s);
    p.color = o.optional<QString>(u"color"_s);
    p.wish = o.optional<QString>(u"wish"_s);
    return p;
}

PlanGroup PlanGroup::decode(const Json::Object &o)
{
    return PlanGroup{o.required<QString>(u"id"_s), o.required<QString>(u"name"_s)};
}

PlanMyBunk PlanMyBunk::decode(const Json::Object &o)
{
    PlanMyBunk m;
    m.vehicle = o.required<QString>(u"vehicle"_s);
    m.slot = o.required<QString>(u"slot"_s);
    m.decks = o.optional<int>(u"decks"_s);
    return m;
}

PlanBusPreset PlanBusPreset::decode(const Json::Object &o)
{
    PlanBusPreset p;
    p.key = o.required<QString>(u"key"_s);
    p.company = o.required<QString>(u"company"_s);
    p.name = o.required<QString>(u"name"_s);
    p.base = o.optional<QString>(u"base"_s);
    p.bunks = o.optional<int>(u"bunks"_s);
    p.decks = o.optional<int>(u"decks"_s);
    return p;
}

PlanBunks PlanBunks::decode(const Json::Object &o)
{
    PlanBunks b;
    b.canEdit = o.required<bool>(u"canEdit"_s);
    b.maxBunks = o.optional<int>(u"maxBunks"_s);
    b.vehicles = o.required<QList<PlanVehicle>>(u"vehicles"_s);
    b.people = o.required<QList<PlanBunkPerson>>(u"people"_s);
    b.groups = o.required<QList<PlanGroup>>(u"groups"_s);
    b.mine = o.required<QList<PlanMyBunk>>(u"mine"_s);
    b.presets = o.required<QList<PlanBusPreset>>(u"presets"_s);
    b.placed = o.optional<int>(u"placed"_s);
    b.left = o.optional<int>(u"left"_s);
    b.cleared = o.optional<int>(u"cleared"_s);
    b.created = o.optional<QString>(u"created"_s);
    return b;
}
