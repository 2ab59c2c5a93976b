/*
 * Decodes the inbox answers from JSON and builds a notification's display lines from whichever of
 * its optional fields are there.
 */
#include "comms/CommsItem.h"

#include "core/JsonFields.h"

#include "comms/CommsDate.h"

RB_JSON_DECODE(CommsTarget, tourId, section, date, area, path)

RB_JSON_DECODE(CommsItem, id, kind, title, body, url, target, tourId, tourName, artist, sender, created, read, readAt)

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
    // An empty title counts as missing, so the row falls back to the tour line.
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
    // A creation date that is absent or cannot be read is left out, and no separator is left
    // behind.
    if (const auto date = CommsDate::parse(created))
        parts << CommsDate::medium(*date);
    return parts.join(QStringLiteral(" · "));
}

RB_JSON_DECODE(CommsInbox, unread, items)

RB_JSON_DECODE(CommsCount, n, latestId, latestAt)

RB_JSON_DECODE(CommsUnread, unread)

RB_JSON_DECODE(CommsOK, message)
