/*
 * Defines the plain value records that carry the console's answers from JSON to the model and its
 * panes. Each has a static decode that builds it from one JSON object, and larger answers nest the
 * smaller records by value. Members that may be missing are optionals, so "not given" stays
 * distinct from 0, false or an empty text. Records with a defaulted comparison are equal when all
 * their members are, and their lists must also agree in order.
 */
#pragma once

#include "company/CompanyRecords.h"
#include "core/JSONValue.h"
#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QMap>

#include <optional>

// The answers of the platform console's paths under "/api/v1/admin/". Time stamps stay texts.

// A machine key with the label that stands for it on screen.
struct AdminKeyLabel {
    QString key, label;
    static AdminKeyLabel decode(const Json::Object &o);
    bool operator==(const AdminKeyLabel &) const = default;
};

struct AdminUsage {
    qint64 n = 0;
    QString cost; // a ready-made display text
    static AdminUsage decode(const Json::Object &o);
};

// Extends the count and cost pair of AdminUsage by a limit and a switch, but as a type of its own,
// so a change to one does not reach the other.
struct AdminChat {
    qint64 n = 0;
    QString cost;
    qint64 limit = 0;
    bool on = false;
    static AdminChat decode(const Json::Object &o);
};

// Numbers and switches get start values because a plain qint64 or bool would otherwise be
// indeterminate in a default-built record.
struct AdminSettings {
    bool signupOpen = false;
    std::optional<JSONValue> aiMonthlyLimit; // any JSON value, read as a whole number on screen
    bool chatEnabled = false;
    qint64 chatMonthlyLimit = 0;
    static AdminSettings decode(const Json::Object &o);
};

// Serves both the overview's log and the log of a single company, so a change here affects both.
struct AdminLog {
    std::optional<QString> at;
    QString action;
    std::optional<QString> detail, user, org, orgId;
    static AdminLog decode(const Json::Object &o);
    bool operator==(const AdminLog &) const = default;
};

// The optional counts need a check before use: nToursAll without a value means unknown, whereas 0
// is a real count. owners is one text, not a list.
struct AdminOrgRow {
    QString id, name;
    qint64 nTours = 0;
    std::optional<qint64> nToursAll;
    qint64 nTeam = 0;
    std::optional<qint64> nUsers;
    std::optional<QString> lastLogin, owners, createdAt;
    std::optional<bool> xrvLink, isDemo;
    static AdminOrgRow decode(const Json::Object &o);
    bool operator==(const AdminOrgRow &) const = default;
};

// The model holds this in an optional, so counts of 0 in a present record are figures and not a
// sign that nothing has been loaded.
struct AdminOverview {
    qint64 nOrgs = 0, mrr = 0, paidMonth = 0, nUsers = 0, nActiveUsers = 0, nTours = 0;
    QList<AdminOrgRow> recent;
    QList<AdminLog> log;
    AdminUsage ai;
    AdminChat chat;
    AdminSettings settings;
    static AdminOverview decode(const Json::Object &o);
};

struct AdminOrgsResponse {
    QList<AdminOrgRow> orgs;
    static AdminOrgsResponse decode(const Json::Object &o);
};

struct AdminMember {
    QString userId;
    std::optional<QString> name;
    QString email, role;
    std::optional<QString> lastLogin;
    static AdminMember decode(const Json::Object &o);
    bool operator==(const AdminMember &) const = default;
};

// Here xrvLink and isDemo are plain flags, while in AdminOrgRow they may also be absent. The
// defaulted comparison needs CompanyInvite and CompanyTourRef to be comparable too, or it is
// deleted.
struct AdminOrgDetail {
    QString id, name;
    bool xrvLink = false;
    bool isDemo = false;
    std::optional<QString> createdAt;
    qint64 nTours = 0, nTeam = 0;
    QList<AdminMember> members;
    QList<CompanyInvite> invites;
    QList<CompanyTourRef> tours;
    QList<AdminLog> log;
    static AdminOrgDetail decode(const Json::Object &o);
    bool operator==(const AdminOrgDetail &) const = default;
};

// When org holds a value it is a full detail record, the same type that AdminModel::setOrg takes.
struct AdminActionResult {
    std::optional<QString> message;
    bool deleted = false;
    std::optional<QString> link;
    std::optional<bool> mailed;
    std::optional<AdminOrgDetail> org;
    static AdminActionResult decode(const Json::Object &o);
};

struct AdminCreateResult {
    QString id, link;
    std::optional<bool> existing, mailed;
    static AdminCreateResult decode(const Json::Object &o);
};

// orgs is a single optional text here, unlike the list of rows of that name in AdminOrgsResponse.
struct AdminUser {
    QString id;
    std::optional<QString> name;
    QString email;
    std::optional<QString> lastLoginAt, createdAt, emailVerifiedAt;
    std::optional<bool> hasPw;
    std::optional<QString> orgs;
    std::optional<qint64> nTours;
    static AdminUser decode(const Json::Object &o);
    bool operator==(const AdminUser &) const = default;
};

struct AdminUsersResponse {
    QList<AdminUser> users;
    static AdminUsersResponse decode(const Json::Object &o);
};

// The id is a number, while companies, users and feedback entries have text ids.
struct AdminError {
    qint64 id = 0;
    QString ref;
    std::optional<QString> method, path, message, trace;
    std::optional<bool> mailed;
    std::optional<QString> createdAt, userName, userEmail;
    std::optional<qint64> nSame;
    static AdminError decode(const Json::Object &o);
    bool operator==(const AdminError &) const = default;
};

struct AdminErrorsResponse {
    QList<AdminError> errors;
    static AdminErrorsResponse decode(const Json::Object &o);
};

struct AdminFeedback {
    QString id, kind, message;
    std::optional<QString> page;
    QString status;
    std::optional<QString> createdAt, userName, userEmail, tourName, errorRef;
    static AdminFeedback decode(const Json::Object &o);
    bool operator==(const AdminFeedback &) const = default;
};

struct AdminFeedbackResponse {
    QList<AdminFeedback> feedback;
    // A QMap iterates in key order, so the labels come out sorted by key and not in the order of
    // the answer.
    QMap<QString, QString> kinds; // kind key -> label
    static AdminFeedbackResponse decode(const Json::Object &o);
};

struct AdminMailCheck {
    QString key, label;
    // Three states: true, false, or no value when the check has no verdict. Testing the optional
    // itself only tells whether there is a verdict.
    std::optional<bool> ok;
    std::optional<QString> value, hint;
    static AdminMailCheck decode(const Json::Object &o);
    bool operator==(const AdminMailCheck &) const = default;
};

struct AdminMail {
    std::optional<QString> via, from, domain, host;
    std::optional<qint64> port;
    std::optional<QString> user, replyTo;
    std::optional<bool> dev, ownDomain;
    QList<AdminMailCheck> checks;
    std::optional<bool> smtpOk;
    static AdminMail decode(const Json::Object &o);
};
