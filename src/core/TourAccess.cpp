#include "core/TourAccess.h"

TourAccess TourAccess::decode(const Json::Object &o)
{
    // Read in the order of the service's key list, which puts "can" last; the first
    // broken key is the one reported.
    TourAccess access;
    access.perm = o.required<QString>(QStringLiteral("perm"));
    access.admin = o.required<bool>(QStringLiteral("admin"));
    access.pdf = o.required<bool>(QStringLiteral("pdf"));
    access.edit = o.required<bool>(QStringLiteral("edit"));
    access.memberId = o.optional<QString>(QStringLiteral("memberId"));
    access.areas = o.required<QMap<QString, bool>>(QStringLiteral("can"));
    return access;
}
