#include "comms/CommsItem.h"

#include "comms/CommsDate.h"

CommsTarget CommsTarget::decode(const Json::Object &o)
{
    return CommsTarget{
        o.optional<QString>(QStringLiteral("tourId")), o.optional<QString>(QStringLiteral("section")),
        o.optional<QString>(QStringLiteral("date")),   o.optional<QString>(QStringLiteral("area")),
        o.optional<QString>(QStringLiteral("path")),
    };
}

CommsItem CommsItem::decode(const Json::Object &o)
{
    CommsItem item;
    item.id = o.required<QString>(QStringLiteral("id"));
    item.kind = o.required<QString>(QStringLiteral("kind"));
    item.title = o.optional<QString>(QStringLiteral("title"));
    item.body = o.optional<QString>(QStringLiteral("body"));
    item.url = o.optional<QString>(QStringLiteral("url"));
    item.target = o.optional<CommsTarget>(QStringLiteral("target"));
    item.tourId = o.optional<QString>(QStringLiteral("tourId"));
    item.tourName = o.optional<QString>(QStringLiteral("tourName"));
    item.artist = o.optional<QString>(QStringLiteral("artist"));
    item.sender = o.optional<QString>(QStringLiteral("sender"));
    item.created = o.optional<QString>(QStringLiteral("created"));
    item.read = o.required<bool>(QStringLiteral("read"));
    item.readAt = o.optional<QString>(QStringLiteral("readAt"));
    return item;
}

QString CommsItem::tourLine() const
{
    QStringList parts;
    if (artist)
        parts << *artist;
    if (tourName)
        parts << *tourName;
    return parts.join(QStringLiteral(" – "));
}

QString CommsItem::displayTitle() const
{
    if (title && !title->isEmpty())
        return *title;
    return tourLine();
}

QString CommsItem::meta() const
{
    QStringList parts;
    const QString tour = tourLine();
    if (!tour.isEmpty())
        parts << tour;
    if (sender && !sender->isEmpty())
        parts << *sender;
    if (const auto date = CommsDate::parse(created))
        parts << CommsDate::medium(*date);
    return parts.join(QStringLiteral(" · "));
}

CommsInbox CommsInbox::decode(const Json::Object &o)
{
    return CommsInbox{o.required<int>(QStringLiteral("unread")), o.required<QList<CommsItem>>(QStringLiteral("items"))};
}

CommsCount CommsCount::decode(const Json::Object &o)
{
    return CommsCount{o.required<int>(QStringLiteral("n")), o.optional<QString>(QStringLiteral("latestId")),
                      o.optional<QString>(QStringLiteral("latestAt"))};
}

CommsUnread CommsUnread::decode(const Json::Object &o)
{
    return CommsUnread{o.required<int>(QStringLiteral("unread"))};
}

CommsOK CommsOK::decode(const Json::Object &o)
{
    return CommsOK{o.optional<QString>(QStringLiteral("message"))};
}
