#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The records of the crew section, decoded strictly from the service's answers (never
// encoded: requests are built by the drafts and the model). A required key that is missing,
// null or of another type rejects the whole answer; lists keep the service's order.

// A tag as a person carries it. The roster's groups have the same four fields.
struct CrewTag {
    QString id;
    QString name;
    std::optional<QString> initials;
    std::optional<QString> color;
    static CrewTag decode(const Json::Object &o);
    bool operator==(const CrewTag &) const = default;
};
using CrewGroupRef = CrewTag;

struct CrewProfile {
    struct Row {
        QString label;
        QString value;
        static Row decode(const Json::Object &o);
        bool operator==(const Row &) const = default;
    };
    struct Section {
        QString title;
        QList<Row> rows;
        static Section decode(const Json::Object &o);
        bool operator==(const Section &) const = default;
    };
    QList<Section> sections;
    int filled = 0;
    int total = 0;
    QStringList missing; // English labels, shown through the text lookup
    std::optional<int> passportWarn;
    std::optional<QString> copy;
    static CrewProfile decode(const Json::Object &o);
    bool operator==(const CrewProfile &) const = default;
};

// Rights set on one person, overriding the group's; an absent level means "like the group".
struct CrewRights {
    std::optional<QString> permission;
    std::optional<QString> visibility;
    QStringList custom;
    QStringList visibilityGroups;
    static CrewRights decode(const Json::Object &o);
    bool operator==(const CrewRights &) const = default;
};

struct CrewMember {
    QString id;
    QString name;
    std::optional<QString> role;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> groupId;
    std::optional<QString> groupName;
    std::optional<QString> groupColor;
    std::optional<QString> groupInitials;
    QString inviteStatus; // "connected", "pending", anything else: not invited
    bool connected = false;
    bool isTourAdmin = false;
    bool isMe = false;
    QList<CrewTag> tags;
    std::optional<CrewProfile> profile;
    std::optional<CrewRights> rights;

    // One or two capitals of the display name, or "?".
    QString initials() const;
    static CrewMember decode(const Json::Object &o);
    bool operator==(const CrewMember &) const = default;
};

struct CrewSummary {
    struct Count {
        QString label;
        int count = 0;
        static Count decode(const Json::Object &o);
        bool operator==(const Count &) const = default;
    };
    struct Allergy {
        QString name;
        QString text;
        static Allergy decode(const Json::Object &o);
        bool operator==(const Allergy &) const = default;
    };
    QList<Count> diets;
    QList<Allergy> allergies;
    QList<Count> shirts;
    static CrewSummary decode(const Json::Object &o);
    bool operator==(const CrewSummary &) const = default;
};

// The crew answer of a tour.
struct CrewResponse {
    QList<CrewMember> members;
    QList<CrewGroupRef> groups;
    std::optional<CrewSummary> summary;
    std::optional<QString> myMemberId;
    std::optional<QStringList> myMissing;
    bool canManage = false;
    bool canAdd = false;
    bool canInvite = false;
    static CrewResponse decode(const Json::Object &o);
    bool operator==(const CrewResponse &) const = default;
};

struct CrewGroupInfo {
    QString id;
    QString name;
    std::optional<QString> initials;
    std::optional<QString> color;
    std::optional<QString> defaultPermission;
    std::optional<QString> defaultVisibility;
    QStringList defaultCustom;
    QStringList defaultVisibilityGroups;
    int nMembers = 0;
    int nItems = 0;
    static CrewGroupInfo decode(const Json::Object &o);
    bool operator==(const CrewGroupInfo &) const = default;
};

struct CrewTagInfo {
    QString id;
    QString name;
    std::optional<QString> initials;
    std::optional<QString> color;
    std::optional<QString> parentGroupId;
    std::optional<QString> parentName;
    QStringList memberIds;
    int nItems = 0;
    static CrewTagInfo decode(const Json::Object &o);
    bool operator==(const CrewTagInfo &) const = default;
};

struct CrewMemberRef {
    QString id;
    QString name;
    std::optional<QString> groupId;
    std::optional<QString> groupName;
    static CrewMemberRef decode(const Json::Object &o);
    bool operator==(const CrewMemberRef &) const = default;
};

// An area a "custom" permission can allow; the label is English.
struct CrewArea {
    QString key;
    QString label;
    static CrewArea decode(const Json::Object &o);
    bool operator==(const CrewArea &) const = default;
};

// A permission or visibility level; label and hint are English.
struct CrewLevel {
    QString key;
    QString label;
    std::optional<QString> hint;
    static CrewLevel decode(const Json::Object &o);
    bool operator==(const CrewLevel &) const = default;
};

// One subscribable calendar of the tour: everything for everyone, a group or a tag.
struct CrewCalendar {
    QString target;
    QString name;
    QString kind; // "all", "group", anything else: a tag
    std::optional<QString> color;
    std::optional<QString> https;
    std::optional<QString> webcal;
    std::optional<QString> lastFetched;
    static CrewCalendar decode(const Json::Object &o);
    bool operator==(const CrewCalendar &) const = default;
};

// What the crew editors offer.
struct CrewOptions {
    QList<CrewGroupInfo> groups;
    QList<CrewTagInfo> tags;
    QList<CrewMemberRef> members;
    QList<CrewArea> areas;
    QList<CrewLevel> permissions;
    QList<CrewLevel> visibility;
    QStringList colors;
    std::optional<QList<CrewCalendar>> calendars;
    bool canManage = false;

    // The translated label of a level key, "Like the group" for none or an unknown key.
    QString permLabel(const std::optional<QString> &key) const;
    QString visLabel(const std::optional<QString> &key) const;
    // The translated label of an area key, the key itself when no area has it.
    QString areaLabel(const QString &key) const;
    // The names of the groups with these ids, in the given order; unknown ids are left out.
    QStringList groupNames(const QStringList &ids) const;
    const CrewGroupInfo *group(const std::optional<QString> &id) const;
    static CrewOptions decode(const Json::Object &o);
    bool operator==(const CrewOptions &) const = default;
};

struct CrewInvite {
    QString link;
    QString code;
    std::optional<bool> mailed;
    std::optional<QString> email;
    static CrewInvite decode(const Json::Object &o);
    bool operator==(const CrewInvite &) const = default;
};
