/*
 * Turns crew records into editable drafts and drafts into the JSON bodies that CrewModel sends.
 * The from() functions make missing texts empty and lists into sets; body() goes the other way.
 * For tags and people it first narrows the ticked ids to those the current options offer, so a
 * tick hidden by a change of group stays in the draft and returns with the group, but is not sent.
 */
#include "crew/CrewDrafts.h"

#include "crew/CrewName.h"
#include "crew/CrewStatus.h"

#include <QtCore/QJsonArray>

namespace {

// A QSet has no dependable order; sorting gives the same body for the same choice.
QJsonArray array(const QSet<QString> &set)
{
    return QJsonArray::fromStringList(crewSorted(set));
}

QSet<QString> setOf(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}

} // namespace

// Tests the same trimmed text that body() sends, so a name of blanks only is refused.
bool CrewPersonDraft::canSave() const
{
    return !crewTrimmed(name).isEmpty();
}

void CrewPersonDraft::preselectGroup(const std::optional<CrewOptions> &options)
{
    if (groupProposed || !options)
        return;
    // Set even when a group was already chosen or there are none, so that options arriving again
    // cannot replace a later "No group".
    groupProposed = true;
    if (groupId.isEmpty() && !options->groups.isEmpty())
        groupId = options->groups.first().id;
}

QJsonObject CrewPersonDraft::body(bool canInvite) const
{
    return {{QStringLiteral("full_name"), crewTrimmed(name)},
            {QStringLiteral("role_on_tour"), role},
            {QStringLiteral("email"), email},
            {QStringLiteral("phone"), phone},
            {QStringLiteral("group_id"), groupId},
            {QStringLiteral("invite"), canInvite && invite}};
}

CrewMemberDraft CrewMemberDraft::from(const CrewMember &m)
{
    CrewMemberDraft d;
    d.name = m.name;
    d.role = m.role.value_or(QString());
    d.email = m.email.value_or(QString());
    d.phone = m.phone.value_or(QString());
    d.groupId = m.groupId.value_or(QString());
    // Without rights the permission and visibility stay "", which stands for like the group, and
    // both sets stay empty.
    if (m.rights) {
        d.permission = m.rights->permission.value_or(QString());
        d.custom = setOf(m.rights->custom);
        d.visibility = m.rights->visibility.value_or(QString());
        d.visGroups = setOf(m.rights->visibilityGroups);
    }
    for (const CrewTag &tag : m.tags)
        d.tags.insert(tag.id);
    d.tourAdmin = m.isTourAdmin;
    return d;
}

bool CrewMemberDraft::canSave() const
{
    return !crewTrimmed(name).isEmpty();
}

// Follows the draft's group, not the stored one. With group "a" chosen, a tag without a parent and
// one under "a" are offered, one under "b" is not.
QList<CrewTagInfo> CrewMemberDraft::offeredTags(const std::optional<CrewOptions> &options) const
{
    QList<CrewTagInfo> out;
    if (!options)
        return out;
    for (const CrewTagInfo &tag : options->tags) {
        if (!tag.parentGroupId || *tag.parentGroupId == groupId)
            out.append(tag);
    }
    return out;
}

QJsonObject CrewMemberDraft::body(const CrewMember &m, const std::optional<CrewOptions> &options) const
{
    QSet<QString> sentTags;
    // After a move from group "a" to "b", tags ticked under "a" are still in the set; going
    // through the offered ones leaves them out.
    for (const CrewTagInfo &tag : offeredTags(options)) {
        if (tags.contains(tag.id))
            sentTags.insert(tag.id);
    }
    QJsonObject o{{QStringLiteral("full_name"), crewTrimmed(name)},
                  {QStringLiteral("role_on_tour"), role},
                  {QStringLiteral("email"), email},
                  {QStringLiteral("phone"), phone},
                  {QStringLiteral("group_id"), groupId},
                  {QStringLiteral("permission"), permission},
                  {QStringLiteral("custom"), array(custom)},
                  {QStringLiteral("visibility"), visibility},
                  {QStringLiteral("visibility_groups"), array(visGroups)},
                  {QStringLiteral("tags"), array(sentTags)}};
    if (m.connected)
        o.insert(QStringLiteral("is_tour_admin"), tourAdmin);
    return o;
}

CrewGroupDraft CrewGroupDraft::from(const std::optional<CrewGroupInfo> &group, const std::optional<CrewOptions> &options)
{
    const QStringList colors = options ? options->colors : QStringList();
    CrewGroupDraft d;
    if (group) {
        d.name = group->name;
        d.initials = group->initials.value_or(QString());
        d.color = group->color ? *group->color : (colors.isEmpty() ? QString() : colors.first());
        // These fallbacks match the draft's initial values, so a group without defaults opens like
        // a new one.
        d.permission = group->defaultPermission.value_or(QStringLiteral("read_only"));
        d.custom = setOf(group->defaultCustom);
        d.visibility = group->defaultVisibility.value_or(QStringLiteral("own_group"));
        d.visGroups = setOf(group->defaultVisibilityGroups);
    } else if (!colors.isEmpty()) {
        // Counts on from the existing groups and starts over at the end: with 8 colours, 3 groups
        // give index 3 and 8 groups give index 0. The branch is entered only with colours, so the
        // division is never by zero.
        const qsizetype n = options ? options->groups.size() : 0;
        d.color = colors.at(n % colors.size());
    }
    return d;
}

bool CrewGroupDraft::canSave() const
{
    return !crewTrimmed(name).isEmpty();
}

QJsonObject CrewGroupDraft::body() const
{
    return {{QStringLiteral("name"), crewTrimmed(name)},
            {QStringLiteral("initials"), initials},
            {QStringLiteral("color"), color},
            {QStringLiteral("permission"), permission},
            {QStringLiteral("custom"), array(custom)},
            {QStringLiteral("visibility"), visibility},
            {QStringLiteral("visibility_groups"), array(visGroups)}};
}

CrewTagDraft CrewTagDraft::from(const std::optional<CrewTagInfo> &tag, const std::optional<CrewOptions> &options)
{
    const QStringList colors = options ? options->colors : QStringList();
    CrewTagDraft d;
    if (tag) {
        d.name = tag->name;
        d.initials = tag->initials.value_or(QString());
        // A tag without a colour falls back to the last one, where a group takes the first.
        d.color = tag->color ? *tag->color : (colors.isEmpty() ? QString() : colors.last());
        d.parent = tag->parentGroupId.value_or(QString());
        d.members = setOf(tag->memberIds);
    } else if (!colors.isEmpty()) {
        const qsizetype n = options ? options->tags.size() : 0;
        // Shifted by four, so that tags start elsewhere in the list than groups: with 8 colours
        // the first tag gets index 4 and the sixth (4 + 5) % 8 = 1. With 4 colours or fewer the
        // remainder still keeps the index in range.
        d.color = colors.at((n + 4) % colors.size());
    }
    return d;
}

bool CrewTagDraft::canSave() const
{
    return !crewTrimmed(name).isEmpty();
}

QList<CrewMemberRef> CrewTagDraft::offered(const std::optional<CrewOptions> &options) const
{
    QList<CrewMemberRef> out;
    if (!options)
        return out;
    for (const CrewMemberRef &m : options->members) {
        // Someone without a group is offered only while the tag is for all groups.
        if (parent.isEmpty() || (m.groupId && *m.groupId == parent))
            out.append(m);
    }
    return out;
}

QJsonObject CrewTagDraft::body(const std::optional<CrewOptions> &options) const
{
    QSet<QString> sent;
    for (const CrewMemberRef &m : offered(options)) {
        if (members.contains(m.id))
            sent.insert(m.id);
    }
    return {{QStringLiteral("name"), crewTrimmed(name)},
            {QStringLiteral("initials"), initials},
            {QStringLiteral("color"), color},
            {QStringLiteral("parent_group_id"), parent},
            {QStringLiteral("members"), array(sent)}};
}
