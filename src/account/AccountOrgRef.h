#pragma once

#include "core/Json.h"

// A company the signed-in user belongs to, with the user's role there ("owner", "admin",
// "member"; other roles are kept as sent and labelled by the screens).
struct AccountOrgRef {
    QString id, name, role;

    static AccountOrgRef decode(const Json::Object &o);
    bool operator==(const AccountOrgRef &) const = default;
};
