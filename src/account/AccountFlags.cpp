#include "account/AccountFlags.h"

AccountOrgRef AccountOrgRef::decode(const Json::Object &o)
{
    return AccountOrgRef{o.required<QString>(QStringLiteral("id")), o.required<QString>(QStringLiteral("name")),
                         o.required<QString>(QStringLiteral("role"))};
}

AccountFlags AccountFlags::decode(const Json::Object &o)
{
    AccountFlags flags;
    flags.superadmin = o.required<bool>(QStringLiteral("superadmin"));
    flags.emailVerified = o.required<bool>(QStringLiteral("emailVerified"));
    flags.hasPassword = o.required<bool>(QStringLiteral("hasPassword"));
    flags.timeFormat = o.optional<QString>(QStringLiteral("timeFormat"));
    flags.locale = o.optional<QString>(QStringLiteral("locale"));
    flags.canCreateTours = o.required<bool>(QStringLiteral("canCreateTours"));
    flags.org = o.optional<AccountOrgRef>(QStringLiteral("org"));
    flags.orgAdmin = o.required<bool>(QStringLiteral("orgAdmin"));
    flags.orgs = o.required<QList<AccountOrgRef>>(QStringLiteral("orgs"));
    flags.appName = o.optional<QString>(QStringLiteral("appName"));
    return flags;
}
