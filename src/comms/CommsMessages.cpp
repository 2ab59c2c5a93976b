/*
 * Decodes the JSON of a tour's messages page, its sent messages and the answer to a send. Plain
 * field lists go through macros; the decoders written out add string lists, read by texts(), and
 * the part a message's detail inherits.
 */
#include "comms/CommsMessages.h"

#include "core/JsonFields.h"

namespace {

// Passes a missing list on as nothing, distinct from an empty one.
std::optional<QStringList> texts(const Json::Object &o, const QString &field)
{
    const auto list = o.optional<QList<QString>>(field);
    if (!list)
        return std::nullopt;
    return QStringList(*list);
}

} // namespace

RB_JSON_DECODE(CommsAudienceOption, id, key, name, color)

RB_JSON_DECODE(CommsPerson, id, key, name, group)

CommsSent CommsSent::decode(const Json::Object &o)
{
    CommsSent s;
    RB_JSON_READ(o, s, id, kind, title, body, sender, created);
    s.audience = texts(o, QStringLiteral("audience"));
    RB_JSON_READ(o, s, nTo, nRead, nPush);
    return s;
}

RB_JSON_DECODE(CommsMessages, canSend, received, sent, nMembers, nConnected, nPush, groups, tags, people)

RB_JSON_DECODE(CommsRecipient, name, group, readAt, deliveredAt, pushed)

CommsMessageDetail CommsMessageDetail::decode(const Json::Object &o)
{
    CommsMessageDetail d;
    // Assigns only the inherited part, so both types share one field list.
    static_cast<CommsSent &>(d) = CommsSent::decode(o);
    d.audienceNames = texts(o, QStringLiteral("audienceNames"));
    d.recipients = o.required<QList<CommsRecipient>>(QStringLiteral("recipients"));
    return d;
}

RB_JSON_DECODE(CommsSendResult, recipients, message)
