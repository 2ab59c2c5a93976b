/*
 * Builds the account structs from parsed JSON: AccountOrgRef asks for its three strings by hand,
 * AccountFlags hands its ten field names to RB_JSON_DECODE.
 */
#include "account/AccountFlags.h"

#include "core/JsonFields.h"

AccountOrgRef AccountOrgRef::decode(const Json::Object &o)
{
    return AccountOrgRef{o.required<QString>(QStringLiteral("id")), o.required<QString>(QStringLiteral("name")),
                         o.required<QString>(QStringLiteral("role"))};
}

RB_JSON_DECODE(AccountFlags, superadmin, emailVerified, hasPassword, timeFormat, locale, canCreateTours, org,
               orgAdmin, orgs, appName)
