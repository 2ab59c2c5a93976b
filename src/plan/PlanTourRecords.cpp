/*
 * Names, for each record, the fields its decode reads; a new field must be added to its list too.
 */
#include "plan/PlanTourRecords.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(PlanSettings, homeCurrency, fxEnabled, sheetText, sheetBand, tz, hideOffDays, currencies, admin)

RB_JSON_DECODE(PlanArchivedTour, id, name, artist, startDate, endDate)

RB_JSON_DECODE(PlanArchivedResponse, tours)

RB_JSON_DECODE(PlanPerson, id, key, name, group, admin)

RB_JSON_DECODE(PlanTourbookOptions, parts, sheets, groups, members)
