/*
 * Names, for each record, the fields its decode reads; a new field must be added to its list too.
 * PlanSheet takes in all the others, directly or through PlanSheetDay, and its members are decoded
 * with the tour records.
 */
#include "plan/PlanSheetRecords.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(PlanWifi, ssid, password, security, hidden)

RB_JSON_DECODE(PlanDoor, label, code)

RB_JSON_DECODE(PlanSheetDay, freeText, currency, autoCurrency, wifi, doors)

RB_JSON_DECODE(PlanWidget, id, name, hint, kind, flex, on)

RB_JSON_DECODE(PlanSheetPreset, id, name, desc)

RB_JSON_DECODE(PlanSheetStyle, size, accent, accentHex, city, orgLogo, lines, spacing, margin, footerTour, footerPage)

RB_JSON_DECODE(PlanAccent, key, hex)

RB_JSON_DECODE(PlanSheet, date, admin, canText, day, wifiSecurity, currencies, widgets, presets, style, mode, accents,
               band, artist, bandLogo, bandLogoUrl, orgLogo, orgName, orgAdmin, customLayout, fxEnabled, homeCurrency,
               sheetText, members)
