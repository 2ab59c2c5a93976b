/*
 * Decodes the crew section's records and answers the lookups the editors make on them. Each
 * RB_JSON_DECODE line defines the decode() of one struct from the listed members, and nested
 * records have decoders of their own. The CrewOptions methods then search the decoded lists in
 * order, so the first entry with a matching key or id wins.
 */
#include "crew/CrewRecords.h"

#include "core/JsonFields.h"

#include "core/L10n.h"
#include "crew/CrewName.h"

namespace {

// Shared by permLabel() and visLabel(), which differ only in the list they pass. The label found
// is English and is translated here.
QString levelLabel(const QList<CrewLevel> &levels, const std::optional<QString> &k)
{
    if (k) {
        for (const CrewLevel &level : levels) {
            if (level.key == *k)
                return L10n::t(level.label);
        }
    }
    // Reached without a key and also when no level has it, so an unknown key reads as inherited.
    return L10n::t("Like the group");
}

} // namespace

// A field added to a struct has to be named in its list here too, or decoding does not fill it.
RB_JSON_DECODE(CrewTag, id, name, initials, color)

RB_JSON_DECODE(CrewProfile::Row, label, value)

RB_JSON_DECODE(CrewProfile::Section, title, rows)

RB_JSON_DECODE(CrewProfile, sections, filled, total, missing, passportWarn, copy)

RB_JSON_DECODE(CrewRights, permission, visibility, custom, visibilityGroups)

RB_JSON_DECODE(CrewMember, id, name, role, email, phone, groupId, groupName, groupColor, groupInitials, inviteStatus,
               connected, isTourAdmin, isMe, tags, profile, rights)

QString CrewMember::initials() const
{
    // The empty QString given as `missing` replaces the "Name missing" text, whose letters would
    // otherwise pass for initials.
    const QString shown = CrewName::display(name, QString());
    if (shown.isEmpty())
        return QStringLiteral("?");
    const QStringList words = shown.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString out;
    // Takes the first character of the first two words: "Anna Maria Berg" gives "AM", "Anna" gives
    // "A".
    for (qsizetype i = 0; i < words.size() && i < 2; ++i)
        out += words.at(i).at(0);
    out = out.toUpper();
    return out.isEmpty() ? QStringLiteral("?") : out;
}

RB_JSON_DECODE(CrewSummary::Count, label, count)

RB_JSON_DECODE(CrewSummary::Allergy, name, text)

RB_JSON_DECODE(CrewSummary, diets, allergies, shirts)

RB_JSON_DECODE(CrewResponse, members, groups, summary, myMemberId, myMissing, canManage, canAdd, canInvite)

RB_JSON_DECODE(CrewGroupInfo, id, name, initials, color, defaultPermission, defaultVisibility, defaultCustom,
               defaultVisibilityGroups, nMembers, nItems)

RB_JSON_DECODE(CrewTagInfo, id, name, initials, color, parentGroupId, parentName, memberIds, nItems)

RB_JSON_DECODE(CrewMemberRef, id, name, groupId, groupName)

RB_JSON_DECODE(CrewArea, key, label)

RB_JSON_DECODE(CrewLevel, key, label, hint)

RB_JSON_DECODE(CrewCalendar, target, name, kind, color, https, webcal, lastFetched)

RB_JSON_DECODE(CrewOptions, groups, tags, members, areas, permissions, visibility, colors, calendars, canManage)

QString CrewOptions::permLabel(const std::optional<QString> &k) const
{
    return levelLabel(permissions, k);
}

QString CrewOptions::visLabel(const std::optional<QString> &k) const
{
    return levelLabel(visibility, k);
}

QString CrewOptions::areaLabel(const QString &k) const
{
    for (const CrewArea &area : areas) {
        if (area.key == k)
            return L10n::t(area.label);
    }
    // An unknown key goes through the text lookup as if it were a label.
    return L10n::t(k);
}

QStringList CrewOptions::groupNames(const QStringList &ids) const
{
    QStringList names;
    for (const QString &id : ids) {
        if (const CrewGroupInfo *g = group(id))
            names.append(g->name);
    }
    return names;
}

// The pointer leads into `groups`: it holds only while these options live and the list is
// unchanged. Null for no id or an unknown one.
const CrewGroupInfo *CrewOptions::group(const std::optional<QString> &id) const
{
    if (!id)
        return nullptr;
    for (const CrewGroupInfo &g : groups) {
        if (g.id == *id)
            return &g;
    }
    return nullptr;
}

RB_JSON_DECODE(CrewInvite, link, code, mailed, email)
