#pragma once

#include "core/Json.h"

// What the service says about the signed-in user's account ("/api/v1/me/flags").
struct AccountFlags {
    bool superadmin = false; // an operator of the service

    static AccountFlags decode(const Json::Object &o);
    bool operator==(const AccountFlags &) const = default;
};
