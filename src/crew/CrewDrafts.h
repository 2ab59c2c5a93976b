#pragma once

#include "crew/CrewRecords.h"

#include <QtCore/QJsonObject>
#include <QtCore/QSet>

#include <optional>

// What the crew sheets hold while the user types, and the request bodies they send. Names
// are sent trimmed, other texts as typed ("" when empty), sets sorted ascending.

// A new person (the add person sheet).
struct CrewPersonDraft {
    QString name;
    QString role;
    QString email;
    QString phone;
    QString groupId; // "" for no group
    bool invite = true;
    // The first group was proposed once the groups were known; from then on the choice is the
    // user's, "No group" included.
    bool groupProposed = false;

    bool canSave() const;
    // The first group of the options, once, when the groups are first known.
    void preselectGroup(const std::optional<CrewOptions> &options);
    // "invite" is true only when the user may invite and the box is ticked.
    QJsonObject body(bool canInvite) const;
};

// A member's data, group, rights, tags and admin flag (the member edit sheet).
struct CrewMemberDraft {
    QString name;
    QString role;
    QString email;
    QString phone;
    QString groupId;
    QString permission; // "" for like the group
    QSet<QString> custom;
    QString visibility; // "" for like the group
    QSet<QString> visGroups;
    QSet<QString> tags;
    bool tourAdmin = false;

    static CrewMemberDraft from(const CrewMember &m);
    bool canSave() const;
    // The tags of the options that are for every group or for the chosen group.
    QList<CrewTagInfo> offeredTags(const std::optional<CrewOptions> &options) const;
    // "is_tour_admin" only for members with an account; "tags" only those on offer.
    QJsonObject body(const CrewMember &m, const std::optional<CrewOptions> &options) const;
};

// A group with its default rights (the group edit sheet).
struct CrewGroupDraft {
    QString name;
    QString initials;
    QString color;
    QString permission = QStringLiteral("read_only");
    QSet<QString> custom;
    QString visibility = QStringLiteral("own_group");
    QSet<QString> visGroups;

    // Filled from a group, or for a new group the next colour of the options in turn.
    static CrewGroupDraft from(const std::optional<CrewGroupInfo> &group, const std::optional<CrewOptions> &options);
    bool canSave() const;
    QJsonObject body() const;
};

// A tag with its group and people (the tag edit sheet).
struct CrewTagDraft {
    QString name;
    QString initials;
    QString color;
    QString parent; // "" for all groups
    QSet<QString> members;

    static CrewTagDraft from(const std::optional<CrewTagInfo> &tag, const std::optional<CrewOptions> &options);
    bool canSave() const;
    // The people of the options that the chosen group offers (everyone for all groups).
    QList<CrewMemberRef> offered(const std::optional<CrewOptions> &options) const;
    // Only the ticked people that are offered are sent.
    QJsonObject body(const std::optional<CrewOptions> &options) const;
};
