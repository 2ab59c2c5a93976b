/*
 * Answers requests for a user's notifications, a tour's messages, notification settings, the help
 * chat and feedback out of one JSON document held in memory. addCommsRoutes ties each path to a
 * handler; a handler reads through file(), checks the request and, when it changes something,
 * hands a complete new document to store(). Qt's JSON classes have value semantics, so an edit to
 * a nested object reaches the shared state only once it has been inserted back at each level up to
 * the root. Refusals are returned before store() is called and so leave the document as it was.
 */
#include "standin/routes/Routes.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QUrlQuery>

namespace standin {

namespace {

// Everything of the inbox, the crew messages, the notification settings and the help chat
// lives in one file of the dataset, changed in memory by requests (see the fixtures README).
const QString kFile = QStringLiteral("comms/comms.json");

// Returns a copy. An absent document reads as an empty object, so lookups built on it yield empty
// values instead of failing.
QJsonObject file(Call &call)
{
    return call.state.files.value(kFile).toObject();
}

void store(Call &call, const QJsonObject &object)
{
    // Replaces the whole document: the object passed in has to start from a file() copy, or the
    // other sections would be lost.
    call.state.files.insert(kFile, object);
}

QJsonArray inboxOf(Call &call)
{
    // Inboxes are keyed by user id; a user without an entry gets an empty array.
    return file(call).value(QLatin1String("notifications")).toObject().value(call.user->id).toArray();
}

void setInbox(Call &call, const QJsonArray &items)
{
    // Rebuilds the path from the inside out: the items go into the user's slot, the slots into the
    // document, the document into the state. Without any one of these inserts the change would be
    // lost with its local copy.
    QJsonObject all = file(call);
    QJsonObject notifications = all.value(QLatin1String("notifications")).toObject();
    notifications.insert(call.user->id, items);
    all.insert(QStringLiteral("notifications"), notifications);
    store(call, all);
}

int unreadOf(const QJsonArray &items)
{
    // An item with no "read" flag counts as unread, because toBool() gives false for a missing
    // value.
    int n = 0;
    for (const QJsonValue &v : items)
        if (!v.toObject().value(QLatin1String("read")).toBool())
            ++n;
    return n;
}

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// GET /notifications: newest first as stored; "unread=1" keeps the unread ones; "limit" caps.
Answer notifications(Call &call)
{
    const QUrlQuery query(call.request.query);
    const bool onlyUnread = query.queryItemValue(QStringLiteral("unread")) == u"1";
    // Without the parameter the cap is 100. Text that is not a number becomes 0 through toInt(),
    // and a cap of 0 or less ends the loop at once with no items.
    const int limit = query.hasQueryItem(QStringLiteral("limit")) ? query.queryItemValue(QStringLiteral("limit")).toInt() : 100;
    const QJsonArray all = inboxOf(call);
    QJsonArray items;
    for (const QJsonValue &v : all) {
        // The cap counts items kept, not items looked at: with limit=2 and unread=1, an inbox of
        // read, unread, unread, unread yields the second and the third.
        if (items.size() >= limit)
            break;
        if (onlyUnread && v.toObject().value(QLatin1String("read")).toBool())
            continue;
        items.append(v);
    }
    // The unread number covers the whole inbox, whatever the filter and the cap left out.
    return Answer::json({{QStringLiteral("unread"), unreadOf(all)}, {QStringLiteral("items"), items}});
}

Answer count(Call &call)
{
    const QJsonArray all = inboxOf(call);
    QJsonObject answer{{QStringLiteral("n"), unreadOf(all)}};
    // The first item is the latest because the inbox is kept newest first. For an empty inbox both
    // keys are left out rather than sent as null.
    if (!all.isEmpty()) {
        answer.insert(QStringLiteral("latest_id"), all.first().toObject().value(QLatin1String("id")));
        answer.insert(QStringLiteral("latest_at"), all.first().toObject().value(QLatin1String("created")));
    }
    return Answer::json(answer);
}

// POST /notifications/read: {"ids", "unread"?} or {"all": true}.
Answer markRead(Call &call)
{
    const QJsonObject body = call.request.json();
    const bool all = body.value(QLatin1String("all")).toBool();
    const QJsonArray ids = body.value(QLatin1String("ids")).toArray();
    // With "all" set the ids are not needed and are ignored if sent; without it an empty or
    // missing list is refused.
    if (!all && ids.isEmpty())
        return Answer::message(422, QStringLiteral("Name the notifications."));
    // The flag is inverted: a request without "unread" marks as read, and "unread": true turns the
    // same items back to unread.
    const bool read = !body.value(QLatin1String("unread")).toBool();
    QJsonArray items = inboxOf(call);
    for (qsizetype i = 0; i < items.size(); ++i) {
        QJsonObject item = items.at(i).toObject();
        // Ids are compared as JSON values, so the type must match too: the number 5 does not find
        // the text "5". Ids that are not in the inbox are passed over silently.
        if (!all && !ids.contains(item.value(QLatin1String("id"))))
            continue;
        item.insert(QStringLiteral("read"), read);
        // The time goes with the flag: marking as unread sets it to null, and marking a read item
        // again gives it a new time.
        item.insert(QStringLiteral("read_at"), read ? QJsonValue(now()) : QJsonValue());
        items.replace(i, item);
    }
    setInbox(call, items);
    return Answer::json({{QStringLiteral("unread"), unreadOf(items)}});
}

// The tour's messages record: {"received": {user: [...]}, "sent": [...], "details": {id: ...},
// "n_members", "n_connected", "n_push", "groups", "tags", "people"}.
QJsonObject tourMessages(Call &call, const Tour &tour)
{
    // For reading only: sendMessage builds its own chain of copies, since it has to write each
    // level back.
    return file(call).value(QLatin1String("messages")).toObject().value(tour.id()).toObject();
}

bool maySend(const Tour &tour, const QString &userId)
{
    // A user with no entry in the tour's access gets an empty object, so both rights read as
    // false.
    const QJsonObject rights = tour.access.value(userId);
    return rights.value(QLatin1String("admin")).toBool() || rights.value(QLatin1String("edit")).toBool();
}

Answer messages(Call &call)
{
    Answer refusal;
    // A null tour means that memberTour has filled in the refusal, which is passed on unchanged.
    const Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    const QJsonObject record = tourMessages(call, *tour);
    const bool canSend = maySend(*tour, call.user->id);
    QJsonObject page{{QStringLiteral("can_send"), canSend},
                     {QStringLiteral("received"), record.value(QLatin1String("received")).toObject().value(call.user->id).toArray()}};
    // People who may only read get "can_send" and their own received messages. The sender's keys
    // are copied only where the record has them, so an absent number is left out instead of
    // appearing as null.
    if (canSend) {
        for (const char *key : {"sent", "n_members", "n_connected", "n_push", "groups", "tags", "people"})
            if (record.contains(QLatin1String(key)))
                page.insert(QLatin1String(key), record.value(QLatin1String(key)));
    }
    return Answer::json(page);
}

Answer sendMessage(Call &call)
{
    Answer refusal;
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    // The right is checked before the body is read, so someone who may not send gets 403 even with
    // an empty message.
    if (!maySend(*tour, call.user->id))
        return Answer::error(403, QStringLiteral("forbidden"));
    const QJsonObject body = call.request.json();
    const QString text = body.value(QLatin1String("body")).toString();
    if (text.trimmed().isEmpty())
        return Answer::message(422, QStringLiteral("Write a message first."));
    QJsonObject all = file(call);
    QJsonObject byTour = all.value(QLatin1String("messages")).toObject();
    QJsonObject record = byTour.value(tour->id()).toObject();
    const QJsonArray audience = body.value(QLatin1String("audience")).toArray();
    // Everyone on the tour, or as many people as were ticked (a group counts as three).
    const int members = record.value(QLatin1String("n_members")).toInt();
    // With ten members, an audience of one "p:" key and one group gives 1 + 3 = 4. Five groups
    // give 15, which is cut to 10, so the number never exceeds the membership. An empty audience
    // leaves it at all ten.
    int recipients = members;
    if (!audience.isEmpty()) {
        recipients = 0;
        for (const QJsonValue &key : audience)
            recipients += key.toString().startsWith(QLatin1String("p:")) ? 1 : 3;
        recipients = std::min(recipients, members);
    }
    const QString id = call.state.newId(QStringLiteral("msg-"));
    QJsonObject sent{{QStringLiteral("id"), id},
                     {QStringLiteral("kind"), QStringLiteral("message")},
                     {QStringLiteral("body"), text},
                     {QStringLiteral("sender"), call.user->name},
                     {QStringLiteral("created"), now()},
                     {QStringLiteral("audience"), audience},
                     {QStringLiteral("n_to"), recipients},
                     {QStringLiteral("n_read"), 0},
                     {QStringLiteral("n_push"), 0}};
    // A title is stored only when the request has one, so messages without it lack the key.
    if (body.contains(QLatin1String("title")))
        sent.insert(QStringLiteral("title"), body.value(QLatin1String("title")));
    QJsonArray list = record.value(QLatin1String("sent")).toArray();
    // New messages go to the front, which keeps the sent list newest first.
    list.prepend(sent);
    record.insert(QStringLiteral("sent"), list);
    QJsonObject details = record.value(QLatin1String("details")).toObject();
    // The detail is a second copy of the message, filed under the same id with a recipients list
    // added. messageDetail reads only this copy, so a later change to a sent message has to be
    // made in both places.
    QJsonObject detail = sent;
    detail.insert(QStringLiteral("recipients"), QJsonArray());
    details.insert(id, detail);
    record.insert(QStringLiteral("details"), details);
    byTour.insert(tour->id(), record);
    all.insert(QStringLiteral("messages"), byTour);
    store(call, all);
    return Answer::json({{QStringLiteral("recipients"), recipients}});
}

Answer messageDetail(Call &call)
{
    Answer refusal;
    const Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    // Checked before the id is looked up, so a member without the right gets 403 whether or not
    // the message exists.
    if (!maySend(*tour, call.user->id))
        return Answer::error(403, QStringLiteral("forbidden"));
    const QJsonObject details = tourMessages(call, *tour).value(QLatin1String("details")).toObject();
    const QString id = call.param(QStringLiteral("id"));
    if (!details.contains(id))
        return Answer::notFound();
    return Answer::json(details.value(id).toObject());
}

QJsonObject settingsOf(Call &call)
{
    QJsonObject settings = file(call).value(QLatin1String("settings")).toObject().value(call.user->id).toObject();
    // A user with nothing stored has both kinds of notification switched on.
    if (settings.isEmpty())
        settings = QJsonObject{{QStringLiteral("changes"), true}, {QStringLiteral("reminders"), true}};
    // Until resetCalendar has stored a token, the link uses one derived from the user id, so it
    // stays the same from request to request.
    const QString token = settings.value(QLatin1String("calendar_token")).toString(QStringLiteral("cal-") + call.user->id);
    // The authority keeps a port if the base URL has one, so the webcal link points to the same
    // server as the plain one.
    const QString host = QUrl(call.baseUrl).authority();
    settings.insert(QStringLiteral("calendar_url"), call.baseUrl + QStringLiteral("/cal/") + token + QStringLiteral(".ics"));
    settings.insert(QStringLiteral("calendar_webcal"), QStringLiteral("webcal://") + host + QStringLiteral("/cal/") + token + QStringLiteral(".ics"));
    // The token leaves only as part of the two links. This works on a local copy, so the stored
    // token stays.
    settings.remove(QStringLiteral("calendar_token"));
    return settings;
}

void changeSettings(Call &call, const std::function<void(QJsonObject &)> &change)
{
    QJsonObject all = file(call);
    QJsonObject byUser = all.value(QLatin1String("settings")).toObject();
    // The callback gets the stored record, not the result of settingsOf, so the derived links do
    // not end up in the document. Keys it leaves alone survive: saving the two switches keeps the
    // calendar token.
    QJsonObject mine = byUser.value(call.user->id).toObject();
    change(mine);
    byUser.insert(call.user->id, mine);
    all.insert(QStringLiteral("settings"), byUser);
    store(call, all);
}

Answer getSettings(Call &call)
{
    return Answer::json(settingsOf(call));
}

Answer saveSettings(Call &call)
{
    const QJsonObject body = call.request.json();
    // Both switches must be present as real booleans; otherwise a missing one would be stored as
    // no value at all.
    if (!body.value(QLatin1String("changes")).isBool() || !body.value(QLatin1String("reminders")).isBool())
        return Answer::message(422, QStringLiteral("Say which notifications you want."));
    changeSettings(call, [&](QJsonObject &mine) {
        mine.insert(QStringLiteral("changes"), body.value(QLatin1String("changes")));
        mine.insert(QStringLiteral("reminders"), body.value(QLatin1String("reminders")));
    });
    return Answer::json(settingsOf(call));
}

// The test notification lands in the user's own inbox, like any other.
Answer testNotification(Call &call)
{
    QJsonArray items = inboxOf(call);
    // Put at the front to keep the order newest first, on which count relies for its latest item.
    // Being unread, it also raises the unread number by one.
    items.prepend(QJsonObject{{QStringLiteral("id"), call.state.newId(QStringLiteral("n-test-"))},
                              {QStringLiteral("kind"), QStringLiteral("reminder")},
                              {QStringLiteral("title"), QStringLiteral("Test notification")},
                              {QStringLiteral("body"), QStringLiteral("Notifications reach you.")},
                              {QStringLiteral("created"), now()},
                              {QStringLiteral("read"), false}});
    setInbox(call, items);
    return Answer::json({});
}

Answer resetCalendar(Call &call)
{
    const QString token = call.state.newId(QStringLiteral("cal-") + call.user->id + u'-');
    // Storing the new token is enough to change both links, because settingsOf builds them afresh
    // on each request.
    changeSettings(call, [&](QJsonObject &mine) { mine.insert(QStringLiteral("calendar_token"), token); });
    return Answer::json(settingsOf(call));
}

Answer chatState(Call &call)
{
    // The chat counts as enabled unless the document says otherwise; chat uses the same default,
    // so the two agree.
    return Answer::json({{QStringLiteral("enabled"),
                          file(call).value(QLatin1String("chat")).toObject().value(QLatin1String("enabled")).toBool(true)}});
}

// Answers the last question from the dataset's canned answers, by a word it contains.
Answer chat(Call &call)
{
    const QJsonObject chat = file(call).value(QLatin1String("chat")).toObject();
    if (!chat.value(QLatin1String("enabled")).toBool(true))
        return Answer::message(503, QStringLiteral("off"));
    const QJsonArray history = call.request.json().value(QLatin1String("messages")).toArray();
    if (history.isEmpty())
        return Answer::message(422, QStringLiteral("Ask something."));
    const QString question = history.last().toObject().value(QLatin1String("text")).toString().toLower();
    // Both sides are in lower case, so case does not matter. The match is on part of the text
    // ("bus" is found in "business"), and the first fitting answer in stored order wins, so
    // narrower words belong before wider ones.
    for (const QJsonValue &v : chat.value(QLatin1String("answers")).toArray()) {
        const QJsonObject answer = v.toObject();
        if (question.contains(answer.value(QLatin1String("match")).toString().toLower()))
            return Answer::json({{QStringLiteral("ok"), true}, {QStringLiteral("text"), answer.value(QLatin1String("text"))}});
    }
    return Answer::json({{QStringLiteral("ok"), true},
                         {QStringLiteral("text"), chat.value(QLatin1String("fallback")).toString()}});
}

Answer feedback(Call &call)
{
    const QJsonObject body = call.request.json();
    // Blanks at the ends do not count: "ok" is refused with two characters, "yes" passes with
    // three.
    if (body.value(QLatin1String("message")).toString().trimmed().size() < 3)
        return Answer::message(422, QStringLiteral("Write a few words."));
    QJsonObject all = file(call);
    QJsonArray list = all.value(QLatin1String("feedback")).toArray();
    QJsonObject entry = body;
    // Set after copying the body, so a "user" sent by the client is overwritten with the caller's
    // id.
    entry.insert(QStringLiteral("user"), call.user->id);
    list.append(entry);
    all.insert(QStringLiteral("feedback"), list);
    store(call, all);
    return Answer::json({});
}

} // namespace

// Each route asks for Bearer access, and most handlers dereference call.user without a check, so
// they need a user to be set before they run. Paths shared by GET and POST are told apart by the
// method alone.
void addCommsRoutes(Router &router)
{
    const QString get = QStringLiteral("GET"), post = QStringLiteral("POST");
    router.add(get, QStringLiteral("/api/v1/notifications"), Access::Bearer, notifications);
    router.add(get, QStringLiteral("/api/v1/notifications/count"), Access::Bearer, count);
    router.add(post, QStringLiteral("/api/v1/notifications/read"), Access::Bearer, markRead);
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/messages"), Access::Bearer, messages);
    router.add(post, QStringLiteral("/api/v1/tours/{tour}/messages"), Access::Bearer, sendMessage);
    router.add(get, QStringLiteral("/api/v1/tours/{tour}/messages/{id}"), Access::Bearer, messageDetail);
    router.add(get, QStringLiteral("/api/v1/settings/notifications"), Access::Bearer, getSettings);
    router.add(post, QStringLiteral("/api/v1/settings/notifications"), Access::Bearer, saveSettings);
    router.add(post, QStringLiteral("/api/v1/settings/notifications/test"), Access::Bearer, testNotification);
    router.add(post, QStringLiteral("/api/v1/settings/notifications/calendar-reset"), Access::Bearer, resetCalendar);
    router.add(get, QStringLiteral("/api/v1/chat"), Access::Bearer, chatState);
    router.add(post, QStringLiteral("/api/v1/chat"), Access::Bearer, chat);
    router.add(post, QStringLiteral("/api/v1/feedback"), Access::Bearer, feedback);
}

} // namespace standin
