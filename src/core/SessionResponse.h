#pragma once

#include "core/Json.h"
#include "core/User.h"

#include <QtCore/QString>

// The answer of a sign-in: the new session's bearer token and its user.
struct SessionResponse {
    QString token;
    User user;

    static SessionResponse decode(const Json::Object &o);
};
