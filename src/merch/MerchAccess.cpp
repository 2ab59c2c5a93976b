/*
 * Ties each record of the merch access page to the names of the fields that are decoded from JSON.
 */
#include "merch/MerchAccess.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(MerchAccessPerson, id, name, groupName, groupColor, role)

RB_JSON_DECODE(MerchAccessMember, member, state, canToggle, editPerm, use, preset, flags, artistIds, seeShared)

RB_JSON_DECODE(MerchPreset, key, label, description)

RB_JSON_DECODE(MerchAccessResponse, members, presets, presetFlags, flagLabels, tourArtists)
