#pragma once

#include "core/JSONValue.h"
#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The plan overview of one tour (GET …/plan): the tour as the plan section sees it, every day
// with its routing data, and counts. Decoded only; a value of the wrong type fails the answer.

struct PlanExtraArtist {
    QString id;
    QString name;
    std::optional<bool> on;

    static PlanExtraArtist decode(const Json::Object &o);
    bool operator==(const PlanExtraArtist &) const = default;
};

struct PlanTour {
    QString id;
    QString name;
    std::optional<QString> artist;
    QString startDate;
    QString endDate;
    std::optional<QString> tz;
    std::optional<bool> archived;
    std::optional<bool> hideOffDays;
    std::optional<QString> homeCurrency;
    std::optional<bool> fxEnabled;
    std::optional<QString> sheetText;
    std::optional<QString> orgName;
    std::optional<bool> canEdit;
    std::optional<bool> admin;
    std::optional<bool> pdf;
    std::optional<QList<QString>> importKinds;
    std::optional<QList<QString>> aiKinds;
    std::optional<bool> aiEnabled;
    std::optional<bool> canFiles;
    std::optional<bool> canBunks;
    std::optional<QList<QString>> artistNames;
    std::optional<QList<PlanExtraArtist>> extraArtists;

    static PlanTour decode(const Json::Object &o);
    bool operator==(const PlanTour &) const = default;
};

// The drive to a day; distance and time are the service's texts.
struct PlanLeg {
    std::optional<QString> from;
    std::optional<QString> km;
    std::optional<QString> time;
    std::optional<bool> isLong; // "long": more than 12 hours of driving

    static PlanLeg decode(const Json::Object &o);
    bool operator==(const PlanLeg &) const = default;
};

// Something still open for the show of a day.
struct PlanTodo {
    QString field;
    QString label;
    std::optional<QString> state;
    std::optional<bool> wip;

    static PlanTodo decode(const Json::Object &o);
    bool operator==(const PlanTodo &) const = default;
};

// One day of the tour, identified by its date.
struct PlanDay {
    QString date;
    std::optional<QString> type;   // missing reads as "TBD"
    std::optional<QString> color;
    std::optional<QString> place;
    std::optional<QString> city;
    std::optional<QString> venue;
    std::optional<QString> address;
    std::optional<QString> status; // missing reads as "confirmed"
    std::optional<JSONValue> holdNo;
    std::optional<bool> hidden;
    std::optional<bool> manual;
    std::optional<bool> autoHidden;
    std::optional<QString> kind;   // "off" marks an off day
    std::optional<PlanLeg> leg;
    std::optional<QList<PlanTodo>> todo;

    static PlanDay decode(const Json::Object &o);
    bool operator==(const PlanDay &) const = default;
};

// Counts over the days; screens read a missing count as 0.
struct PlanCounts {
    std::optional<qint64> days;
    std::optional<qint64> shows;
    std::optional<qint64> hidden;
    std::optional<qint64> manual;

    static PlanCounts decode(const Json::Object &o);
    bool operator==(const PlanCounts &) const = default;
};

struct PlanOverview {
    PlanTour tour;
    QList<QString> dayTypes;
    QList<PlanDay> days;
    std::optional<bool> showOk;
    std::optional<PlanCounts> counts;

    static PlanOverview decode(const Json::Object &o);
    bool operator==(const PlanOverview &) const = default;
};
