/*
 * Builds the value that says which crew sheet is open: one factory per kind, each filling only the
 * fields that go with it. id() joins the kind with the record's identifier, so the same sheet for
 * another record counts as another sheet.
 */
#include "crew/CrewSheet.h"

CrewSheet CrewSheet::editMember(const CrewMember &m)
{
    CrewSheet s(edit);
    s.m_member = m;
    s.m_memberId = m.id;
    return s;
}

CrewSheet CrewSheet::profileOf(const QString &memberId, const QString &displayName)
{
    CrewSheet s(profile);
    s.m_memberId = memberId;
    s.m_displayName = displayName;
    return s;
}

CrewSheet CrewSheet::groupSheet(const std::optional<CrewGroupInfo> &group)
{
    // The parameter hides the enumerator of the same name, so the kind has to be qualified.
    CrewSheet s(CrewSheet::group);
    s.m_group = group;
    return s;
}

CrewSheet CrewSheet::deleteGroupSheet(const CrewGroupInfo &group)
{
    CrewSheet s(deleteGroup);
    s.m_group = group;
    return s;
}

CrewSheet CrewSheet::tagSheet(const std::optional<CrewTagInfo> &tag)
{
    CrewSheet s(CrewSheet::tag);
    s.m_tag = tag;
    return s;
}

CrewSheet CrewSheet::addPerson()
{
    return CrewSheet(add);
}

QString CrewSheet::id() const
{
    switch (m_kind) {
    case edit:
        return QStringLiteral("edit-") + m_memberId;
    case profile:
        return QStringLiteral("profile-") + m_memberId;
    case group:
        // No group means the sheet creates one, hence "new".
        return QStringLiteral("group-") + (m_group ? m_group->id : QStringLiteral("new"));
    case deleteGroup:
        return QStringLiteral("delgroup-") + (m_group ? m_group->id : QString());
    case tag:
        return QStringLiteral("tag-") + (m_tag ? m_tag->id : QStringLiteral("new"));
    case add:
        break;
    }
    // Stands after the switch so that every path returns a string.
    return QStringLiteral("add");
}
