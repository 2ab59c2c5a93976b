#include "crew/CrewRecords.h"

#include "core/L10n.h"
#include "crew/CrewName.h"

namespace {

QString field(const char *name)
{
    return QString::fromLatin1(name);
}

QString levelLabel(const QList<CrewLevel> &levels, const std::optional<QString> &k)
{
    if (k) {
        for (const CrewLevel &level : levels) {
            if (level.key == *k)
                return L10n::t(level.label);
        }
    }
    return L10n::t("Like the group");
}

} // namespace

CrewTag CrewTag::decode(const Json::Object &o)
{
    return {o.required<QString>(field("id")), o.required<QString>(field("name")), o.optional<QString>(field("initials")),
            o.optional<QString>(field("color"))};
}

CrewProfile::Row CrewProfile::Row::decode(const Json::Object &o)
{
    return {o.required<QString>(field("label")), o.required<QString>(field("value"))};
}

CrewProfile::Section CrewProfile::Section::decode(const Json::Object &o)
{
    return {o.required<QString>(field("title")), o.required<QList<Row>>(field("rows"))};
}

CrewProfile CrewProfile::decode(const Json::Object &o)
{
    return {o.required<QList<Section>>(field("sections")), o.required<int>(field("filled")),
            o.required<int>(field("total")), o.required<QStringList>(field("missing")),
            o.optional<int>(field("passportWarn")), o.optional<QString>(field("copy"))};
}

CrewRights CrewRights::decode(const Json::Object &o)
{
    return {o.optional<QString>(field("permission")), o.optional<QString>(field("visibility")),
            o.required<QStringList>(field("custom")), o.required<QStringList>(field("visibilityGroups"))};
}

CrewMember CrewMember::decode(const Json::Object &o)
{
    CrewMember m;
    m.id = o.required<QString>(field("id"));
    m.name = o.required<QString>(field("name"));
    m.role = o.optional<QString>(field("role"));
    m.email = o.optional<QString>(field("email"));
    m.phone = o.optional<QString>(field("phone"));
    m.groupId = o.optional<QString>(field("groupId"));
    m.groupName = o.optional<QString>(field("groupName"));
    m.groupColor = o.optional<QString>(field("groupColor"));
    m.groupInitials = o.optional<QString>(field("groupInitials"));
    m.inviteStatus = o.required<QString>(field("inviteStatus"));
    m.connected = o.required<bool>(field("connected"));
    m.isTourAdmin = o.required<bool>(field("isTourAdmin"));
    m.isMe = o.required<bool>(field("isMe"));
    m.tags = o.required<QList<CrewTag>>(field("tags"));
    m.profile = o.optional<CrewProfile>(field("profile"));
    m.rights = o.optional<CrewRights>(field("rights"));
    return m;
}

QString CrewMember::initials() const
{
    const QString shown = CrewName::display(name, QString());
    if (shown.isEmpty())
        return QStringLiteral("?");
    const QStringList words = shown.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString out;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i)
        out += words.at(i).at(0);
    out = out.toUpper();
    return out.isEmpty() ? QStringLiteral("?") : out;
}

CrewSummary::Count CrewSummary::Count::decode(const Json::Object &o)
{
    return {o.required<QString>(field("label")), o.required<int>(field("count"))};
}

CrewSummary::Allergy CrewSummary::Allergy::decode(const Json::Object &o)
{
    return {o.required<QString>(field("name")), o.required<QString>(field("text"))};
}

CrewSummary CrewSummary::decode(const Json::Object &o)
{
    return {o.required<QList<Count>>(field("diets")), o.required<QList<Allergy>>(field("allergies")),
            o.required<QList<Count>>(field("shirts"))};
}

CrewResponse CrewResponse::decode(const Json::Object &o)
{
    return {o.required<QList<CrewMember>>(field("members")),
            o.required<QList<CrewGroupRef>>(field("groups")),
            o.optional<CrewSummary>(field("summary")),
            o.optional<QString>(field("myMemberId")),
            o.optional<QStringList>(field("myMissing")),
            o.required<bool>(field("canManage")),
            o.required<bool>(field("canAdd")),
            o.required<bool>(field("canInvite"))};
}

CrewGroupInfo CrewGroupInfo::decode(const Json::Object &o)
{
    return {o.required<QString>(field("id")),
            o.required<QString>(field("name")),
            o.optional<QString>(field("initials")),
            o.optional<QString>(field("color")),
            o.optional<QString>(field("defaultPermission")),
            o.optional<QString>(field("defaultVisibility")),
            o.required<QStringList>(field("defaultCustom")),
            o.required<QStringList>(field("defaultVisibilityGroups")),
            o.required<int>(field("nMembers")),
            o.required<int>(field("nItems"))};
}

CrewTagInfo CrewTagInfo::decode(const Json::Object &o)
{
    return {o.required<QString>(field("id")),
            o.required<QString>(field("name")),
            o.optional<QString>(field("initials")),
            o.optional<QString>(field("color")),
            o.optional<QString>(field("parentGroupId")),
            o.optional<QString>(field("parentName")),
            o.required<QStringList>(field("memberIds")),
            o.required<int>(field("nItems"))};
}

CrewMemberRef CrewMemberRef::decode(const Json::Object &o)
{
    return {o.required<QString>(field("id")), o.required<QString>(field("name")), o.optional<QString>(field("groupId")),
            o.optional<QString>(field("groupName"))};
}

CrewArea CrewArea::decode(const Json::Object &o)
{
    return {o.required<QString>(field("key")), o.required<QString>(field("label"))};
}

CrewLevel CrewLevel::decode(const Json::Object &o)
{
    return {o.required<QString>(field("key")), o.required<QString>(field("label")), o.optional<QString>(field("hint"))};
}

CrewCalendar CrewCalendar::decode(const Json::Object &o)
{
    return {o.required<QString>(field("target")), o.required<QString>(field("name")), o.required<QString>(field("kind")),
            o.optional<QString>(field("color")),   o.optional<QString>(field("https")), o.optional<QString>(field("webcal")),
            o.optional<QString>(field("lastFetched"))};
}

CrewOptions CrewOptions::decode(const Json::Object &o)
{
    return {o.required<QList<CrewGroupInfo>>(field("groups")),
            o.required<QList<CrewTagInfo>>(field("tags")),
            o.required<QList<CrewMemberRef>>(field("members")),
            o.required<QList<CrewArea>>(field("areas")),
            o.required<QList<CrewLevel>>(field("permissions")),
            o.required<QList<CrewLevel>>(field("visibility")),
            o.required<QStringList>(field("colors")),
            o.optional<QList<CrewCalendar>>(field("calendars")),
            o.required<bool>(field("canManage"))};
}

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

CrewInvite CrewInvite::decode(const Json::Object &o)
{
    return {o.required<QString>(field("link")), o.required<QString>(field("code")), o.optional<bool>(field("mailed")),
            o.optional<QString>(field("email"))};
}
