#pragma once

#include "core/Json.h"
#include "plan/PlanKeyLabel.h"
#include "plan/PlanTourRecords.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The day-sheet designer's state of one day (GET …/sheet/<day> and the answer of every write
// of the designer). An answer replaces the previous one whole; nothing is merged.

struct PlanWifi {
    std::optional<QString> ssid;
    std::optional<QString> password;
    std::optional<QString> security; // a key of the sheet's wifiSecurity; missing reads as "wpa"
    std::optional<bool> hidden;

    static PlanWifi decode(const Json::Object &o);
    bool operator==(const PlanWifi &) const = default;
};

struct PlanDoor {
    std::optional<QString> label;
    std::optional<QString> code;

    static PlanDoor decode(const Json::Object &o);
    bool operator==(const PlanDoor &) const = default;
};

// What the sheet prints for this one day.
struct PlanSheetDay {
    std::optional<QString> freeText;
    std::optional<QString> currency; // missing or empty: the automatic choice
    std::optional<QString> autoCurrency;
    std::optional<PlanWifi> wifi;
    std::optional<QList<PlanDoor>> doors;

    static PlanSheetDay decode(const Json::Object &o);
    bool operator==(const PlanSheetDay &) const = default;
};

// One block of the printed sheet, identified by its id; the list is in print order.
struct PlanWidget {
    QString id;
    QString name;
    std::optional<QString> hint;
    QString kind; // "wide" or "box" (half width)
    bool flex = false; // the width may be chosen
    bool on = false;

    static PlanWidget decode(const Json::Object &o);
    bool operator==(const PlanWidget &) const = default;
};

// A ready-made template, identified by its id.
struct PlanSheetPreset {
    QString id;
    QString name;
    std::optional<QString> desc;

    static PlanSheetPreset decode(const Json::Object &o);
    bool operator==(const PlanSheetPreset &) const = default;
};

struct PlanSheetStyle {
    QString size;
    QString accent; // a key of the sheet's accents, or "custom"
    std::optional<QString> accentHex;
    QString city;
    bool orgLogo = false;
    QString lines;
    QString spacing;
    QString margin;
    bool footerTour = false;
    bool footerPage = false;

    static PlanSheetStyle decode(const Json::Object &o);
    bool operator==(const PlanSheetStyle &) const = default;
};

struct PlanAccent {
    QString key;
    QString hex;

    static PlanAccent decode(const Json::Object &o);
    bool operator==(const PlanAccent &) const = default;
};

struct PlanSheet {
    QString date;
    bool admin = false;   // may change template, header, design, blocks and tour-wide values
    bool canText = false; // may change the day's own texts
    PlanSheetDay day;
    QList<PlanKeyLabel> wifiSecurity;
    QList<QString> currencies;
    std::optional<QList<PlanWidget>> widgets;
    std::optional<QList<PlanSheetPreset>> presets;
    std::optional<PlanSheetStyle> style;
    std::optional<QString> mode; // "bw" or "color"; missing reads as "bw"
    std::optional<QList<PlanAccent>> accents;
    std::optional<QString> band; // "name" or "logo"
    std::optional<QString> artist;
    std::optional<bool> bandLogo;
    std::optional<QString> bandLogoUrl;
    std::optional<bool> orgLogo;
    std::optional<QString> orgName;
    std::optional<bool> orgAdmin;
    std::optional<bool> customLayout;
    std::optional<bool> fxEnabled;
    std::optional<QString> homeCurrency;
    std::optional<QString> sheetText;
    std::optional<QList<PlanPerson>> members;

    bool operator==(const PlanSheet &) const = default;

    static PlanSheet decode(const Json::Object &o);
};
