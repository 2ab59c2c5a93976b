/*
 * Answers requests about a tour's people by reading one JSON object from the state, working on a
 * copy of it and, for a change, putting the whole object back. A changing handler starts with
 * editable or editableMember, which find the tour, load the crew and check the caller's rights;
 * those rights are flags inside the crew object itself. Lists taken out of the copy are edited,
 * inserted back and then saved with storeCrew. Refusals return before that last step, so a refused
 * request leaves the stored crew as it was. memberRecord and formOf build the answers from the
 * stored form, and addCrewRoutes binds the handlers to their paths.
 */
#include "standin/routes/Routes.h"

#include <QtCore/QJsonArray>
#include <QtCore/QUrl>

#include <functional>

// The crew exchanges: the roster and its editing options, people added, changed, invited,
// reminded and removed, profile forms, groups, tags, calendar links and the import from an
// earlier tour. A tour's crew is the file crew/*.json naming it; every change stays in memory.
// A tour without such a file has an empty crew that the user may not manage.
namespace standin {

namespace {

// These names are keys both in the stored crew and in the answers, so changing one changes the
// file format and the API together.
const QLatin1String kMembers("members");
const QLatin1String kGroups("groups");
const QLatin1String kTags("tags");

// A missing key, a null and a value that is not a string all read as the empty string, so callers
// can't tell them apart here. Where the difference matters, as in patchMember, they ask contains()
// first.
QString str(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// The default QJsonValue is JSON null, so an empty text keeps its key in the answer with the value
// null.
QJsonValue orNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

// The file key of a tour's crew ("crew/spring.json"); empty when none.
QString crewKey(const State &state, const QString &tourId)
{
    return state.tourFile(QLatin1String("crew/"), tourId);
}

// Returns a value of its own: edits to it reach the state only through storeCrew. The fallback
// object carries no can_ flags, and since flag reads a missing key as false, editable refuses
// changes to it.
QJsonObject crewOf(const State &state, const QString &tourId)
{
    const QString key = crewKey(state, tourId);
    if (key.isEmpty())
        return {{QStringLiteral("tour"), tourId}, {kMembers, QJsonArray{}}, {kGroups, QJsonArray{}}, {kTags, QJsonArray{}}};
    return state.files.value(key).toObject();
}

// Replaces the stored crew as a whole, so the caller has to pass the full object and not just the
// part it changed. For a tour without a file the id is percent-encoded into the new key, so that a
// slash in it adds no path level: "a/b" gives crew/a%2Fb.json.
void storeCrew(State &state, const QString &tourId, const QJsonObject &crew)
{
    QString key = crewKey(state, tourId);
    if (key.isEmpty())
        key = QStringLiteral("crew/") + QString::fromLatin1(QUrl::toPercentEncoding(tourId)) + QStringLiteral(".json");
    state.files.insert(key, crew);
}

// Only a JSON true counts; a missing key, the number 1 or the text "true" reads as false, so a
// right that is not spelled out is denied.
bool flag(const QJsonObject &crew, const char *key)
{
    return crew.value(QLatin1String(key)).toBool();
}

// Linear search for the first match, -1 when there is none. An empty id can match only a record
// whose own id is empty, missing or not a string, which is why a member without a group finds no
// group as long as the groups carry ids.
qsizetype indexById(const QJsonArray &list, const QString &id)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (str(list.at(i).toObject(), "id") == id)
            return i;
    }
    return -1;
}

// Not found is told by an empty object, so callers test isEmpty() before they use the result.
QJsonObject byId(const QJsonArray &list, const QString &id)
{
    const qsizetype i = indexById(list, id);
    return i < 0 ? QJsonObject() : list.at(i).toObject();
}

// The readable profile of a member made from the form's fields and the member's values.
QJsonValue profileOf(const QJsonObject &crew, const QJsonObject &member)
{
    // Without stored values the profile is null, which differs from an empty values object: that
    // one goes through the form and lists its required fields as missing.
    if (!member.contains(QLatin1String("profile_values")))
        return QJsonValue();
    const QJsonObject values = member.value(QLatin1String("profile_values")).toObject();
    QJsonArray sections;
    QJsonArray missing;
    QStringList copy;
    // A field counts as filled when its value has more than white space. With Name "Ana", a blank
    // required Diet and a blank optional Shirt, total is 3, filled is 1, missing holds Diet and
    // copy is "Name: Ana".
    int filled = 0, total = 0;
    for (const QJsonValue &s : crew.value(QLatin1String("profile_form")).toArray()) {
        QJsonArray rows;
        for (const QJsonValue &f : s.toObject().value(QLatin1String("fields")).toArray()) {
            const QJsonObject field = f.toObject();
            const QString value = values.value(str(field, "key")).toString();
            ++total;
            if (!value.trimmed().isEmpty()) {
                ++filled;
                // Only filled fields go into the copy text, one "label: value" line for each,
                // while the rows below also show the empty ones with a dash.
                copy.append(str(field, "label") + QStringLiteral(": ") + value);
            } else if (field.value(QLatin1String("required")).toBool()) {
                missing.append(str(field, "label"));
            }
            rows.append(QJsonObject{{QStringLiteral("label"), str(field, "label")},
                                    {QStringLiteral("value"), value.isEmpty() ? QStringLiteral("–") : value}});
        }
        sections.append(QJsonObject{{QStringLiteral("title"), str(s.toObject(), "title")}, {QStringLiteral("rows"), rows}});
    }
    QJsonObject profile{{QStringLiteral("sections"), sections}, {QStringLiteral("filled"), filled},
                        {QStringLiteral("total"), total},       {QStringLiteral("missing"), missing},
                        {QStringLiteral("copy"), copy.join(QLatin1Char('\n'))}};
    // The key is left out when the member has no such entry, instead of being sent as null.
    if (member.contains(QLatin1String("passport_warn")))
        profile.insert(QStringLiteral("passport_warn"), member.value(QLatin1String("passport_warn")));
    return profile;
}

// Builds the member as the client sees it. Group and tags are not taken from the member alone but
// looked up in `crew`, so after a change the edited crew must be passed, or the answer shows the
// old tags.
QJsonObject memberRecord(const QJsonObject &crew, const QJsonObject &m, const QString &userId)
{
    // A group_id that names no group of this crew gives an empty object here, and the member then
    // appears as having no group.
    const QJsonObject group = byId(crew.value(kGroups).toArray(), str(m, "group_id"));
    QJsonArray tags;
    for (const QJsonValue &t : crew.value(kTags).toArray()) {
        const QJsonObject tag = t.toObject();
        // Membership is kept on the tag as a list of member ids, not on the member, so finding a
        // member's tags means going through the tags.
        if (tag.value(QLatin1String("member_ids")).toArray().contains(m.value(QLatin1String("id"))))
            tags.append(QJsonObject{{QStringLiteral("id"), tag.value(QLatin1String("id"))},
                                    {QStringLiteral("name"), tag.value(QLatin1String("name"))},
                                    {QStringLiteral("initials"), tag.value(QLatin1String("initials"))},
                                    {QStringLiteral("color"), tag.value(QLatin1String("color"))}});
    }
    // Without a group, group_id is sent as null but the name, color and initials of the group are
    // left out: value() on the empty object is undefined, and QJsonObject drops a key whose value
    // is undefined. The is_me test asks for a non-empty userId first, as otherwise a member
    // without a user_id would match an empty caller id.
    QJsonObject out{{QStringLiteral("id"), m.value(QLatin1String("id"))},
                    {QStringLiteral("name"), str(m, "name")},
                    {QStringLiteral("role"), orNull(str(m, "role"))},
                    {QStringLiteral("email"), orNull(str(m, "email"))},
                    {QStringLiteral("phone"), orNull(str(m, "phone"))},
                    {QStringLiteral("group_id"), group.isEmpty() ? QJsonValue() : group.value(QLatin1String("id"))},
                    {QStringLiteral("group_name"), group.value(QLatin1String("name"))},
                    {QStringLiteral("group_color"), group.value(QLatin1String("color"))},
                    {QStringLiteral("group_initials"), group.value(QLatin1String("initials"))},
                    {QStringLiteral("invite_status"), str(m, "invite_status").isEmpty() ? QStringLiteral("none") : str(m, "invite_status")},
                    {QStringLiteral("connected"), m.value(QLatin1String("connected")).toBool()},
                    {QStringLiteral("is_tour_admin"), m.value(QLatin1String("is_tour_admin")).toBool()},
                    {QStringLiteral("is_me"), !userId.isEmpty() && str(m, "user_id") == userId},
                    {QStringLiteral("tags"), tags},
                    {QStringLiteral("profile"), profileOf(crew, m)}};
    // Rights are shown only in a crew the caller may manage. A member without stored rights gets
    // two empty lists, so the client finds both keys either way.
    if (flag(crew, "can_manage"))
        out.insert(QStringLiteral("rights"),
                   m.contains(QLatin1String("rights")) ? m.value(QLatin1String("rights"))
                                                       : QJsonObject{{QStringLiteral("custom"), QJsonArray{}},
                                                                     {QStringLiteral("visibility_groups"), QJsonArray{}}});
    return out;
}

// The roster needs no can_ flag, only what memberTour asks for. It passes the flags on so that the
// client can tell which actions to offer.
Answer crewAnswer(Call &call)
{
    Answer refusal;
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    const QJsonObject crew = crewOf(call.state, tour->id());
    QJsonArray members;
    // Both start as null and keep their keys in the answer: my_member_id stays null when no member
    // has the caller's user id.
    QJsonValue myId, myMissing;
    for (const QJsonValue &v : crew.value(kMembers).toArray()) {
        const QJsonObject record = memberRecord(crew, v.toObject(), call.user->id);
        members.append(record);
        if (record.value(QLatin1String("is_me")).toBool()) {
            myId = record.value(QLatin1String("id"));
            const QJsonObject profile = record.value(QLatin1String("profile")).toObject();
            // my_missing is set only for a non-empty list, so null covers both a complete profile
            // and a member without one; a null profile reads as an empty object here.
            if (!profile.value(QLatin1String("missing")).toArray().isEmpty())
                myMissing = profile.value(QLatin1String("missing"));
        }
    }
    QJsonArray groups;
    for (const QJsonValue &g : crew.value(kGroups).toArray()) {
        const QJsonObject group = g.toObject();
        // Only four fields are copied. The default rights that saveGroup stores on a group stay
        // out of the roster and are given by optionsAnswer instead.
        groups.append(QJsonObject{{QStringLiteral("id"), group.value(QLatin1String("id"))},
                                  {QStringLiteral("name"), group.value(QLatin1String("name"))},
                                  {QStringLiteral("initials"), group.value(QLatin1String("initials"))},
                                  {QStringLiteral("color"), group.value(QLatin1String("color"))}});
    }
    QJsonObject out{{kMembers, members},
                    {kGroups, groups},
                    {QStringLiteral("my_member_id"), myId},
                    {QStringLiteral("my_missing"), myMissing},
                    {QStringLiteral("can_manage"), flag(crew, "can_manage")},
                    {QStringLiteral("can_add"), flag(crew, "can_add")},
                    {QStringLiteral("can_invite"), flag(crew, "can_invite")}};
    if (crew.contains(QLatin1String("summary")))
        out.insert(QStringLiteral("summary"), crew.value(QLatin1String("summary")));
    return Answer::json(out);
}

Answer optionsAnswer(Call &call)
{
    Answer refusal;
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    const QJsonObject crew = crewOf(call.state, tour->id());
    // Either right is enough, since adding a person needs the groups and tags to choose from. It
    // matches what editable accepts for "can_add".
    if (!flag(crew, "can_manage") && !flag(crew, "can_add"))
        return Answer::message(403, QStringLiteral("You don't have access to this."));
    const QJsonArray people = crew.value(kMembers).toArray();
    QJsonArray groups;
    for (const QJsonValue &g : crew.value(kGroups).toArray()) {
        QJsonObject group = g.toObject();
        // The count is worked out from the members on each request and overwrites a stored
        // n_members. Members with the groups g-1, g-1 and g-2 give 2 for g-1 and 1 for g-2. The
        // other keys below are only filled in when absent.
        int n = 0;
        for (const QJsonValue &m : people)
            n += str(m.toObject(), "group_id") == str(group, "id") ? 1 : 0;
        group.insert(QStringLiteral("n_members"), n);
        if (!group.contains(QLatin1String("n_items")))
            group.insert(QStringLiteral("n_items"), 0);
        // Groups stored without these lists get empty ones, so the client can read them as arrays
        // without a check.
        for (const char *list : {"default_custom", "default_visibility_groups"}) {
            if (!group.contains(QLatin1String(list)))
                group.insert(QLatin1String(list), QJsonArray{});
        }
        groups.append(group);
    }
    QJsonArray tags;
    for (const QJsonValue &t : crew.value(kTags).toArray()) {
        QJsonObject tag = t.toObject();
        // deleteGroup leaves the parent_group_id of tags alone, so a tag may name a group that is
        // gone. Such a tag is sent with both the parent's id and its name as null; the stored tag
        // is not changed.
        const QJsonObject parent = byId(crew.value(kGroups).toArray(), str(tag, "parent_group_id"));
        tag.insert(QStringLiteral("parent_name"), parent.isEmpty() ? QJsonValue() : parent.value(QLatin1String("name")));
        if (parent.isEmpty())
            tag.insert(QStringLiteral("parent_group_id"), QJsonValue());
        if (!tag.contains(QLatin1String("n_items")))
            tag.insert(QStringLiteral("n_items"), 0);
        tags.append(tag);
    }
    QJsonArray refs;
    for (const QJsonValue &m : people) {
        const QJsonObject member = m.toObject();
        const QJsonObject group = byId(crew.value(kGroups).toArray(), str(member, "group_id"));
        // A short reference for choosing people, without email, phone, rights or profile, as this
        // answer also goes to callers who may only add.
        refs.append(QJsonObject{{QStringLiteral("id"), member.value(QLatin1String("id"))},
                                {QStringLiteral("name"), member.value(QLatin1String("name"))},
                                {QStringLiteral("group_id"), group.isEmpty() ? QJsonValue() : group.value(QLatin1String("id"))},
                                {QStringLiteral("group_name"), group.value(QLatin1String("name"))}});
    }
    QJsonObject out{{kGroups, groups},
                    {kTags, tags},
                    {kMembers, refs},
                    {QStringLiteral("can_manage"), flag(crew, "can_manage")}};
    // toArray() gives an empty array for a missing key, so these four lists are present in the
    // answer in any case.
    for (const char *list : {"areas", "permissions", "visibility", "colors"})
        out.insert(QLatin1String(list), crew.value(QLatin1String(list)).toArray());
    // The entries hold the addresses made by calendars(), so they go only to those who may manage
    // the crew; for others the key is left out.
    if (flag(crew, "can_manage"))
        out.insert(QStringLiteral("calendars"), crew.value(QLatin1String("calendars")).toArray());
    return Answer::json(out);
}

// The crew of the call's tour for a change, or nullptr with the refusal set.
struct Editing {
    Tour *tour = nullptr;
    // A working copy. Arrays and objects read from it are copies too, so an edited list has to be
    // inserted back before the crew is stored.
    QJsonObject crew;
};

// Loads the crew and checks one right, with can_manage standing in for any other. On true `e` is
// filled and `refusal` is untouched; on false the caller has to return `refusal` and leave `e`
// alone.
bool editable(Call &call, Answer &refusal, Editing &e, const char *right = "can_manage")
{
    e.tour = memberTour(call, refusal);
    if (!e.tour)
        return false;
    e.crew = crewOf(call.state, e.tour->id());
    if (!flag(e.crew, right) && !flag(e.crew, "can_manage")) {
        refusal = Answer::message(403, QStringLiteral("You don't have access to this."));
        return false;
    }
    return true;
}

// The member of the call's {member} segment, in a crew the caller may change: its index in
// `members` (the crew's list), or -1 with the refusal set.
qsizetype editableMember(Call &call, Answer &refusal, Editing &e, QJsonArray &members, const char *right = "can_manage")
{
    if (!editable(call, refusal, e, right))
        return -1;
    members = e.crew.value(kMembers).toArray();
    // The index belongs to `members` as filled just above and no longer fits once an entry is
    // removed. The list is a copy, so callers replace the entry in it and insert the list into
    // e.crew again.
    const qsizetype i = indexById(members, call.param(QStringLiteral("member")));
    if (i < 0)
        refusal = Answer::notFound();
    return i;
}

bool validEmail(const QString &email)
{
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    return at > 0 && email.indexOf(QLatin1Char('.'), at) > at + 1 && !email.contains(QLatin1Char(' '));
}

// Makes a new code on each call and returns it with its link for the answer. The crew is not
// changed here; callers set invite_status themselves. `mailed` has three states: unset leaves the
// key out, false says that no mail went out, and true also names the address.
QJsonObject inviteFor(State &state, const QJsonObject &member, std::optional<bool> mailed)
{
    const QString code = state.newId(QStringLiteral("INV-"));
    QJsonObject invite{{QStringLiteral("link"), QStringLiteral("https://roadbrindle.app/join/") + code.toLower()},
                       {QStringLiteral("code"), code}};
    if (mailed) {
        invite.insert(QStringLiteral("mailed"), *mailed);
        if (*mailed)
            invite.insert(QStringLiteral("email"), member.value(QLatin1String("email")));
    }
    return invite;
}

// Makes `tagIds` the member's full set of tags by rewriting the member list of each tag. The id is
// taken out first and appended again if chosen, so it can't appear twice. With t1 [a, b] and t2
// [b], setting a to [t2] gives t1 [b] and t2 [b, a]. Ids in `tagIds` that match no tag have no
// effect, and an empty list takes the member off every tag.
void setTags(QJsonObject &crew, const QString &memberId, const QJsonArray &tagIds)
{
    QJsonArray tags = crew.value(kTags).toArray();
    for (qsizetype i = 0; i < tags.size(); ++i) {
        QJsonObject tag = tags.at(i).toObject();
        QJsonArray ids;
        for (const QJsonValue &id : tag.value(QLatin1String("member_ids")).toArray()) {
            if (id.toString() != memberId)
                ids.append(id);
        }
        if (tagIds.contains(tag.value(QLatin1String("id"))))
            ids.append(memberId);
        tag.insert(QStringLiteral("member_ids"), ids);
        tags.replace(i, tag);
    }
    crew.insert(kTags, tags);
}

// Needs only can_add, unlike the other changes to a member. Name and email are checked before
// anything is made, so a refused request uses up no new id.
Answer addMember(Call &call)
{
    Answer refusal;
    Editing e;
    if (!editable(call, refusal, e, "can_add"))
        return refusal;
    const QJsonObject body = call.request.json();
    const QString name = str(body, "full_name").trimmed();
    const QString email = str(body, "email").trimmed();
    if (name.isEmpty())
        return Answer::message(422, QStringLiteral("Please enter a name."));
    // The email is optional: only a non-empty one has to pass the check.
    if (!email.isEmpty() && !validEmail(email))
        return Answer::message(422, QStringLiteral("Please enter a valid email address."));
    // Fields absent from the body are stored as empty strings, which memberRecord turns into null.
    // A group_id that fits no group is stored as sent and shown as no group.
    QJsonObject member{{QStringLiteral("id"), call.state.newId(QStringLiteral("m-"))},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("role"), str(body, "role_on_tour")},
                       {QStringLiteral("email"), email},
                       {QStringLiteral("phone"), str(body, "phone")},
                       {QStringLiteral("group_id"), str(body, "group_id")},
                       {QStringLiteral("invite_status"), QStringLiteral("none")}};
    // Stays null when no invite is made, which is what decides further down whether the answer has
    // an "invite" key.
    QJsonValue invite;
    // Invited with an address: the service mails at once. Without one it leaves the link to
    // a separate request.
    if (body.value(QLatin1String("invite")).toBool() && flag(e.crew, "can_invite") && !email.isEmpty()) {
        // Has to be set before the member is appended, because the array takes a copy; a later
        // change to `member` would not be stored.
        member.insert(QStringLiteral("invite_status"), QStringLiteral("pending"));
        invite = inviteFor(call.state, member, true);
    }
    QJsonArray members = e.crew.value(kMembers).toArray();
    members.append(member);
    e.crew.insert(kMembers, members);
    storeCrew(call.state, e.tour->id(), e.crew);
    QJsonObject out{{QStringLiteral("member"), memberRecord(e.crew, member, call.user->id)}};
    if (!invite.isNull())
        out.insert(QStringLiteral("invite"), invite);
    return Answer::json(out, 201);
}

// Changes just the plain fields that the body names, but replaces the rights as a whole. All
// checks come before the first edit.
Answer patchMember(Call &call)
{
    Answer refusal;
    Editing e;
    QJsonArray members;
    const qsizetype i = editableMember(call, refusal, e, members);
    if (i < 0)
        return refusal;
    const QJsonObject body = call.request.json();
    QJsonObject m = members.at(i).toObject();
    // Leaving the name out is fine and keeps the old one; sending it blank is refused.
    if (body.contains(QLatin1String("full_name")) && str(body, "full_name").trimmed().isEmpty())
        return Answer::message(422, QStringLiteral("Please enter a name."));
    const QString email = str(body, "email").trimmed();
    if (!email.isEmpty() && !validEmail(email))
        return Answer::message(422, QStringLiteral("Please enter a valid email address."));
    // Maps the body's names to the stored ones and copies the values as sent. A key that is absent
    // keeps its old value, while "phone": null stores null and so clears the phone, since str
    // reads null as empty.
    for (const auto &[from, to] : {std::pair{"full_name", "name"}, {"role_on_tour", "role"}, {"email", "email"},
                                   {"phone", "phone"}, {"group_id", "group_id"}}) {
        if (body.contains(QLatin1String(from)))
            m.insert(QLatin1String(to), body.value(QLatin1String(from)));
    }
    // Built from this body alone and not merged with the stored rights. A client that changes only
    // the name has to send the current rights along to keep them.
    QJsonObject rights{{QStringLiteral("custom"), body.value(QLatin1String("custom")).toArray()},
                       {QStringLiteral("visibility_groups"), body.value(QLatin1String("visibility_groups")).toArray()}};
    // Permission and visibility are stored only when given, so an absent key stands for no chosen
    // level.
    for (const char *level : {"permission", "visibility"}) {
        const QString key = str(body, level);
        if (!key.isEmpty())
            rights.insert(QLatin1String(level), key);
    }
    m.insert(QStringLiteral("rights"), rights);
    // For a member who is not connected the field is passed over without a refusal, and the old
    // value stays.
    if (body.contains(QLatin1String("is_tour_admin")) && m.value(QLatin1String("connected")).toBool())
        m.insert(QStringLiteral("is_tour_admin"), body.value(QLatin1String("is_tour_admin")).toBool());
    members.replace(i, m);
    e.crew.insert(kMembers, members);
    // An absent "tags" leaves the tags as they are, while an empty list clears them. This has to
    // happen before storing and before memberRecord, which reads the tags back from e.crew.
    if (body.contains(QLatin1String("tags")))
        setTags(e.crew, str(m, "id"), body.value(QLatin1String("tags")).toArray());
    storeCrew(call.state, e.tour->id(), e.crew);
    return Answer::json({{QStringLiteral("member"), memberRecord(e.crew, m, call.user->id)}});
}

Answer deleteMember(Call &call)
{
    Answer refusal;
    Editing e;
    QJsonArray members;
    const qsizetype i = editableMember(call, refusal, e, members);
    if (i < 0)
        return refusal;
    // Compares the account behind the member with the caller, not the member id, so managers can't
    // take themselves off the tour.
    if (str(members.at(i).toObject(), "user_id") == call.user->id)
        return Answer::message(422, QStringLiteral("You cannot remove yourself from the tour."));
    // Read before removeAt, because afterwards the index points to the next member or past the
    // end.
    const QString id = str(members.at(i).toObject(), "id");
    members.removeAt(i);
    e.crew.insert(kMembers, members);
    // An empty choice takes the id out of every tag, so no tag keeps the id of a member who is
    // gone.
    setTags(e.crew, id, {});
    storeCrew(call.state, e.tour->id(), e.crew);
    return Answer::json({});
}

Answer inviteMember(Call &call)
{
    Answer refusal;
    Editing e;
    QJsonArray members;
    const qsizetype i = editableMember(call, refusal, e, members, "can_invite");
    if (i < 0)
        return refusal;
    QJsonObject m = members.at(i).toObject();
    // Goes by invite_status and not by the "connected" flag. A pending member may be invited again
    // and gets a new code.
    if (str(m, "invite_status") == QLatin1String("connected"))
        return Answer::message(422, QStringLiteral("This person is already connected to the tour."));
    const bool send = call.request.json().value(QLatin1String("send")).toBool();
    // Left unset when the client asks only for a link, so the answer then has no "mailed" key.
    std::optional<bool> mailed;
    if (send)
        mailed = !str(m, "email").isEmpty() && !str(m, "email").endsWith(QLatin1String(".invalid"));
    // The status becomes pending whether or not a mail went out, as the link alone can be passed
    // on.
    m.insert(QStringLiteral("invite_status"), QStringLiteral("pending"));
    members.replace(i, m);
    e.crew.insert(kMembers, members);
    storeCrew(call.state, e.tour->id(), e.crew);
    return Answer::json({{QStringLiteral("invite"), inviteFor(call.state, m, mailed)},
                         {QStringLiteral("member"), memberRecord(e.crew, m, call.user->id)}});
}

// Checks the rights and that the member exists, then answers ok. Nothing is stored, and the invite
// status is not looked at.
Answer remind(Call &call)
{
    Answer refusal;
    Editing e;
    if (!editable(call, refusal, e))
        return refusal;
    const QString id = str(call.request.json(), "member_id");
    if (indexById(e.crew.value(kMembers).toArray(), id) < 0)
        return Answer::notFound();
    return Answer::json({{QStringLiteral("ok"), true}});
}

Answer suggest(Call &call)
{
    Answer refusal;
    Editing e;
    if (!editable(call, refusal, e, "can_invite"))
        return refusal;
    QString q;
    // The query is split before decoding, so an encoded & (%26) inside the value does not end it.
    // If q is given more than once, the last one counts.
    for (const QString &pair : call.request.query.split(QLatin1Char('&'))) {
        if (pair.startsWith(QLatin1String("q=")))
            q = QUrl::fromPercentEncoding(pair.mid(2).toUtf8());
    }
    q = q.trimmed();
    QJsonArray results;
    for (const QJsonValue &v : e.crew.value(QLatin1String("suggest")).toArray()) {
        const QJsonObject hit = v.toObject();
        // Matches any part of name, email or org without regard to case. An empty q is contained
        // in every text, so it returns the whole list.
        if (str(hit, "name").contains(q, Qt::CaseInsensitive) || str(hit, "email").contains(q, Qt::CaseInsensitive)
            || str(hit, "org").contains(q, Qt::CaseInsensitive))
            results.append(hit);
    }
    return Answer::json({{QStringLiteral("results"), results}});
}

// Gives the crew's form with the member's values filled in. Sections and fields keep the keys they
// have in the form; value and locked are set on each field, and two flags get a default. Here
// filled counts any value that is not the empty string.
QJsonObject formOf(const QJsonObject &crew, const QJsonObject &member)
{
    const QJsonObject values = member.value(QLatin1String("profile_values")).toObject();
    const QJsonObject locked = member.value(QLatin1String("profile_locked")).toObject();
    QJsonArray sections;
    int filled = 0, total = 0;
    for (const QJsonValue &s : crew.value(QLatin1String("profile_form")).toArray()) {
        QJsonObject section = s.toObject();
        QJsonArray fields;
        for (const QJsonValue &f : section.value(QLatin1String("fields")).toArray()) {
            QJsonObject field = f.toObject();
            const QString value = values.value(str(field, "key")).toString();
            field.insert(QStringLiteral("value"), value);
            for (const char *k : {"required", "sensitive"}) {
                if (!field.contains(QLatin1String(k)))
                    field.insert(QLatin1String(k), false);
            }
            field.insert(QStringLiteral("locked"), locked.value(str(field, "key")).toBool());
            ++total;
            filled += value.isEmpty() ? 0 : 1;
            fields.append(field);
        }
        section.insert(QStringLiteral("fields"), fields);
        sections.append(section);
    }
    return {{QStringLiteral("member_id"), member.value(QLatin1String("id"))},
            {QStringLiteral("name"), member.value(QLatin1String("name"))},
            {QStringLiteral("connected"), member.value(QLatin1String("connected")).toBool()},
            {QStringLiteral("filled"), filled},
            {QStringLiteral("total"), total},
            {QStringLiteral("unreadable"), member.value(QLatin1String("profile_unreadable")).toBool()},
            {QStringLiteral("sections"), sections}};
}

// Reading a profile form needs can_manage just as changing it does, because it goes through
// editable with the default right.
Answer getProfile(Call &call)
{
    Answer refusal;
    Editing e;
    if (!editable(call, refusal, e))
        return refusal;
    const QJsonObject m = byId(e.crew.value(kMembers).toArray(), call.param(QStringLiteral("member")));
    return m.isEmpty() ? Answer::notFound() : Answer::json(formOf(e.crew, m));
}

Answer putProfile(Call &call)
{
    Answer refusal;
    Editing e;
    QJsonArray members;
    const qsizetype i = editableMember(call, refusal, e, members);
    if (i < 0)
        return refusal;
    QJsonObject m = members.at(i).toObject();
    // Refused before merging, so that new values are not written over a profile marked as
    // unreadable.
    if (m.value(QLatin1String("profile_unreadable")).toBool())
        return Answer::message(409, QStringLiteral("The saved profile could not be read, so it cannot be changed right now."));
    QJsonObject values = m.value(QLatin1String("profile_values")).toObject();
    const QJsonObject locked = m.value(QLatin1String("profile_locked")).toObject();
    const QJsonObject fields = call.request.json().value(QLatin1String("fields")).toObject();
    // Merges into the stored values: fields the body does not name are kept, and locked ones are
    // skipped without an error. With diet "vegan" and a locked shirt "M", sending diet "" and
    // shirt "L" leaves diet "" and shirt "M". The answer shows what was really stored.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (!locked.value(it.key()).toBool())
            values.insert(it.key(), it.value().toString());
    }
    m.insert(QStringLiteral("profile_values"), values);
    members.replace(i, m);
    e.crew.insert(kMembers, members);
    storeCrew(call.state, e.tour->id(), e.crew);
    return Answer::json(formOf(e.crew, m));
}

// Ignores case, and skips the record with the id `except` so that a record may keep its own name.
// Changing "Band" to "BAND" on the same group passes, while a second group called "band" is
// refused. For a new record `except` is empty.
bool nameTaken(const QJsonArray &list, const QString &name, const QString &except)
{
    for (const QJsonValue &v : list) {
        if (str(v.toObject(), "id") != except && str(v.toObject(), "name").compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A group or tag made or changed from a request body: `param` names the path segment of an
// existing record (none for a new one), `fill` copies the body's fields into the record.
Answer saveNamed(Call &call, QLatin1String list, const char *param, const char *prefix, const char *taken,
                 const std::function<void(QJsonObject &, const QJsonObject &)> &fill)
{
    Answer refusal;
    Editing e;
    if (!editable(call, refusal, e))
        return refusal;
    const QJsonObject body = call.request.json();
    const QString id = call.param(QLatin1String(param));
    QJsonArray records = e.crew.value(list).toArray();
    // From here on -1 means a new record, because an id that was given but not found is refused
    // right after. The constant index therefore still tells 201 from 200 once the record has been
    // appended.
    const qsizetype i = id.isEmpty() ? -1 : indexById(records, id);
    if (!id.isEmpty() && i < 0)
        return Answer::notFound();
    const QString name = str(body, "name").trimmed();
    if (name.isEmpty())
        return Answer::message(422, QStringLiteral("Please enter a name."));
    if (nameTaken(records, name, id))
        return Answer::message(422, QLatin1String(taken));
    // A changed record starts from the stored one, so keys the request doesn't cover, such as
    // n_items, survive. A new id is drawn only now, after the checks.
    QJsonObject record = i < 0 ? QJsonObject{{QStringLiteral("id"), call.state.newId(QLatin1String(prefix))}}
                               : records.at(i).toObject();
    record.insert(QStringLiteral("name"), name);
    // Written even when the body lacks them, so a change has to send initials and color again or
    // they become empty.
    record.insert(QStringLiteral("initials"), str(body, "initials"));
    record.insert(QStringLiteral("color"), str(body, "color"));
    // Runs after the common fields, so it could overwrite them, and before the record is copied
    // into the list.
    fill(record, body);
    if (i < 0)
        records.append(record);
    else
        records.replace(i, record);
    e.crew.insert(list, records);
    storeCrew(call.state, e.tour->id(), e.crew);
    return Answer::json(record, i < 0 ? 201 : 200);
}

Answer saveGroup(Call &call)
{
    return saveNamed(call, kGroups, "group", "g-", "There is already a group with this name.",
                     [](QJsonObject &group, const QJsonObject &body) {
                         // The body's short names are stored with a default_ prefix, the form in
                         // which optionsAnswer gives the lists back. They are kept on the group
                         // only; the rights of its present members are not changed.
                         group.insert(QStringLiteral("default_permission"), str(body, "permission"));
                         group.insert(QStringLiteral("default_visibility"), str(body, "visibility"));
                         group.insert(QStringLiteral("default_custom"), body.value(QLatin1String("custom")).toArray());
                         group.insert(QStringLiteral("default_visibility_groups"),
                                      body.value(QLatin1String("visibility_groups")).toArray());
                     });
}

// Removes a group only if another one takes over its members, so no member is left with the id of
// a removed group.
Answer deleteGroup(Call &call)
{
    Answer refusal;
    Editing e;
    if (!editable(call, refusal, e))
        return refusal;
    const QString id = call.param(QStringLiteral("group"));
    QJsonArray groups = e.crew.value(kGroups).toArray();
    const qsizetype i = indexById(groups, id);
    if (i < 0)
        return Answer::notFound();
    QString query;
    for (const QString &pair : call.request.query.split(QLatin1Char('&'))) {
        if (pair.startsWith(QLatin1String("move_to=")))
            query = QUrl::fromPercentEncoding(pair.mid(8).toUtf8());
    }
    const QString moveTo = str(call.request.json(), "move_to");
    // The target has to be given twice, in the query and in the body, and the two must agree:
    // ?move_to=g-2 with a body naming g-2 passes, and either one alone is refused. The group being
    // deleted is still in the list at this point, so it has to be ruled out as its own target.
    if (moveTo.isEmpty() || moveTo == id || query != moveTo || indexById(groups, moveTo) < 0)
        return Answer::message(422, QStringLiteral("Choose the group that takes over the people and items."));
    groups.removeAt(i);
    e.crew.insert(kGroups, groups);
    QJsonArray members = e.crew.value(kMembers).toArray();
    for (qsizetype k = 0; k < members.size(); ++k) {
        QJsonObject m = members.at(k).toObject();
        // Only the group_id changes; the members keep their own rights and do not take on the
        // defaults of the new group.
        if (str(m, "group_id") == id) {
            m.insert(QStringLiteral("group_id"), moveTo);
            members.replace(k, m);
        }
    }
    e.crew.insert(kMembers, members);
    storeCrew(call.state, e.tour->id(), e.crew);
    return Answer::json({});
}

Answer saveTag(Call &call)
{
    return saveNamed(call, kTags, "tag", "tag-", "There is already a tag with this name.",
                     [](QJsonObject &tag, const QJsonObject &body) {
                         // An empty parent is stored as null. The member list is replaced by the
                         // body's "members", so leaving that out empties the tag.
                         tag.insert(QStringLiteral("parent_group_id"), orNull(str(body, "parent_group_id")));
                         tag.insert(QStringLiteral("member_ids"), body.value(QLatin1String("members")).toArray());
                     });
}

// Since membership is stored on the tag, removing the tag also takes it off its members, and no
// member record has to be touched.
Answer deleteTag(Call &call)
{
    Answer refusal;
    Editing e;
    if (!editable(call, refusal, e))
        return refusal;
    QJsonArray tags = e.crew.value(kTags).toArray();
    const qsizetype i = indexById(tags, call.param(QStringLiteral("tag")));
    if (i < 0)
        return Answer::notFound();
    tags.removeAt(i);
    e.crew.insert(kTags, tags);
    storeCrew(call.state, e.tour->id(), e.crew);
    return Answer::json({});
}

// Creates or switches off the link of a calendar that is already listed, picked by its target. No
// entry is ever added, so an unknown target ends in the 404 below. The answer is empty; the new
// addresses are read through optionsAnswer.
Answer calendars(Call &call)
{
    Answer refusal;
    Editing e;
    if (!editable(call, refusal, e))
        return refusal;
    const QJsonObject body = call.request.json();
    const QString action = str(body, "action");
    if (action != QLatin1String("create") && action != QLatin1String("off"))
        return Answer::message(422, QStringLiteral("Unknown action."));
    QJsonArray list = e.crew.value(QLatin1String("calendars")).toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject cal = list.at(i).toObject();
        if (str(cal, "target") != str(body, "target"))
            continue;
        // The entry itself stays in the list with its target, so a later "create" can find it
        // again.
        if (action == QLatin1String("off")) {
            cal.remove(QStringLiteral("https"));
            cal.remove(QStringLiteral("webcal"));
            cal.remove(QStringLiteral("last_fetched"));
        } else {
            // Both addresses share one new id and differ only in the scheme. A repeated "create"
            // overwrites the former pair, and last_fetched goes too, as it belonged to the old
            // address.
            const QString secret = call.state.newId(QStringLiteral("cal"));
            cal.insert(QStringLiteral("https"), QStringLiteral("https://cal.roadbrindle.app/") + secret + QStringLiteral(".ics"));
            cal.insert(QStringLiteral("webcal"), QStringLiteral("webcal://cal.roadbrindle.app/") + secret + QStringLiteral(".ics"));
            cal.remove(QStringLiteral("last_fetched"));
        }
        list.replace(i, cal);
        e.crew.insert(QStringLiteral("calendars"), list);
        storeCrew(call.state, e.tour->id(), e.crew);
        return Answer::json({});
    }
    return Answer::notFound();
}

// Someone counts as on the crew with the same email, ignoring case, or with exactly the same name.
// The check for an empty email is needed because two people without one would otherwise match each
// other.
bool alreadyOn(const QJsonArray &members, const QJsonObject &person)
{
    for (const QJsonValue &v : members) {
        const QJsonObject m = v.toObject();
        if ((!str(person, "email").isEmpty() && str(m, "email").compare(str(person, "email"), Qt::CaseInsensitive) == 0)
            || str(m, "name") == str(person, "name"))
            return true;
    }
    return false;
}

// Finds an earlier tour in the crew's own "import" list; an empty object means that it is not
// there.
QJsonObject sourceTour(const QJsonObject &crew, const QString &id)
{
    for (const QJsonValue &v : crew.value(QLatin1String("import")).toArray()) {
        if (str(v.toObject(), "id") == id)
            return v.toObject();
    }
    return {};
}

Answer importList(Call &call)
{
    Answer refusal;
    Editing e;
    if (!editable(call, refusal, e))
        return refusal;
    const QJsonArray sources = e.crew.value(QLatin1String("import")).toArray();
    QString from;
    for (const QString &pair : call.request.query.split(QLatin1Char('&'))) {
        if (pair.startsWith(QLatin1String("from=")))
            from = QUrl::fromPercentEncoding(pair.mid(5).toUtf8());
    }
    // Without a choice the first source is shown. With no sources at all `from` stays empty, which
    // is not an error: the answer then has empty lists and a null source_id.
    if (from.isEmpty() && !sources.isEmpty())
        from = str(sources.first().toObject(), "id");
    QJsonArray tours;
    for (const QJsonValue &v : sources) {
        const QJsonObject t = v.toObject();
        // The overview gives only the number of people for each tour; the people themselves are
        // sent for the chosen source alone.
        tours.append(QJsonObject{{QStringLiteral("id"), t.value(QLatin1String("id"))},
                                 {QStringLiteral("name"), t.value(QLatin1String("name"))},
                                 {QStringLiteral("artist"), t.value(QLatin1String("artist"))},
                                 {QStringLiteral("start_date"), t.value(QLatin1String("start_date"))},
                                 {QStringLiteral("end_date"), t.value(QLatin1String("end_date"))},
                                 {QStringLiteral("archived"), t.value(QLatin1String("archived")).toBool()},
                                 {QStringLiteral("n_people"), t.value(QLatin1String("people")).toArray().size()}});
    }
    const QJsonObject source = sourceTour(e.crew, from);
    if (!from.isEmpty() && source.isEmpty())
        return Answer::message(422, QStringLiteral("Choose a tour."));
    QJsonArray people;
    const QJsonArray members = e.crew.value(kMembers).toArray();
    for (const QJsonValue &v : source.value(QLatin1String("people")).toArray()) {
        QJsonObject p = v.toObject();
        // Makes "connected" a real boolean even if the source lacks it, and marks those whom
        // runImport would pass over.
        p.insert(QStringLiteral("connected"), p.value(QLatin1String("connected")).toBool());
        p.insert(QStringLiteral("already"), alreadyOn(members, p));
        people.append(p);
    }
    return Answer::json({{QStringLiteral("tours"), tours},
                         {QStringLiteral("source_id"), orNull(from)},
                         {QStringLiteral("people"), people}});
}

// Adds the picked people of one earlier tour as new members with new ids. Picking someone who is
// already on the crew is not an error; they are left out and not counted.
Answer runImport(Call &call)
{
    Answer refusal;
    Editing e;
    if (!editable(call, refusal, e))
        return refusal;
    const QJsonObject body = call.request.json();
    const QJsonObject source = sourceTour(e.crew, str(body, "from"));
    if (source.isEmpty())
        return Answer::message(422, QStringLiteral("Choose a tour."));
    const QJsonArray picked = body.value(QLatin1String("people")).toArray();
    if (picked.isEmpty())
        return Answer::message(422, QStringLiteral("Choose at least one person."));
    const bool invite = body.value(QLatin1String("invite")).toBool();
    QJsonArray members = e.crew.value(kMembers).toArray();
    int added = 0, mailed = 0;
    // Goes through the source's list and not the picked ids, so the source's order is kept and an
    // unknown id has no effect.
    for (const QJsonValue &v : source.value(QLatin1String("people")).toArray()) {
        const QJsonObject p = v.toObject();
        // Compares with the list as it grows in this loop, so two picked people with the same name
        // or email give only one member.
        if (!picked.contains(p.value(QLatin1String("id"))) || alreadyOn(members, p))
            continue;
        QString groupId;
        // Groups are matched by exact name within this crew, as the person's record carries a
        // group name. With no match the id stays empty and the member is shown without a group.
        for (const QJsonValue &g : e.crew.value(kGroups).toArray()) {
            if (str(g.toObject(), "name") == str(p, "group_name"))
                groupId = str(g.toObject(), "id");
        }
        const bool connected = p.value(QLatin1String("connected")).toBool();
        // Someone already connected needs no invitation. Of a connected person, one with an
        // address and one without, all imported with invite on, only the second is counted as
        // mailed and becomes pending; the third gets "none". That makes added 3 and mailed 1.
        const bool mails = !connected && invite && !str(p, "email").isEmpty();
        members.append(QJsonObject{{QStringLiteral("id"), call.state.newId(QStringLiteral("m-"))},
                                   {QStringLiteral("name"), str(p, "name")},
                                   {QStringLiteral("role"), str(p, "role")},
                                   {QStringLiteral("email"), str(p, "email")},
                                   {QStringLiteral("group_id"), groupId},
                                   {QStringLiteral("connected"), connected},
                                   {QStringLiteral("invite_status"),
                                    connected ? QStringLiteral("connected") : (mails ? QStringLiteral("pending") : QStringLiteral("none"))}});
        ++added;
        mailed += mails ? 1 : 0;
    }
    e.crew.insert(kMembers, members);
    storeCrew(call.state, e.tour->id(), e.crew);
    return Answer::json({{QStringLiteral("added"), added}, {QStringLiteral("mailed"), mailed},
                         {QStringLiteral("source"), str(source, "name")}});
}

} // namespace

// The one function here that is visible outside. The handlers read call.user without a null check,
// so they need a route access that sets the user; the finer rights are checked in the handlers
// themselves.
void addCrewRoutes(Router &router)
{
    const QString tour = QStringLiteral("/api/v1/tours/{tour}");
    const QString get = QStringLiteral("GET"), post = QStringLiteral("POST"), put = QStringLiteral("PUT");
    const QString patch = QStringLiteral("PATCH"), del = QStringLiteral("DELETE");
    router.add(get, tour + QStringLiteral("/crew"), Access::Bearer, crewAnswer);
    router.add(post, tour + QStringLiteral("/crew"), Access::Bearer, addMember);
    router.add(get, tour + QStringLiteral("/crew/options"), Access::Bearer, optionsAnswer);
    router.add(get, tour + QStringLiteral("/crew/suggest"), Access::Bearer, suggest);
    router.add(post, tour + QStringLiteral("/crew/remind"), Access::Bearer, remind);
    router.add(get, tour + QStringLiteral("/crew/import"), Access::Bearer, importList);
    router.add(post, tour + QStringLiteral("/crew/import"), Access::Bearer, runImport);
    // The names in braces must match those the handlers pass to call.param. Only PATCH and DELETE
    // are bound to the bare member path, so the GET and POST words options, suggest, remind and
    // import are not taken for member ids.
    router.add(patch, tour + QStringLiteral("/crew/{member}"), Access::Bearer, patchMember);
    router.add(del, tour + QStringLiteral("/crew/{member}"), Access::Bearer, deleteMember);
    router.add(post, tour + QStringLiteral("/crew/{member}/invite"), Access::Bearer, inviteMember);
    router.add(get, tour + QStringLiteral("/crew/{member}/profile"), Access::Bearer, getProfile);
    router.add(put, tour + QStringLiteral("/crew/{member}/profile"), Access::Bearer, putProfile);
    // One handler serves both making and changing: POST has no {group} segment, so saveNamed sees
    // an empty id and makes a new record, while PUT names the one to change. The tag routes below
    // work the same way.
    router.add(post, tour + QStringLiteral("/groups"), Access::Bearer, saveGroup);
    router.add(put, tour + QStringLiteral("/groups/{group}"), Access::Bearer, saveGroup);
    router.add(del, tour + QStringLiteral("/groups/{group}"), Access::Bearer, deleteGroup);
    router.add(post, tour + QStringLiteral("/tags"), Access::Bearer, saveTag);
    router.add(put, tour + QStringLiteral("/tags/{tag}"), Access::Bearer, saveTag);
    router.add(del, tour + QStringLiteral("/tags/{tag}"), Access::Bearer, deleteTag);
    router.add(post, tour + QStringLiteral("/calendars"), Access::Bearer, calendars);
}

} // namespace standin
