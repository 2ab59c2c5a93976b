#include "plan/PlanKeyLabel.h"

PlanKeyLabel PlanKeyLabel::decode(const Json::Object &o)
{
    return PlanKeyLabel{o.required<QString>(QStringLiteral("key")), o.required<QString>(QStringLiteral("label")),
                        o.optional<QString>(QStringLiteral("hint"))};
}
