#include "merch/MerchAccess.h"

MerchAccessPerson MerchAccessPerson::decode(const Json::Object &o)
{
    return MerchAccessPerson{o.required<QString>(QStringLiteral("id")), o.required<QString>(QStringLiteral("name")),
                             o.optional<QString>(QStringLiteral("groupName")),
                             o.optional<QString>(QStringLiteral("groupColor")), o.optional<QString>(QStringLiteral("role"))};
}

MerchAccessMember MerchAccessMember::decode(const Json::Object &o)
{
    MerchAccessMember m;
    m.member = o.required<MerchAccessPerson>(QStringLiteral("member"));
    m.state = o.required<QString>(QStringLiteral("state"));
    m.canToggle = o.required<bool>(QStringLiteral("canToggle"));
    m.editPerm = o.required<bool>(QStringLiteral("editPerm"));
    m.use = o.required<bool>(QStringLiteral("use"));
    m.preset = o.optional<QString>(QStringLiteral("preset"));
    m.flags = o.required<MerchFlags>(QStringLiteral("flags"));
    m.artistIds = o.required<QList<QString>>(QStringLiteral("artistIds"));
    m.seeShared = o.required<bool>(QStringLiteral("seeShared"));
    return m;
}

MerchPreset MerchPreset::decode(const Json::Object &o)
{
    return MerchPreset{o.required<QString>(QStringLiteral("key")), o.required<QString>(QStringLiteral("label")),
                       o.required<QString>(QStringLiteral("description"))};
}

MerchAccessResponse MerchAccessResponse::decode(const Json::Object &o)
{
    MerchAccessResponse r;
    r.members = o.required<QList<MerchAccessMember>>(QStringLiteral("members"));
    r.presets = o.required<QList<MerchPreset>>(QStringLiteral("presets"));
    r.presetFlags = o.required<QMap<QString, MerchFlags>>(QStringLiteral("presetFlags"));
    r.flagLabels = o.required<QList<MerchKeyLabel>>(QStringLiteral("flagLabels"));
    r.tourArtists = o.required<QList<MerchArtist>>(QStringLiteral("tourArtists"));
    return r;
}
