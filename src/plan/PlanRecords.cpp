/*
 * Decodes the plan overview from JSON, from the tour and its days down to each day's leg and open
 * items. The field lists name the struct members, so a new member has to be added here to be read.
 */
#include "plan/PlanRecords.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(PlanExtraArtist, id, name, on)

RB_JSON_DECODE(PlanTour, id, name, artist, startDate, endDate, tz, archived, hideOffDays, homeCurrency, fxEnabled,
               sheetText, orgName, canEdit, admin, pdf, importKinds, aiKinds, aiEnabled, canFiles, canBunks,
               artistNames, extraArtists)

PlanLeg PlanLeg::decode(const Json::Object &o)
{
    PlanLeg l;
    RB_JSON_READ(o, l, from, km, time);
    // "long" is a C++ keyword and cannot name a member, so this key is read by hand into isLong.
    l.isLong = o.optional<bool>(QStringLiteral("long"));
    return l;
}

RB_JSON_DECODE(PlanTodo, field, label, state, wip)

RB_JSON_DECODE(PlanDay, date, type, color, place, city, venue, address, status, holdNo, hidden, manual, autoHidden,
               kind, leg, todo)

RB_JSON_DECODE(PlanCounts, days, shows, hidden, manual)

RB_JSON_DECODE(PlanOverview, tour, dayTypes, days, showOk, counts)
