#include "crew/CrewAnswers.h"

namespace {

QString field(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

CrewAddResponse CrewAddResponse::decode(const Json::Object &o)
{
    return {o.required<CrewMember>(field("member")), o.optional<CrewInvite>(field("invite"))};
}

CrewInviteResponse CrewInviteResponse::decode(const Json::Object &o)
{
    return {o.optional<CrewInvite>(field("invite")), o.required<CrewMember>(field("member"))};
}

CrewSuggestResponse::Hit CrewSuggestResponse::Hit::decode(const Json::Object &o)
{
    return {o.required<QString>(field("name")), o.required<QString>(field("email")), o.required<QString>(field("phone")),
            o.required<QString>(field("org"))};
}

CrewSuggestResponse CrewSuggestResponse::decode(const Json::Object &o)
{
    return {o.required<QList<Hit>>(field("results"))};
}

CrewProfileForm::Field CrewProfileForm::Field::decode(const Json::Object &o)
{
    return {o.required<QString>(field("key")),      o.required<QString>(field("label")),
            o.required<QString>(field("kind")),     o.optional<QString>(field("hint")),
            o.required<QString>(field("value")),    o.required<bool>(field("required")),
            o.required<bool>(field("sensitive")),   o.required<bool>(field("locked")),
            o.optional<QStringList>(field("options"))};
}

CrewProfileForm::Section CrewProfileForm::Section::decode(const Json::Object &o)
{
    return {o.required<QString>(field("key")), o.required<QString>(field("title")),
            o.required<QList<Field>>(field("fields"))};
}

CrewProfileForm CrewProfileForm::decode(const Json::Object &o)
{
    return {o.required<QString>(field("memberId")), o.required<QString>(field("name")),
            o.required<bool>(field("connected")),   o.required<int>(field("filled")),
            o.required<int>(field("total")),        o.required<bool>(field("unreadable")),
            o.required<QList<Section>>(field("sections"))};
}

CrewImportResponse::SourceTour CrewImportResponse::SourceTour::decode(const Json::Object &o)
{
    return {o.required<QString>(field("id")),         o.required<QString>(field("name")),
            o.optional<QString>(field("artist")),     o.optional<QString>(field("startDate")),
            o.optional<QString>(field("endDate")),    o.required<bool>(field("archived")),
            o.required<int>(field("nPeople"))};
}

CrewImportResponse::Person CrewImportResponse::Person::decode(const Json::Object &o)
{
    return {o.required<QString>(field("id")),          o.required<QString>(field("name")),
            o.optional<QString>(field("role")),        o.optional<QString>(field("email")),
            o.optional<QString>(field("groupName")),   o.optional<QString>(field("groupColor")),
            o.required<bool>(field("connected")),      o.required<bool>(field("already"))};
}

CrewImportResponse CrewImportResponse::decode(const Json::Object &o)
{
    return {o.required<QList<SourceTour>>(field("tours")), o.optional<QString>(field("sourceId")),
            o.required<QList<Person>>(field("people"))};
}

CrewImportResult CrewImportResult::decode(const Json::Object &o)
{
    return {o.required<int>(field("added")), o.required<int>(field("mailed")), o.required<QString>(field("source"))};
}
