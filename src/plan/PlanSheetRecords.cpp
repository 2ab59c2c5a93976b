#include "plan/PlanSheetRecords.h"

PlanWifi PlanWifi::decode(const Json::Object &o)
{
    PlanWifi w;
    w.ssid = o.optional<QString>(QStringLiteral("ssid"));
    w.password = o.optional<QString>(QStringLiteral("password"));
    w.security = o.optional<QString>(QStringLiteral("security"));
    w.hidden = o.optional<bool>(QStringLiteral("hidden"));
    return w;
}

PlanDoor PlanDoor::decode(const Json::Object &o)
{
    return PlanDoor{o.optional<QString>(QStringLiteral("label")), o.optional<QString>(QStringLiteral("code"))};
}

PlanSheetDay PlanSheetDay::decode(const Json::Object &o)
{
    PlanSheetDay d;
    d.freeText = o.optional<QString>(QStringLiteral("freeText"));
    d.currency = o.optional<QString>(QStringLiteral("currency"));
    d.autoCurrency = o.optional<QString>(QStringLiteral("autoCurrency"));
    d.wifi = o.optional<PlanWifi>(QStringLiteral("wifi"));
    d.doors = o.optional<QList<PlanDoor>>(QStringLiteral("doors"));
    return d;
}

PlanWidget PlanWidget::decode(const Json::Object &o)
{
    PlanWidget w;
    w.id = o.required<QString>(QStringLiteral("id"));
    w.name = o.required<QString>(QStringLiteral("name"));
    w.hint = o.optional<QString>(QStringLiteral("hint"));
    w.kind = o.required<QString>(QStringLiteral("kind"));
    w.flex = o.required<bool>(QStringLiteral("flex"));
    w.on = o.required<bool>(QStringLiteral("on"));
    return w;
}

PlanSheetPreset PlanSheetPreset::decode(const Json::Object &o)
{
    return PlanSheetPreset{o.required<QString>(QStringLiteral("id")), o.required<QString>(QStringLiteral("name")),
                           o.optional<QString>(QStringLiteral("desc"))};
}

PlanSheetStyle PlanSheetStyle::decode(const Json::Object &o)
{
    PlanSheetStyle s;
    s.size = o.required<QString>(QStringLiteral("size"));
    s.accent = o.required<QString>(QStringLiteral("accent"));
    s.accentHex = o.optional<QString>(QStringLiteral("accentHex"));
    s.city = o.required<QString>(QStringLiteral("city"));
    s.orgLogo = o.required<bool>(QStringLiteral("orgLogo"));
    s.lines = o.required<QString>(QStringLiteral("lines"));
    s.spacing = o.required<QString>(QStringLiteral("spacing"));
    s.margin = o.required<QString>(QStringLiteral("margin"));
    s.footerTour = o.required<bool>(QStringLiteral("footerTour"));
    s.footerPage = o.required<bool>(QStringLiteral("footerPage"));
    return s;
}

PlanAccent PlanAccent::decode(const Json::Object &o)
{
    return PlanAccent{o.required<QString>(QStringLiteral("key")), o.required<QString>(QStringLiteral("hex"))};
}

PlanSheet PlanSheet::decode(const Json::Object &o)
{
    PlanSheet s;
    s.date = o.required<QString>(QStringLiteral("date"));
    s.admin = o.required<bool>(QStringLiteral("admin"));
    s.canText = o.required<bool>(QStringLiteral("canText"));
    s.day = o.required<PlanSheetDay>(QStringLiteral("day"));
    s.wifiSecurity = o.required<QList<PlanKeyLabel>>(QStringLiteral("wifiSecurity"));
    s.currencies = o.required<QList<QString>>(QStringLiteral("currencies"));
    s.widgets = o.optional<QList<PlanWidget>>(QStringLiteral("widgets"));
    s.presets = o.optional<QList<PlanSheetPreset>>(QStringLiteral("presets"));
    s.style = o.optional<PlanSheetStyle>(QStringLiteral("style"));
    s.mode = o.optional<QString>(QStringLiteral("mode"));
    s.accents = o.optional<QList<PlanAccent>>(QStringLiteral("accents"));
    s.band = o.optional<QString>(QStringLiteral("band"));
    s.artist = o.optional<QString>(QStringLiteral("artist"));
    s.bandLogo = o.optional<bool>(QStringLiteral("bandLogo"));
    s.bandLogoUrl = o.optional<QString>(QStringLiteral("bandLogoUrl"));
    s.orgLogo = o.optional<bool>(QStringLiteral("orgLogo"));
    s.orgName = o.optional<QString>(QStringLiteral("orgName"));
    s.orgAdmin = o.optional<bool>(QStringLiteral("orgAdmin"));
    s.customLayout = o.optional<bool>(QStringLiteral("customLayout"));
    s.fxEnabled = o.optional<bool>(QStringLiteral("fxEnabled"));
    s.homeCurrency = o.optional<QString>(QStringLiteral("homeCurrency"));
    s.sheetText = o.optional<QString>(QStringLiteral("sheetText"));
    s.members = o.optional<QList<PlanPerson>>(QStringLiteral("members"));
    return s;
}
