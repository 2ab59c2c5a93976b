#pragma once

#include "crew/CrewRecords.h"

#include <optional>

// Which crew sheet is open. A sheet is identified by id(): another id opens another sheet.
class CrewSheet {
public:
    enum Kind { edit, profile, group, deleteGroup, tag, add };

    static CrewSheet editMember(const CrewMember &m);
    static CrewSheet profileOf(const QString &memberId, const QString &displayName);
    static CrewSheet groupSheet(const std::optional<CrewGroupInfo> &group);
    static CrewSheet deleteGroupSheet(const CrewGroupInfo &group);
    static CrewSheet tagSheet(const std::optional<CrewTagInfo> &tag);
    static CrewSheet addPerson();

    Kind kind() const { return m_kind; }
    // "edit-" + member, "profile-" + member, "group-" + group or "new", "delgroup-" + group,
    // "tag-" + tag or "new", "add".
    QString id() const;

    const std::optional<CrewMember> &member() const { return m_member; }
    const QString &memberId() const { return m_memberId; }
    const QString &displayName() const { return m_displayName; }
    const std::optional<CrewGroupInfo> &groupInfo() const { return m_group; }
    const std::optional<CrewTagInfo> &tagInfo() const { return m_tag; }

private:
    explicit CrewSheet(Kind kind) : m_kind(kind) {}
    Kind m_kind;
    std::optional<CrewMember> m_member;
    QString m_memberId;
    QString m_displayName;
    std::optional<CrewGroupInfo> m_group;
    std::optional<CrewTagInfo> m_tag;
};
