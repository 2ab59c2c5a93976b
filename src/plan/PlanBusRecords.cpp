/*
 * Lists, record by record, the fields that are read from the service's JSON; decoding a PlanBunks
 * reaches the nested records through their own decode functions. A new member has to be named here
 * as well, or it keeps its default value.
 */
#include "plan/PlanBusRecords.h"

#include "core/JsonFields.h"

using namespace Qt::StringLiterals;

RB_JSON_DECODE(PlanVehicleCustom, bunks, decks, tiers, lower)

RB_JSON_DECODE(PlanBunkTier, slot, tier, name, me)

RB_JSON_DECODE(PlanBusSuite, slot, name, me)

RB_JSON_DECODE(PlanBusSide, type, item, row, side, tiers)

RB_JSON_DECODE(PlanBusBlock, a0, a1, kind, label, door, table, suite, left, right)

RB_JSON_DECODE(PlanBusDeck, length, width, side, blocks)

RB_JSON_DECODE(PlanBunkSlot, slot, deck, side, row, tier, memberId, guestName, name)

PlanVehicle PlanVehicle::decode(const Json::Object &o)
{
    PlanVehicle v;
    RB_JSON_READ(o, v, id, name, notes, startDate, endDate, company, preset, presetName, presetCompany, decks, taken,
                 total, drawing);
    // Read by hand because the member is called slotList while the JSON key is "slots"; the field
    // macro takes one name for both.
    v.slotList = o.required<QList<PlanBunkSlot>>(u"slots"_s);
    RB_JSON_READ(o, v, custom);
    return v;
}

RB_JSON_DECODE(PlanBunkPerson, id, name, role, group, color, wish)

RB_JSON_DECODE(PlanGroup, id, name)

RB_JSON_DECODE(PlanMyBunk, vehicle, slot, decks)

RB_JSON_DECODE(PlanBusPreset, key, company, name, base, bunks, decks)

RB_JSON_DECODE(PlanBunks, canEdit, maxBunks, vehicles, people, groups, mine, presets, placed, left, cleared, created)
