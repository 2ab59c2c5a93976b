#include "core/SessionResponse.h"

SessionResponse SessionResponse::decode(const Json::Object &o)
{
    return SessionResponse{
        o.required<QString>(QStringLiteral("token")),
        o.required<User>(QStringLiteral("user")),
    };
}
