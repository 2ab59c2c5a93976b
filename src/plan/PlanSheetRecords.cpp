#include "plan/PlanSheetRecords.h"

#include "core/JsonFields.h"

PlanWifi PlanWifi::decode(const Json::Object &o)
{
    PlanWifi w;
    RB_JSON_READ(o, w, ssid, password, security);
    w.hidden = o.optional<bool>(QStringLiteral("hidden"));
    return w;
}

RB_JSON_DECODE(PlanDoor, label, code)

RB_JSON_DECODE(PlanSheetDay, freeText, currency, autoCurrency, wifi, doors)

RB_JSON_DECODE(PlanWidget, id, name, hint, kind, flex, on)

RB_JSON_DECODE(PlanSheetPreset, id, name, desc)

RB_JSON_DECODE(PlanSheetStyle, size, accent, accentHex, city, orgLogo, lines, spacing, margin, footerTour, footerPage)

RB_JSON_DECODE(PlanAccent, key, hex)

PlanSheet PlanSheet::decode(const Json::Object &o)
{
    PlanSheet s;
    RB_JSON_READ(o, s, date, admin, canText, day, wifiSecurity, currencies, widgets, presets, style, mode);
    s.accents = o.optional<QList<PlanAccent>>(QStringLiteral("accents"));
    RB_JSON_READ(o, s, band, artist, bandLogo, bandLogoUrl, orgLogo, orgName, orgAdmin, customLayout, fxEnabled,
                 homeCurrency, sheetText, members);
    return s;
}
