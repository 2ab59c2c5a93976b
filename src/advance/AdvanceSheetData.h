#pragma once

#include "advance/AdvanceOverview.h"
#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The type and place line of a show day, as the sheet carries it.
struct AdvanceEntry {
    std::optional<QString> type;
    std::optional<QString> place;
    std::optional<QString> city;

    static AdvanceEntry decode(const Json::Object &o);
    bool operator==(const AdvanceEntry &) const = default;
};

// One field of a sheet. kind: "auto" (worked out by the system), "time", "long", else one line.
struct AdvanceField {
    QString key;
    QString label;
    QString kind;

    static AdvanceField decode(const Json::Object &o);
    bool operator==(const AdvanceField &) const = default;
    bool isInput() const { return kind != QLatin1String("auto"); }
};

struct AdvanceSection {
    QString key;
    QString title;
    QList<AdvanceField> fields;

    static AdvanceSection decode(const Json::Object &o);
    bool operator==(const AdvanceSection &) const = default;
};

// The stored value of a field, and the day sheet's current value of it as a hint.
struct AdvanceValue {
    QString key;
    std::optional<QString> value;
    std::optional<QString> hint;

    static AdvanceValue decode(const Json::Object &o);
    bool operator==(const AdvanceValue &) const = default;
};

struct AdvanceCheck {
    QString label;
    bool done = false;

    static AdvanceCheck decode(const Json::Object &o);
    bool operator==(const AdvanceCheck &) const = default;
};

// A schedule entry that applying would put into the day sheet. action: "create", "update"
// (was: the time before), anything else: already there unchanged.
struct AdvancePlanEvent {
    QString key;
    QString name;
    std::optional<QString> time;
    std::optional<QString> end;
    QString action;
    std::optional<QString> was;

    static AdvancePlanEvent decode(const Json::Object &o);
    bool operator==(const AdvancePlanEvent &) const = default;
};

struct AdvancePlanContact {
    QString kind;
    std::optional<QString> name;

    static AdvancePlanContact decode(const Json::Object &o);
    bool operator==(const AdvancePlanContact &) const = default;
};

// What applying the sheet to the day sheet would change.
struct AdvancePlan {
    QList<AdvancePlanEvent> events;
    QList<AdvancePlanContact> contacts;
    QStringList noteFields;
    std::optional<QString> showBegin;

    static AdvancePlan decode(const Json::Object &o);
    bool operator==(const AdvancePlan &) const = default;
    bool isEmpty() const { return events.isEmpty() && contacts.isEmpty() && noteFields.isEmpty(); }
};

// The advance sheet of one show: the answer of the sheet read and of every action and save.
struct AdvanceSheetData {
    QString date;
    std::optional<AdvanceEntry> entry;
    QString status;
    QList<AdvanceStatus> statuses;
    QList<AdvanceValue> values;
    QList<AdvanceSection> sections;
    QList<AdvanceCheck> checklist;
    std::optional<QString> link;
    std::optional<QStringList> venueHidden; // absent: the venue sees every field
    std::optional<QString> venueSubmittedAt;
    std::optional<QString> venueName;
    bool venueNew = false;
    std::optional<QString> appliedAt;
    std::optional<QString> updatedAt;
    bool canApply = false;
    AdvancePlan plan;

    static AdvanceSheetData decode(const Json::Object &o);
    bool operator==(const AdvanceSheetData &) const = default;
};
