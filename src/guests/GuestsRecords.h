#pragma once

#include "core/JSONValue.h"
#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The answers of the guest list: the overview of a tour's shows, the guest list of one show,
// the rules of one show, the ticket limits of a tour and the result of one check-in. Decoded
// strictly and all or nothing: one bad required field anywhere fails the whole answer.

// One show in the tour overview; its identity is `date`.
struct GuestsShowDay {
    QString date;
    std::optional<QString> type;
    std::optional<QString> city;
    std::optional<QString> place;
    std::optional<QString> status; // the list marks "cancelled"
    std::optional<qint64> total;   // the show's ticket limit
    std::optional<qint64> approved;
    std::optional<qint64> pending;
    std::optional<qint64> pendingRequests;

    static GuestsShowDay decode(const Json::Object &o);
    bool operator==(const GuestsShowDay &) const = default;
};

// GET …/guests
struct GuestsDaysResponse {
    bool manager = false;
    bool canExport = false;
    std::optional<QString> defaultDate;
    std::optional<qint64> defaultLimit;
    QList<GuestsShowDay> days;

    static GuestsDaysResponse decode(const Json::Object &o);
    bool operator==(const GuestsDaysResponse &) const = default;
};

// The type and place line of a show day (the advance sheet nests it too).
struct GuestsEntry {
    std::optional<QString> type;
    std::optional<QString> place;
    std::optional<QString> city;

    static GuestsEntry decode(const Json::Object &o);
    // "Place, City": the place when not empty, the city when not empty and not the place.
    QString line() const;
    bool operator==(const GuestsEntry &) const = default;
};

// The rules in force for one show.
struct GuestsSettings {
    bool enabled = false;
    bool adminOnly = false;
    qint64 totalTickets = 0; // 0 or less: no limit
    bool requireApproval = false;
    bool showAllRequests = false;
    std::optional<qint64> maxPerPerson;
    bool own = false;
    std::optional<QString> cutoffAt;
    std::optional<QString> cutoffDate;
    std::optional<QString> cutoffTime;

    static GuestsSettings decode(const Json::Object &o);
    bool operator==(const GuestsSettings &) const = default;
};

// The ticket counts of one show (tickets, except pendingRequests, which counts requests).
struct GuestsSummary {
    qint64 approved = 0;
    qint64 pending = 0;
    qint64 checkedIn = 0;
    qint64 pendingRequests = 0;
    qint64 total = 0; // 0 or less: no limit
    std::optional<qint64> left;

    static GuestsSummary decode(const Json::Object &o);
    bool operator==(const GuestsSummary &) const = default;
};

// One pass type of a show.
struct GuestsPass {
    QString id;
    QString name;
    std::optional<qint64> quota;
    std::optional<qint64> used;

    static GuestsPass decode(const Json::Object &o);
    bool operator==(const GuestsPass &) const = default;
};

// One guest request; its identity is `id`.
struct GuestsRow {
    QString id;
    std::optional<QString> day;
    std::optional<QString> firstName;
    QString lastName;
    qint64 quantity = 1; // the guest with companions: the checked-in count moves by this
    qint64 plus = 0;
    std::optional<QString> passTypeId;
    std::optional<QString> passName;
    std::optional<QString> affiliation;
    std::optional<QString> notes;
    bool aftershow = false;
    QString status; // "pending", "approved" or "rejected"
    std::optional<QString> requestedName;
    bool mine = false;
    bool canEdit = false;
    bool canDelete = false;
    bool checkedIn = false;
    std::optional<QString> checkedInLocal;
    std::optional<QString> email;
    std::optional<QString> phone;

    static GuestsRow decode(const Json::Object &o);
    // Affiliation, "Aftershow" and the notes, each when present, joined with " · ".
    QString info() const;
    // "Last, First", or the last name alone without a first name.
    QString displayName() const;
    bool operator==(const GuestsRow &) const = default;
};

// The door list downloads of one show: paths (or addresses) of the service's documents.
struct GuestsExport {
    QString pdf;
    QString csv;

    static GuestsExport decode(const Json::Object &o);
    bool operator==(const GuestsExport &) const = default;
};

// GET …/guests/<day>
struct GuestsDayData {
    QString date;
    std::optional<GuestsEntry> entry;
    bool manager = false;
    bool canExport = false;
    bool closed = false;
    bool canRequest = false;
    bool onlyOwn = false;
    bool isFuture = false;
    GuestsSettings settings;
    GuestsSummary summary;
    QList<GuestsPass> passes;
    QList<GuestsRow> rows;
    std::optional<GuestsExport> exports; // the key "export"

    static GuestsDayData decode(const Json::Object &o);
    bool operator==(const GuestsDayData &) const = default;
};

// GET …/guests/<day>/settings
struct GuestsSettingsResponse {
    GuestsSettings settings;
    QList<GuestsPass> passes;

    static GuestsSettingsResponse decode(const Json::Object &o);
};

// One show in the ticket limits pane; its identity is `date`.
struct GuestsLimitDay {
    QString date;
    std::optional<QString> type;
    std::optional<QString> city;
    std::optional<QString> place;
    std::optional<JSONValue> capacity;
    std::optional<QString> status;
    qint64 total = 0; // the show's own limit, meaningful when `own`
    bool own = false;
    qint64 approved = 0;
    qint64 pending = 0;

    static GuestsLimitDay decode(const Json::Object &o);
    bool operator==(const GuestsLimitDay &) const = default;
};

// GET …/guest-limits. The default is read from the key "default".
struct GuestsLimits {
    qint64 defaultLimit = 0;
    QList<GuestsLimitDay> days;

    static GuestsLimits decode(const Json::Object &o);
};

// The answer of a check-in or its undoing.
struct GuestsCheckInResult {
    QString id;
    bool checkedIn = false;
    std::optional<QString> checkedInLocal;

    static GuestsCheckInResult decode(const Json::Object &o);
};
