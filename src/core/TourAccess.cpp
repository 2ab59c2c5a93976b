#include "core/TourAccess.h"

#include "core/JsonFields.h"

TourAccess TourAccess::decode(const Json::Object &o)
{
    // Read in the order of the service's key list, which puts "can" last; the first
    // broken key is the one reported.
    TourAccess access;
    RB_JSON_READ(o, access, perm, admin, pdf, edit, memberId);
    access.areas = o.required<QMap<QString, bool>>(QStringLiteral("can"));
    return access;
}
