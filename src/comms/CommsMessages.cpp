#include "comms/CommsMessages.h"

namespace {

std::optional<QStringList> texts(const Json::Object &o, const QString &field)
{
    const auto list = o.optional<QList<QString>>(field);
    if (!list)
        return std::nullopt;
    return QStringList(*list);
}

} // namespace

CommsAudienceOption CommsAudienceOption::decode(const Json::Object &o)
{
    return CommsAudienceOption{o.required<QString>(QStringLiteral("id")), o.required<QString>(QStringLiteral("key")),
                               o.required<QString>(QStringLiteral("name")), o.optional<QString>(QStringLiteral("color"))};
}

CommsPerson CommsPerson::decode(const Json::Object &o)
{
    return CommsPerson{o.required<QString>(QStringLiteral("id")), o.required<QString>(QStringLiteral("key")),
                       o.required<QString>(QStringLiteral("name")), o.optional<QString>(QStringLiteral("group"))};
}

CommsSent CommsSent::decode(const Json::Object &o)
{
    CommsSent s;
    s.id = o.required<QString>(QStringLiteral("id"));
    s.kind = o.required<QString>(QStringLiteral("kind"));
    s.title = o.optional<QString>(QStringLiteral("title"));
    s.body = o.optional<QString>(QStringLiteral("body"));
    s.sender = o.optional<QString>(QStringLiteral("sender"));
    s.created = o.optional<QString>(QStringLiteral("created"));
    s.audience = texts(o, QStringLiteral("audience"));
    s.nTo = o.required<int>(QStringLiteral("nTo"));
    s.nRead = o.required<int>(QStringLiteral("nRead"));
    s.nPush = o.required<int>(QStringLiteral("nPush"));
    return s;
}

CommsMessages CommsMessages::decode(const Json::Object &o)
{
    CommsMessages m;
    m.canSend = o.required<bool>(QStringLiteral("canSend"));
    m.received = o.required<QList<CommsItem>>(QStringLiteral("received"));
    m.sent = o.optional<QList<CommsSent>>(QStringLiteral("sent"));
    m.nMembers = o.optional<int>(QStringLiteral("nMembers"));
    m.nConnected = o.optional<int>(QStringLiteral("nConnected"));
    m.nPush = o.optional<int>(QStringLiteral("nPush"));
    m.groups = o.optional<QList<CommsAudienceOption>>(QStringLiteral("groups"));
    m.tags = o.optional<QList<CommsAudienceOption>>(QStringLiteral("tags"));
    m.people = o.optional<QList<CommsPerson>>(QStringLiteral("people"));
    return m;
}

CommsRecipient CommsRecipient::decode(const Json::Object &o)
{
    return CommsRecipient{o.optional<QString>(QStringLiteral("name")), o.optional<QString>(QStringLiteral("group")),
                          o.optional<QString>(QStringLiteral("readAt")),
                          o.optional<QString>(QStringLiteral("deliveredAt")), o.optional<int>(QStringLiteral("pushed"))};
}

CommsMessageDetail CommsMessageDetail::decode(const Json::Object &o)
{
    CommsMessageDetail d;
    static_cast<CommsSent &>(d) = CommsSent::decode(o);
    d.audienceNames = texts(o, QStringLiteral("audienceNames"));
    d.recipients = o.required<QList<CommsRecipient>>(QStringLiteral("recipients"));
    return d;
}

CommsSendResult CommsSendResult::decode(const Json::Object &o)
{
    return CommsSendResult{o.optional<int>(QStringLiteral("recipients")), o.optional<QString>(QStringLiteral("message"))};
}
