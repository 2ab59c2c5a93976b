/*
 * Answers the guest list calls of a tour from JSON held in State::files and registers them on the
 * router. Most handlers run through withBook, which checks membership, finds the tour's file and
 * hands over a Book with a working copy of it. A handler reads that copy through the small lookup
 * helpers, changes it and calls save(), which is the step that makes a change visible to later
 * calls; a refusal returns before it and leaves the stored file as it was. Ticket numbers are not
 * stored but counted anew from the requests whenever an answer needs them.
 */
#include "standin/routes/Routes.h"

#include <QtCore/QJsonArray>
#include <QtCore/QTime>
#include <QtCore/QUrl>

// The guest list's exchanges: the overview of a tour's shows, one show's guest list, requests
// and their actions (approve, decline, reopen, check-in), the rules of a show, the ticket
// limits of the tour and the door lists. A tour's guest list is one file "guests/*.json"
// (see tests/fixtures/README.md); every change goes into it in memory.
namespace standin {

namespace {

const QLatin1String kRequests("requests");
const QLatin1String kDays("days");

// A missing key or a value that is not a string gives an empty string, so callers test for
// emptiness instead of presence.
QString str(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// The file key of a tour's guest list; empty when the dataset has none.
QString fileKey(const State &state, const QString &tourId)
{
    return state.tourFile(QLatin1String("guests/"), tourId);
}

// One call's view of a guest list. data is a copy, so edits stay private to the call until save()
// puts the whole object back under key; a handler that returns early simply drops them. state is a
// reference and must outlive the Book.
struct Book {
    State &state;
    const Tour *tour;
    QString key;
    QJsonObject data;
    void save() { state.files.insert(key, data); }
};

// The member's tour and its guest list, or a refusal.
std::optional<Book> bookOf(Call &call, Answer &refusal, Tour *&tour)
{
    // On failure memberTour leaves its answer in refusal, which is passed on unchanged to the
    // caller.
    tour = memberTour(call, refusal);
    if (!tour)
        return std::nullopt;
    const QString key = fileKey(call.state, tour->id());
    if (key.isEmpty()) {
        refusal = Answer::notFound();
        return std::nullopt;
    }
    return Book{call.state, tour, key, call.state.files.value(key).toObject()};
}

// Managers are listed by user id in the file itself, so the role belongs to this tour's guest
// list. It dereferences call.user, so it must only run for calls with a signed-in user; the routes
// below are registered with Access::Bearer.
bool isManager(const Book &book, const Call &call)
{
    return book.data.value(QLatin1String("managers")).toArray().contains(QJsonValue(call.user->id));
}

// A route of a tour's guest list: the caller is a member (managersOnly: a manager) of a tour
// that has one.
Router::Handler withBook(std::function<Answer(Call &, Book &)> handler, bool managersOnly = false)
{
    // The handler is captured by value because the returned lambda lives on in the router after
    // withBook has returned. The order of the checks decides the answer: membership and a missing
    // guest list come first, the manager check second, and the handler runs only when they pass.
    return [handler, managersOnly](Call &call) -> Answer {
        Answer refusal;
        Tour *tour = nullptr;
        std::optional<Book> book = bookOf(call, refusal, tour);
        if (!book)
            return refusal;
        if (managersOnly && !isManager(*book, call))
            return Answer::message(403, QStringLiteral("Only the tour manager can do that."));
        return handler(call, *book);
    };
}

// Position of the show in the "days" array, or -1 when no show has that date. The first match wins
// if a date occurs twice. The index stays valid for a copy of the array as long as no day is
// added, removed or moved.
int dayIndex(const QJsonObject &data, const QString &date)
{
    const QJsonArray days = data.value(kDays).toArray();
    for (qsizetype i = 0; i < days.size(); ++i) {
        if (str(days.at(i).toObject(), "date") == date)
            return int(i);
    }
    return -1;
}

// The show of the call's {date}; nothing when the guest list has no such show.
std::optional<QJsonObject> showOf(const Call &call, const Book &book)
{
    const int index = dayIndex(book.data, call.param(QStringLiteral("date")));
    if (index < 0)
        return std::nullopt;
    return book.data.value(kDays).toArray().at(index).toObject();
}

// The rules in force for a day: the tour's, overridden by the day's own.
QJsonObject settingsOf(const QJsonObject &data, const QJsonObject &day)
{
    QJsonObject s = data.value(QLatin1String("settings")).toObject();
    const QJsonObject own = day.value(QLatin1String("settings")).toObject();
    // The override works key by key, not as a whole: a day that sets only admin_only still takes
    // require_approval and max_per_person from the tour.
    for (auto it = own.begin(); it != own.end(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

// The ticket limit in force for a day. Presence of the key decides, not its value: with a
// default_limit of 50, a day holding limit 0 gives 0, while a day without the key gives 50.
qint64 limitOf(const QJsonObject &data, const QJsonObject &day)
{
    if (day.contains(QLatin1String("limit")))
        return day.value(QLatin1String("limit")).toInteger();
    return data.value(QLatin1String("default_limit")).toInteger();
}

// Tickets a request takes: the guest plus the companions, so a plus of 3 makes 4. A request
// without plus counts as 1.
qint64 quantity(const QJsonObject &r)
{
    return 1 + r.value(QLatin1String("plus")).toInteger();
}

// Totals of one show. approved, pending and checkedIn count tickets, pendingRequests counts
// requests, and checkedIn is a part of approved, not an addition to it.
struct Counts {
    qint64 approved = 0, pending = 0, pendingRequests = 0, checkedIn = 0;
};

// Goes through the tour's requests and adds up those of the given date. An approved, checked-in
// request with plus 1 and a pending one with plus 2 give approved 2, checkedIn 2, pending 3 and
// pendingRequests 1. Rejected requests count nowhere.
Counts countsOf(const QJsonObject &data, const QString &date)
{
    Counts c;
    for (const QJsonValue &v : data.value(kRequests).toArray()) {
        const QJsonObject r = v.toObject();
        if (str(r, "day") != date)
            continue;
        if (str(r, "status") == QLatin1String("approved")) {
            c.approved += quantity(r);
            if (r.value(QLatin1String("checked_in")).toBool())
                c.checkedIn += quantity(r);
        } else if (str(r, "status") == QLatin1String("pending")) {
            c.pending += quantity(r);
            ++c.pendingRequests;
        }
    }
    return c;
}

// Falls back to the id itself when the dataset has no such user, so a row still shows who asked.
QString userName(const State &state, const QString &id)
{
    const User *user = state.userById(id);
    return user ? user->name : id;
}

// Looks the pass up among the tour's passes; an id that is not there gives an empty name.
QString passName(const QJsonObject &data, const QString &id)
{
    for (const QJsonValue &p : data.value(QLatin1String("passes")).toArray()) {
        if (str(p.toObject(), "id") == id)
            return str(p.toObject(), "name");
    }
    return {};
}

// The tour's passes as seen from one show: names come from the tour, quotas from the day. A pass
// without "quota" has none set for this show, which is different from a quota of 0.
QJsonArray passesOf(const QJsonObject &data, const QJsonObject &day, bool withUse)
{
    const QJsonObject quotas = day.value(QLatin1String("quotas")).toObject();
    QJsonArray out;
    for (const QJsonValue &v : data.value(QLatin1String("passes")).toArray()) {
        QJsonObject pass{{QStringLiteral("id"), v.toObject().value(QLatin1String("id"))},
                         {QStringLiteral("name"), v.toObject().value(QLatin1String("name"))}};
        const QString id = str(pass, "id");
        if (quotas.contains(id))
            pass.insert(QStringLiteral("quota"), quotas.value(id));
        if (withUse) {
            qint64 used = 0;
            for (const QJsonValue &r : data.value(kRequests).toArray()) {
                const QJsonObject o = r.toObject();
                // Pending requests use up a pass just as approved ones do; only rejected ones give
                // their tickets back. With one approved request of 2 and one pending request of 3,
                // used is 5.
                if (str(o, "day") == str(day, "date") && str(o, "pass_type_id") == id
                    && str(o, "status") != QLatin1String("rejected"))
                    used += quantity(o);
            }
            pass.insert(QStringLiteral("used"), used);
        }
        out.append(pass);
    }
    return out;
}

// The id is percent-encoded because it becomes a segment of the links sent to the client, where a
// slash or a space would break the path.
QString tourPath(const Tour &tour)
{
    return QStringLiteral("/api/v1/tours/") + QString::fromLatin1(QUrl::toPercentEncoding(tour.id()));
}

// An is_future flag in the data wins over the clock, so a show's answer can be fixed whatever day
// it is asked for. Without it the ISO dates are compared as text, which sorts them by time;
// today's show is not in the future.
bool isFuture(const QJsonObject &day)
{
    if (day.contains(QLatin1String("is_future")))
        return day.value(QLatin1String("is_future")).toBool();
    return str(day, "date") > QDate::currentDate().toString(Qt::ISODate);
}

// Lists the shows of a tour with their ticket totals. It is registered without withBook because a
// tour that has no guest list still gets an answer here, where withBook would refuse it.
Answer overview(Call &call)
{
    Answer refusal;
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    const QString key = fileKey(call.state, tour->id());
    if (key.isEmpty()) {
        // No guest list of its own: what the tour's outlook file says (the day sheet's card).
        QJsonObject answer{{QStringLiteral("manager"), false}, {QStringLiteral("can_export"), false},
                           {QStringLiteral("days"), QJsonArray()}};
        const QString outlook = call.state.tourFile(QLatin1String("outlook/"), tour->id());
        if (!outlook.isEmpty())
            answer.insert(QStringLiteral("days"),
                          call.state.files.value(outlook).toObject().value(QLatin1String("guests")).toObject().value(kDays));
        return Answer::json(answer);
    }
    // From here on the same state as in bookOf, built by hand since membership and key are already
    // known. Nothing is saved.
    Book book{call.state, tour, key, call.state.files.value(key).toObject()};
    const bool manager = isManager(book, call);
    QJsonArray days;
    for (const QJsonValue &v : book.data.value(kDays).toArray()) {
        const QJsonObject d = v.toObject();
        const Counts c = countsOf(book.data, str(d, "date"));
        // total is the limit in force, so a day without its own limit shows the tour's default.
        QJsonObject day{{QStringLiteral("date"), d.value(QLatin1String("date"))},
                        {QStringLiteral("total"), limitOf(book.data, d)},
                        {QStringLiteral("approved"), c.approved},
                        {QStringLiteral("pending"), c.pending},
                        {QStringLiteral("pending_requests"), c.pendingRequests}};
        // Copied only when the day has them, so the client gets no empty fields.
        for (const char *k : {"type", "city", "place", "status"}) {
            if (d.contains(QLatin1String(k)))
                day.insert(QLatin1String(k), d.value(QLatin1String(k)));
        }
        days.append(day);
    }
    QJsonObject answer{{QStringLiteral("manager"), manager},
                       {QStringLiteral("can_export"), manager},
                       {QStringLiteral("default_limit"), book.data.value(QLatin1String("default_limit"))},
                       {QStringLiteral("days"), days}};
    // The key is left out when the file names no default date.
    if (book.data.contains(QLatin1String("default_date")))
        answer.insert(QStringLiteral("default_date"), book.data.value(QLatin1String("default_date")));
    return Answer::json(answer);
}

// The rules of a show in the form that both dayList and readSettings send. Flags missing from the
// merged settings are off, except require_approval, which is on until something turns it off.
// "own" is true once the day holds settings or a limit of its own, which is how the client tells
// an exception from the tour's rules.
QJsonObject settingsAnswer(const QJsonObject &data, const QJsonObject &day)
{
    const QJsonObject s = settingsOf(data, day);
    QJsonObject out{{QStringLiteral("enabled"), true},
                    {QStringLiteral("admin_only"), s.value(QLatin1String("admin_only")).toBool()},
                    {QStringLiteral("total_tickets"), limitOf(data, day)},
                    {QStringLiteral("require_approval"), s.value(QLatin1String("require_approval")).toBool(true)},
                    {QStringLiteral("show_all_requests"), s.value(QLatin1String("show_all_requests")).toBool()},
                    {QStringLiteral("own"), day.contains(QLatin1String("settings")) || day.contains(QLatin1String("limit"))}};
    // No key means no maximum per person; newRequest makes the same test on the merged settings.
    if (s.contains(QLatin1String("max_per_person")))
        out.insert(QStringLiteral("max_per_person"), s.value(QLatin1String("max_per_person")));
    if (day.contains(QLatin1String("cutoff_date"))) {
        out.insert(QStringLiteral("cutoff_date"), day.value(QLatin1String("cutoff_date")));
        out.insert(QStringLiteral("cutoff_time"), day.value(QLatin1String("cutoff_time")));
        // Date and time joined for display, as in "2030-05-01 18:00".
        out.insert(QStringLiteral("cutoff_at"), str(day, "cutoff_date") + QLatin1Char(' ') + str(day, "cutoff_time"));
    }
    return out;
}

// Builds the page of one show: the rows the caller may see, the ticket summary, the passes and the
// flags that tell the client which actions to offer. A manager sees every request of the show;
// another member sees all of them only under show_all_requests, otherwise just their own.
Answer dayList(Call &call, Book &book)
{
    const QString date = call.param(QStringLiteral("date"));
    const std::optional<QJsonObject> show = showOf(call, book);
    if (!show)
        return Answer::notFound();
    const QJsonObject &day = *show;
    const bool manager = isManager(book, call);
    const QJsonObject settings = settingsAnswer(book.data, day);
    const bool showAll = settings.value(QLatin1String("show_all_requests")).toBool();
    const bool closed = day.value(QLatin1String("closed")).toBool();
    QJsonArray rows;
    for (const QJsonValue &v : book.data.value(kRequests).toArray()) {
        const QJsonObject r = v.toObject();
        if (str(r, "day") != date)
            continue;
        const bool mine = str(r, "requested_by") == call.user->id;
        if (!manager && !showAll && !mine)
            continue;
        // Works on a copy of the stored request, since the row gains fields that are computed for
        // this caller and must not end up in the file.
        QJsonObject row = r;
        // The client gets a name and the "mine" flag in place of the user id.
        row.remove(QStringLiteral("requested_by"));
        row.insert(QStringLiteral("quantity"), quantity(r));
        // A requested_name kept in the data takes precedence over the name of the user behind the
        // id.
        if (!r.contains(QLatin1String("requested_name")))
            row.insert(QStringLiteral("requested_name"), userName(call.state, str(r, "requested_by")));
        row.insert(QStringLiteral("mine"), mine);
        // The flags differ on purpose of status: a member is offered editing only while the
        // request is pending, but deletion of an own request at any status.
        row.insert(QStringLiteral("can_edit"), manager || (mine && str(r, "status") == QLatin1String("pending")));
        row.insert(QStringLiteral("can_delete"), manager || mine);
        if (!str(r, "pass_type_id").isEmpty())
            row.insert(QStringLiteral("pass_name"), passName(book.data, str(r, "pass_type_id")));
        rows.append(row);
    }
    // Counted over the show's whole list, not over the rows above, so a member who sees only their
    // own requests still gets the true totals.
    const Counts c = countsOf(book.data, date);
    const qint64 total = limitOf(book.data, day);
    QJsonObject summary{{QStringLiteral("approved"), c.approved},
                        {QStringLiteral("pending"), c.pending},
                        {QStringLiteral("checked_in"), c.checkedIn},
                        {QStringLiteral("pending_requests"), c.pendingRequests},
                        {QStringLiteral("total"), total}};
    // A total of 0 or less means no limit here, so "left" is omitted instead of being sent as 0.
    // Pending tickets are held back too: 20 in total with 12 approved and 5 pending leaves 3. The
    // floor of 0 covers a list that is already over its limit.
    if (total > 0)
        summary.insert(QStringLiteral("left"), std::max<qint64>(0, total - c.approved - c.pending));
    QJsonObject entry;
    for (const char *k : {"type", "place", "city"}) {
        if (day.contains(QLatin1String(k)))
            entry.insert(QLatin1String(k), day.value(QLatin1String(k)));
    }
    // can_request is false for everyone once the show is closed; while it is open, admin_only
    // shuts out members but not managers. only_own tells the client that the rows are a partial
    // view.
    QJsonObject answer{{QStringLiteral("date"), date},
                       {QStringLiteral("entry"), entry},
                       {QStringLiteral("manager"), manager},
                       {QStringLiteral("can_export"), manager},
                       {QStringLiteral("closed"), closed},
                       {QStringLiteral("can_request"),
                        !closed && (manager || !settings.value(QLatin1String("admin_only")).toBool())},
                       {QStringLiteral("only_own"), !manager && !showAll},
                       {QStringLiteral("is_future"), isFuture(day)},
                       {QStringLiteral("settings"), settings},
                       {QStringLiteral("summary"), summary},
                       {QStringLiteral("passes"), passesOf(book.data, day, true)},
                       {QStringLiteral("rows"), rows}};
    if (manager) {
        // These links must keep to the door-list routes registered in addGuestsRoutes, which also
        // admit managers only.
        const QString base = tourPath(*book.tour) + QStringLiteral("/guests/") + date + QStringLiteral("/door-list.");
        answer.insert(QStringLiteral("export"),
                      QJsonObject{{QStringLiteral("pdf"), base + QStringLiteral("pdf")}, {QStringLiteral("csv"), base + QStringLiteral("csv")}});
    }
    return Answer::json(answer);
}

// The fields a client may set on a request. takeFields demands each of them and copies nothing
// else, so a body cannot change id, day, status or requested_by by sending them along.
const char *const kRequestKeys[] = {"first_name", "last_name", "affiliation", "plus",  "pass_type_id",
                                    "aftershow",  "email",     "phone",       "notes"};

// The request's fields as the editor sends them; an error text when they don't do.
QString takeFields(const QJsonObject &body, QJsonObject &request)
{
    // All checks run before the first copy, so request is untouched when an error text comes back.
    // An empty text means success.
    for (const char *key : kRequestKeys) {
        if (!body.contains(QLatin1String(key)))
            return QStringLiteral("Missing field: ") + QLatin1String(key);
    }
    // One of the two names is enough, but blanks alone do not count as a name.
    if (str(body, "first_name").trimmed().isEmpty() && str(body, "last_name").trimmed().isEmpty())
        return QStringLiteral("Give the guest a name.");
    // The default of -1 makes a plus that is not a whole number fail the range check below. With
    // the upper bound of 49 a single request covers at most 50 tickets.
    const qint64 plus = body.value(QLatin1String("plus")).toInteger(-1);
    if (plus < 0 || plus > 49)
        return QStringLiteral("Companions must be between 0 and 49.");
    for (const char *key : kRequestKeys)
        request.insert(QLatin1String(key), body.value(QLatin1String(key)));
    return {};
}

// Adds a request to a show. The checks run from the show to the fields to the limit per person,
// and the id is drawn only after they have passed, so a refused call uses none up.
Answer newRequest(Call &call, Book &book)
{
    const QString date = call.param(QStringLiteral("date"));
    const std::optional<QJsonObject> show = showOf(call, book);
    if (!show)
        return Answer::notFound();
    const QJsonObject &day = *show;
    const bool manager = isManager(book, call);
    // This applies to managers as well; a closed list takes no new requests from anyone.
    if (day.value(QLatin1String("closed")).toBool())
        return Answer::message(422, QStringLiteral("The guest list for this show is closed."));
    QJsonObject request;
    const QString error = takeFields(call.request.json(), request);
    if (!error.isEmpty())
        return Answer::message(422, error);
    const QJsonObject settings = settingsOf(book.data, day);
    // The limit counts the guest too: with max_per_person 4, a plus of 3 passes and a plus of 4
    // makes 5 tickets and is refused. Managers are exempt.
    if (!manager && settings.contains(QLatin1String("max_per_person"))
        && quantity(request) > settings.value(QLatin1String("max_per_person")).toInteger())
        return Answer::message(422, QStringLiteral("That is more tickets than one person may request."));
    // A manager's own request needs no approval. For others approval is required unless the merged
    // settings say otherwise, the same default that settingsAnswer reports.
    const bool approved = manager || !settings.value(QLatin1String("require_approval")).toBool(true);
    const QString id = call.state.newId(QStringLiteral("g-"));
    request.insert(QStringLiteral("id"), id);
    request.insert(QStringLiteral("day"), date);
    request.insert(QStringLiteral("status"), approved ? QStringLiteral("approved") : QStringLiteral("pending"));
    request.insert(QStringLiteral("requested_by"), call.user->id);
    request.insert(QStringLiteral("checked_in"), false);
    // QJsonObject hands out arrays by value, so the changed array has to be put back into data
    // before saving.
    QJsonArray requests = book.data.value(kRequests).toArray();
    requests.append(request);
    book.data.insert(kRequests, requests);
    book.save();
    return Answer::json({{QStringLiteral("id"), id}, {QStringLiteral("status"), request.value(QLatin1String("status"))}}, 201);
}

// The request of the call's {id} and whether the caller may change it; a refusal otherwise.
int requestIndex(Call &call, const Book &book, Answer &refusal, bool forManagerOnly)
{
    // Returns the position in "requests", which the caller must use on the same data before the
    // array changes. An unknown id leaves a 404 in refusal, a request the caller may not touch a
    // 403.
    const QJsonArray requests = book.data.value(kRequests).toArray();
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const QJsonObject r = requests.at(i).toObject();
        if (str(r, "id") != call.param(QStringLiteral("id")))
            continue;
        const bool manager = isManager(book, call);
        const bool mine = str(r, "requested_by") == call.user->id;
        // With forManagerOnly even the member who made the request is refused; without it, owner
        // and manager both pass.
        if (!manager && (forManagerOnly || !mine)) {
            refusal = Answer::message(403, QStringLiteral("Only the tour manager can do that."));
            return -1;
        }
        return int(i);
    }
    refusal = Answer::notFound();
    return -1;
}

// Overwrites the editable fields of an existing request. As takeFields writes into the stored
// object, the id, day, status and check-in state stay as they were.
Answer editRequest(Call &call, Book &book)
{
    Answer refusal;
    const int index = requestIndex(call, book, refusal, false);
    if (index < 0)
        return refusal;
    QJsonArray requests = book.data.value(kRequests).toArray();
    QJsonObject request = requests.at(index).toObject();
    const QString error = takeFields(call.request.json(), request);
    if (!error.isEmpty())
        return Answer::message(422, error);
    requests.replace(index, request);
    book.data.insert(kRequests, requests);
    book.save();
    return Answer::json({{QStringLiteral("id"), request.value(QLatin1String("id"))}, {QStringLiteral("status"), request.value(QLatin1String("status"))}});
}

// Removes the request for good, unlike a decline, which keeps it as rejected. Its tickets become
// free at once because the totals are counted from the remaining list.
Answer deleteRequest(Call &call, Book &book)
{
    Answer refusal;
    const int index = requestIndex(call, book, refusal, false);
    if (index < 0)
        return refusal;
    QJsonArray requests = book.data.value(kRequests).toArray();
    requests.removeAt(index);
    book.data.insert(kRequests, requests);
    book.save();
    return Answer::noContent();
}

// Runs one manager action on a request. The manager check sits in requestIndex, so an id that does
// not exist gives 404 to members too, before their role matters.
Answer requestAction(Call &call, Book &book)
{
    Answer refusal;
    const int index = requestIndex(call, book, refusal, true);
    if (index < 0)
        return refusal;
    QJsonArray requests = book.data.value(kRequests).toArray();
    QJsonObject request = requests.at(index).toObject();
    const QString action = call.param(QStringLiteral("action"));
    QJsonObject answer{{QStringLiteral("id"), request.value(QLatin1String("id"))}};
    if (action == QLatin1String("approve") || action == QLatin1String("decline") || action == QLatin1String("reopen")) {
        // The action words differ from the stored status: decline is kept as "rejected", and
        // reopen turns the request back to "pending" whatever it was before.
        const QString status = action == QLatin1String("approve") ? QStringLiteral("approved")
            : action == QLatin1String("decline")                  ? QStringLiteral("rejected")
                                                                  : QStringLiteral("pending");
        request.insert(QStringLiteral("status"), status);
        // Only approved guests can be checked in, so a request that leaves that status loses its
        // check-in and the time with it. Otherwise a guest approved again later would already
        // appear as checked in.
        if (status != QLatin1String("approved")) {
            request.insert(QStringLiteral("checked_in"), false);
            request.remove(QStringLiteral("checked_in_local"));
        }
        answer.insert(QStringLiteral("status"), status);
    } else if (action == QLatin1String("checkin")) {
        // The body must say true or false outright. A missing "on" is refused rather than read as
        // false, which would undo a check-in by accident.
        const QJsonValue on = call.request.json().value(QLatin1String("on"));
        if (!on.isBool())
            return Answer::message(422, QStringLiteral("Say whether the guest is checked in."));
        if (str(request, "status") != QLatin1String("approved"))
            return Answer::message(422, QStringLiteral("Only approved guests can be checked in."));
        request.insert(QStringLiteral("checked_in"), on.toBool());
        // The time is the local clock as "HH:mm" and exists only while the guest is checked in.
        // Sending true again replaces it with the current time.
        if (on.toBool())
            request.insert(QStringLiteral("checked_in_local"), QTime::currentTime().toString(QStringLiteral("HH:mm")));
        else
            request.remove(QStringLiteral("checked_in_local"));
        answer.insert(QStringLiteral("checked_in"), on.toBool());
        if (on.toBool())
            answer.insert(QStringLiteral("checked_in_local"), request.value(QLatin1String("checked_in_local")));
    } else {
        // An unknown action ends here before anything is written back.
        return Answer::notFound();
    }
    requests.replace(index, request);
    book.data.insert(kRequests, requests);
    book.save();
    return Answer::json(answer);
}

// "" clears, a whole number sets; anything else is refused.
bool readLimit(const QJsonValue &value, std::optional<qint64> &out)
{
    // Limits arrive as text, the way a form field sends them: "12" and " 12 " set 12, while the
    // JSON number 12, "1.5", "-3" and a missing key are refused. out changes only when the result
    // is true, and an empty out afterwards means cleared.
    if (!value.isString())
        return false;
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) {
        out.reset();
        return true;
    }
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || n < 0)
        return false;
    out = n;
    return true;
}

Answer readSettings(Call &call, Book &book)
{
    const std::optional<QJsonObject> show = showOf(call, book);
    if (!show)
        return Answer::notFound();
    const QJsonObject &day = *show;
    return Answer::json({{QStringLiteral("settings"), settingsAnswer(book.data, day)},
                         {QStringLiteral("passes"), passesOf(book.data, day, true)}});
}

// Stores the rules of one show (scope "day") or of the whole tour (scope "tour"), together with
// this show's quotas and, if named, a new pass. The edits go to copies and to book.data, so a
// refusal at any point before save() leaves the stored file unchanged.
Answer writeSettings(Call &call, Book &book)
{
    const int index = dayIndex(book.data, call.param(QStringLiteral("date")));
    if (index < 0)
        return Answer::notFound();
    const QJsonObject body = call.request.json();
    const QString scope = str(body, "scope");
    if (scope != QLatin1String("day") && scope != QLatin1String("tour"))
        return Answer::message(422, QStringLiteral("Choose this show or all shows."));
    std::optional<qint64> total, maxPer;
    if (!readLimit(body.value(QLatin1String("total_tickets")), total))
        return Answer::message(422, QStringLiteral("Tickets must be a whole number."));
    if (!readLimit(body.value(QLatin1String("max_per_person")), maxPer))
        return Answer::message(422, QStringLiteral("Max. per person must be a whole number."));
    QJsonObject rules{{QStringLiteral("require_approval"), body.value(QLatin1String("require_approval")).toBool()},
                      {QStringLiteral("show_all_requests"), body.value(QLatin1String("show_all_requests")).toBool()},
                      {QStringLiteral("admin_only"), body.value(QLatin1String("admin_only")).toBool()}};
    if (maxPer)
        rules.insert(QStringLiteral("max_per_person"), *maxPer);

    // The index came from this same array, and nothing has reordered it since.
    QJsonArray days = book.data.value(kDays).toArray();
    QJsonObject day = days.at(index).toObject();
    // Quotas are per show; a new pass joins the tour's passes.
    QJsonObject quotas = day.value(QLatin1String("quotas")).toObject();
    const QJsonObject sentQuotas = body.value(QLatin1String("quotas")).toObject();
    // Quotas are merged into the existing ones: a pass that is not sent keeps its quota, "10" sets
    // it to 10, "0" keeps a quota of 0 and "" removes it.
    for (auto it = sentQuotas.begin(); it != sentQuotas.end(); ++it) {
        std::optional<qint64> quota;
        if (!readLimit(it.value(), quota))
            return Answer::message(422, QStringLiteral("Quotas must be whole numbers."));
        if (quota)
            quotas.insert(it.key(), *quota);
        else
            quotas.remove(it.key());
    }
    day.insert(QStringLiteral("quotas"), quotas);
    const QString newPass = str(body, "new_pass").trimmed();
    // A blank name adds no pass. A new one starts without a quota, as its id is made here and the
    // client could not have sent one for it.
    if (!newPass.isEmpty()) {
        QJsonArray passes = book.data.value(QLatin1String("passes")).toArray();
        passes.append(QJsonObject{{QStringLiteral("id"), call.state.newId(QStringLiteral("pass-"))},
                                  {QStringLiteral("name"), newPass}});
        book.data.insert(QStringLiteral("passes"), passes);
    }
    // The rules become the day's own. The limit is written even when the field was empty, as 0, so
    // from now on the day no longer follows the tour's default_limit.
    if (scope == QLatin1String("day")) {
        day.insert(QStringLiteral("settings"), rules);
        if (total)
            day.insert(QStringLiteral("limit"), *total);
        else
            day.insert(QStringLiteral("limit"), 0);
        // A cutoff belongs to a single show and is touched only in this scope; leaving out
        // cutoff_date clears both date and time.
        if (body.contains(QLatin1String("cutoff_date"))) {
            day.insert(QStringLiteral("cutoff_date"), body.value(QLatin1String("cutoff_date")));
            day.insert(QStringLiteral("cutoff_time"), body.value(QLatin1String("cutoff_time")));
        } else {
            day.remove(QStringLiteral("cutoff_date"));
            day.remove(QStringLiteral("cutoff_time"));
        }
        days.replace(index, day);
    } else {
        // Put back first so that the new quotas are kept; the loop below then reads this day along
        // with the others.
        days.replace(index, day);
        book.data.insert(QStringLiteral("settings"), rules);
        book.data.insert(QStringLiteral("default_limit"), total.value_or(0));
        // Drops the exceptions of all shows, because a day's own settings or limit would still
        // override the tour's rules just stored. Quotas and cutoffs stay.
        for (qsizetype i = 0; i < days.size(); ++i) {
            QJsonObject d = days.at(i).toObject();
            d.remove(QStringLiteral("settings"));
            d.remove(QStringLiteral("limit"));
            days.replace(i, d);
        }
    }
    book.data.insert(kDays, days);
    book.save();
    return Answer::json({{QStringLiteral("ok"), true}});
}

// Limits of the tour and its shows, as sent by both readLimits and writeLimits. Here "total" is
// only the day's own limit, not the default as in overview, and "own" tells a limit of 0 from
// having none, since both give 0.
QJsonObject limitsAnswer(const QJsonObject &data)
{
    QJsonArray days;
    for (const QJsonValue &v : data.value(kDays).toArray()) {
        const QJsonObject d = v.toObject();
        const Counts c = countsOf(data, str(d, "date"));
        QJsonObject day{{QStringLiteral("date"), d.value(QLatin1String("date"))},
                        {QStringLiteral("total"), d.value(QLatin1String("limit")).toInteger()},
                        {QStringLiteral("own"), d.contains(QLatin1String("limit"))},
                        {QStringLiteral("approved"), c.approved},
                        {QStringLiteral("pending"), c.pending}};
        for (const char *k : {"type", "city", "place", "status", "capacity"}) {
            if (d.contains(QLatin1String(k)))
                day.insert(QLatin1String(k), d.value(QLatin1String(k)));
        }
        days.append(day);
    }
    return {{QStringLiteral("default"), data.value(QLatin1String("default_limit")).toInteger()}, {QStringLiteral("days"), days}};
}

Answer readLimits(Call &, Book &book)
{
    return Answer::json(limitsAnswer(book.data));
}

// Sets the default limit and those of the shows sent, keyed by date. Shows that are not sent keep
// what they have, and one bad entry refuses the whole call, as nothing is stored until the end.
Answer writeLimits(Call &call, Book &book)
{
    const QJsonObject body = call.request.json();
    std::optional<qint64> def;
    if (!readLimit(body.value(QLatin1String("default")), def))
        return Answer::message(422, QStringLiteral("Limits must be whole numbers."));
    const QJsonObject sent = body.value(QLatin1String("days")).toObject();
    QJsonArray days = book.data.value(kDays).toArray();
    for (auto it = sent.begin(); it != sent.end(); ++it) {
        // Looked up in book.data while the edits go to days. Both hold the shows in the same
        // order, so the index fits either.
        const int index = dayIndex(book.data, it.key());
        if (index < 0)
            return Answer::message(422, QStringLiteral("No show on ") + it.key());
        std::optional<qint64> limit;
        if (!readLimit(it.value(), limit))
            return Answer::message(422, QStringLiteral("Limits must be whole numbers."));
        QJsonObject d = days.at(index).toObject();
        // An empty text removes the day's limit and lets it follow the default again, whereas "0"
        // stays as a limit of its own.
        if (limit)
            d.insert(QStringLiteral("limit"), *limit);
        else
            d.remove(QStringLiteral("limit"));
        days.replace(index, d);
    }
    book.data.insert(kDays, days);
    book.data.insert(QStringLiteral("default_limit"), def.value_or(0));
    book.save();
    return Answer::json(limitsAnswer(book.data));
}

// The list for the door: approved guests of one show, one line each, in the order of the stored
// requests. Checked-in guests stay on it and are marked "yes".
Answer doorList(Call &call, Book &book, bool pdf)
{
    const QString date = call.param(QStringLiteral("date"));
    if (dayIndex(book.data, date) < 0)
        return Answer::notFound();
    // The column titles must match the order of the values joined below. Both formats are built
    // from these lines.
    QStringList lines{QStringLiteral("Last name,First name,Tickets,Pass,Checked in")};
    for (const QJsonValue &v : book.data.value(kRequests).toArray()) {
        const QJsonObject r = v.toObject();
        if (str(r, "day") != date || str(r, "status") != QLatin1String("approved"))
            continue;
        lines.append(QStringList{str(r, "last_name"), str(r, "first_name"), QString::number(quantity(r)),
                                 passName(book.data, str(r, "pass_type_id")),
                                 r.value(QLatin1String("checked_in")).toBool() ? QStringLiteral("yes") : QStringLiteral("no")}
                         .join(QLatin1Char(',')));
    }
    Answer answer;
    // The PDF form carries the same lines as plain text between a "%PDF" header and the "%%EOF"
    // marker.
    if (pdf) {
        answer.contentType = "application/pdf";
        answer.body = "%PDF-1.4\n% Door list " + date.toUtf8() + "\n" + lines.join(QLatin1Char('\n')).toUtf8() + "\n%%EOF\n";
    } else {
        answer.contentType = "text/csv";
        answer.body = lines.join(QLatin1Char('\n')).toUtf8() + '\n';
    }
    return answer;
}

} // namespace

// Registers the exchanges with the router. A true as second argument of withBook admits managers
// only; the request routes go without it because requestIndex decides per request, letting owners
// edit and delete but not run actions.
void addGuestsRoutes(Router &router)
{
    const QString get = QStringLiteral("GET"), post = QStringLiteral("POST");
    const QString tours = QStringLiteral("/api/v1/tours/{tour}");
    router.add(get, tours + QStringLiteral("/guests"), Access::Bearer, overview);
    router.add(post, tours + QStringLiteral("/guests/requests/{id}/{action}"), Access::Bearer, withBook(requestAction));
    router.add(QStringLiteral("PUT"), tours + QStringLiteral("/guests/requests/{id}"), Access::Bearer, withBook(editRequest));
    router.add(QStringLiteral("DELETE"), tours + QStringLiteral("/guests/requests/{id}"), Access::Bearer, withBook(deleteRequest));
    router.add(get, tours + QStringLiteral("/guests/{date}"), Access::Bearer, withBook(dayList));
    router.add(post, tours + QStringLiteral("/guests/{date}/requests"), Access::Bearer, withBook(newRequest));
    router.add(get, tours + QStringLiteral("/guests/{date}/settings"), Access::Bearer, withBook(readSettings));
    router.add(post, tours + QStringLiteral("/guests/{date}/settings"), Access::Bearer, withBook(writeSettings, true));
    router.add(get, tours + QStringLiteral("/guests/{date}/door-list.pdf"), Access::Bearer,
               withBook([](Call &call, Book &book) { return doorList(call, book, true); }, true));
    router.add(get, tours + QStringLiteral("/guests/{date}/door-list.csv"), Access::Bearer,
               withBook([](Call &call, Book &book) { return doorList(call, book, false); }, true));
    router.add(get, tours + QStringLiteral("/guest-limits"), Access::Bearer, withBook(readLimits, true));
    router.add(post, tours + QStringLiteral("/guest-limits"), Access::Bearer, withBook(writeLimits, true));
}

} // namespace standin
