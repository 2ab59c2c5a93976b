#include "comms/CommsSettings.h"

CommsSettings CommsSettings::decode(const Json::Object &o)
{
    return CommsSettings{o.required<bool>(QStringLiteral("changes")), o.required<bool>(QStringLiteral("reminders")),
                         o.optional<bool>(QStringLiteral("hasPush")), o.required<QString>(QStringLiteral("calendarUrl")),
                         o.required<QString>(QStringLiteral("calendarWebcal"))};
}
