#include "account/AccountFlags.h"

AccountFlags AccountFlags::decode(const Json::Object &o)
{
    AccountFlags flags;
    flags.superadmin = o.required<bool>(QStringLiteral("superadmin"));
    return flags;
}
