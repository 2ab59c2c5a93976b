#include "days/NoteData.h"

NoteData NoteData::decode(const Json::Object &o)
{
    return NoteData{
        o.required<QString>(QStringLiteral("id")),
        o.optional<QString>(QStringLiteral("title")),
        o.optional<QString>(QStringLiteral("body")),
        o.required<bool>(QStringLiteral("restricted")),
        o.required<QList<QString>>(QStringLiteral("audience")),
        o.optional<bool>(QStringLiteral("canEdit")),
    };
}
