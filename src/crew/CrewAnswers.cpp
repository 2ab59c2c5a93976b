#include "crew/CrewAnswers.h"

#include "core/JsonFields.h"

namespace {

QString field(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

RB_JSON_DECODE(CrewAddResponse, member, invite)

RB_JSON_DECODE(CrewInviteResponse, invite, member)

RB_JSON_DECODE(CrewSuggestResponse::Hit, name, email, phone, org)

RB_JSON_DECODE(CrewSuggestResponse, results)

CrewProfileForm::Field CrewProfileForm::Field::decode(const Json::Object &o)
{
    return {o.required<QString>(field("key")),      o.required<QString>(field("label")),
            o.required<QString>(field("kind")),     o.optional<QString>(field("hint")),
            o.required<QString>(field("value")),    o.required<bool>(field("required")),
            o.required<bool>(field("sensitive")),   o.required<bool>(field("locked")),
            o.optional<QStringList>(field("options"))};
}

RB_JSON_DECODE(CrewProfileForm::Section, key, title, fields)

RB_JSON_DECODE(CrewProfileForm, memberId, name, connected, filled, total, unreadable, sections)

RB_JSON_DECODE(CrewImportResponse::SourceTour, id, name, artist, startDate, endDate, archived, nPeople)

RB_JSON_DECODE(CrewImportResponse::Person, id, name, role, email, groupName, groupColor, connected, already)

RB_JSON_DECODE(CrewImportResponse, tours, sourceId, people)

RB_JSON_DECODE(CrewImportResult, added, mailed, source)
