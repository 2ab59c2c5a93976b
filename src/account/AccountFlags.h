#pragma once

#include "account/AccountOrgRef.h"
#include "core/Json.h"

#include <QtCore/QList>

#include <optional>

// What the service says about the signed-in user's account ("/api/v1/me/flags").
struct AccountFlags {
    bool superadmin = false; // an operator of the service
    bool emailVerified = false;
    bool hasPassword = false;
    std::optional<QString> timeFormat; // "24h" or "12h"
    std::optional<QString> locale;
    bool canCreateTours = false;
    std::optional<AccountOrgRef> org; // the current company
    bool orgAdmin = false;
    QList<AccountOrgRef> orgs;
    std::optional<QString> appName;

    static AccountFlags decode(const Json::Object &o);
    bool operator==(const AccountFlags &) const = default;
};
