/*
 * Answers the console's requests from one JSON document held in call.state.files. Handlers take
 * copies of a section through part() or list(), edit them and write them back with put(), so a
 * change counts only once it is put. Refusals return before that step and leave the stored data as
 * it was. The books are one section, "finance", that holds the bookings, the fixed costs and their
 * id counters together; putBooks() and addToBooks() write it back as a whole. addAdminRoutes()
 * ties paths to handlers and wraps them in the operators' check.
 */
#include "standin/routes/Routes.h"

#include <QtCore/QDate>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrlQuery>

#include <algorithm>
#include <cmath>

// The platform console's exchanges under /api/v1/admin/. Everything lives in one file of the
// dataset (see the fixtures README); requests change it in memory. Only the users listed as
// operators get answers; everyone else gets 403.
namespace standin {

namespace {

const QString kFile = QStringLiteral("admin/admin.json");

using namespace Qt::StringLiterals;

// Returns a copy. When the file is missing or is not an object the result is empty, and then the
// list of operators is empty too, so requests end in 403.
QJsonObject data(Call &call)
{
    return call.state.files.value(kFile).toObject();
}

void store(Call &call, const QJsonObject &value)
{
    call.state.files.insert(kFile, value);
}

// Gives a copy, empty when the key is missing or holds something other than an object. Edits to it
// are lost unless they go back through put().
QJsonObject part(Call &call, const QString &key)
{
    return data(call).value(key).toObject();
}

QJsonArray list(Call &call, const QString &key)
{
    return data(call).value(key).toArray();
}

// Reads the document again before replacing the one section, so the other sections keep their
// latest state. The section itself is overwritten whole: a copy taken before another write to the
// same section would undo that write.
void put(Call &call, const QString &key, const QJsonValue &value)
{
    QJsonObject all = data(call);
    all.insert(key, value);
    store(call, all);
}

// A parameter that is not in the query comes back empty, which the handlers' filters take as "no
// filter". Percent escapes are decoded, so "caf%C3%A9" arrives as "café".
QString query(Call &call, const QString &key)
{
    return QUrlQuery(call.request.query).queryItemValue(key, QUrl::FullyDecoded);
}

// An empty search matches each record. Otherwise one field containing the text is enough, whatever
// the case: "ROCK" finds "Hard Rockers". A field that is missing or not a string reads as empty
// and does not match.
bool contains(const QJsonObject &o, const QStringList &keys, const QString &q)
{
    if (q.isEmpty())
        return true;
    for (const QString &key : keys) {
        if (o.value(key).toString().contains(q, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

using Handler = std::function<Answer(Call &)>;

// Wraps a handler with the operators' check.
Handler operatorOnly(Handler handler)
{
    // The list is read at request time, so a change to it counts from the next request on. The
    // comparison includes the JSON type: an id stored as a number would not match a string.
    // call.user is dereferenced unchecked, so the router must have set it before this runs.
    return [handler](Call &call) {
        if (!list(call, u"operators"_s).contains(QJsonValue(call.user->id)))
            return Answer::message(403, u"Only for superadmins."_s);
        return handler(call);
    };
}

// --- Companies ---------------------------------------------------------------------------

QJsonObject orgRow(const QJsonObject &org)
{
    // Copies only the columns of the list; members, invites, tours and log stay out of it. A field
    // the company lacks yields an undefined value, which insert() does not store, so it is absent
    // from the row and not null.
    QJsonObject row;
    for (const char *key : {"id", "name", "owners", "n_tours", "n_team", "created_at", "xrv_link", "is_demo"})
        row.insert(QLatin1String(key), org.value(QLatin1String(key)));
    return row;
}

// The position of the first company with this id, or -1. The position is only good for the array
// passed in, so callers keep using that same copy.
int orgIndex(const QJsonArray &orgs, const QString &id)
{
    for (qsizetype i = 0; i < orgs.size(); ++i) {
        if (orgs[i].toObject().value("id"_L1).toString() == id)
            return int(i);
    }
    return -1;
}

// The time is in UTC, and the user is a fixed label whoever made the request. The "org" field is
// left out when no company is given.
QJsonObject logEntry(const QString &action, const QString &detail, const QString &org = {})
{
    QJsonObject entry{{u"at"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
                      {u"action"_s, action},
                      {u"detail"_s, detail},
                      {u"user"_s, u"Operator"_s}};
    if (!org.isEmpty())
        entry.insert(u"org"_s, org);
    return entry;
}

// Newest first. Changes only the caller's copy of the company, so the call has to come before that
// copy is put into the list of companies.
void addLog(QJsonObject &org, const QJsonObject &entry)
{
    QJsonArray log = org.value("log"_L1).toArray();
    log.prepend(entry);
    org.insert(u"log"_s, log);
}

// Starts from the stored section and overwrites the parts that can change at run time, so the
// count and the settings follow earlier requests.
Answer overview(Call &call)
{
    QJsonObject answer = part(call, u"overview"_s);
    QJsonArray recent;
    // Takes the first five in stored order. createOrg() prepends, so new companies show up here at
    // once; with 12 companies n_orgs says 12 while recent holds 5.
    for (const QJsonValue &org : list(call, u"orgs"_s)) {
        if (recent.size() < 5)
            recent.append(orgRow(org.toObject()));
    }
    answer.insert(u"n_orgs"_s, list(call, u"orgs"_s).size());
    answer.insert(u"recent"_s, recent);
    answer.insert(u"settings"_s, part(call, u"settings"_s));
    return Answer::json(answer);
}

Answer orgs(Call &call)
{
    const QString q = query(call, u"q"_s);
    QJsonArray rows;
    for (const QJsonValue &org : list(call, u"orgs"_s)) {
        if (contains(org.toObject(), {u"name"_s, u"owners"_s}, q))
            rows.append(orgRow(org.toObject()));
    }
    return Answer::json(QJsonObject{{u"orgs"_s, rows}});
}

// Counts the members afresh in place of the stored n_team. The result is for the answer only;
// callers store the company itself, not this copy.
QJsonObject detail(const QJsonObject &org)
{
    QJsonObject answer = org;
    answer.insert(u"n_team"_s, org.value("members"_L1).toArray().size());
    return answer;
}

Answer org(Call &call)
{
    const QJsonArray all = list(call, u"orgs"_s);
    const int index = orgIndex(all, call.param(u"id"_s));
    if (index < 0)
        return Answer::message(404, u"Company not found."_s);
    return Answer::json(detail(all[index].toObject()));
}

// Validates first and takes ids afterwards, so a refused request uses up no id. The email address
// only needs an "@".
Answer createOrg(Call &call)
{
    const QJsonObject body = call.request.json();
    const QString name = body.value("name"_L1).toString().trimmed();
    const QString email = body.value("owner_email"_L1).toString().trimmed();
    if (name.isEmpty())
        return Answer::message(422, u"Please enter the company's name."_s);
    if (!email.contains(u'@'))
        return Answer::message(422, u"Please enter the owner's email address."_s);
    QJsonArray all = list(call, u"orgs"_s);
    const QString id = call.state.newId(u"org-new-"_s);
    // The owner's name is optional. Without it the list shows the email address as the owner,
    // while the member record keeps an empty name.
    const QString owner = body.value("owner_name"_L1).toString().trimmed();
    QJsonObject org{{u"id"_s, id},
                    {u"name"_s, name},
                    {u"owners"_s, owner.isEmpty() ? email : owner},
                    {u"n_tours"_s, 0},
                    {u"n_team"_s, 1},
                    {u"created_at"_s, QDate::currentDate().toString(Qt::ISODate)},
                    {u"xrv_link"_s, false},
                    {u"is_demo"_s, false},
                    {u"members"_s, QJsonArray{QJsonObject{{u"user_id"_s, call.state.newId(u"u-new-"_s)},
                                                          {u"name"_s, owner},
                                                          {u"email"_s, email},
                                                          {u"role"_s, u"owner"_s}}}},
                    {u"invites"_s, QJsonArray()},
                    {u"tours"_s, QJsonArray()},
                    {u"log"_s, QJsonArray()}};
    // Has to precede the prepend below, which copies the company into the list; an entry added
    // later would be missing from the stored data.
    addLog(org, logEntry(u"org.create"_s, email));
    all.prepend(org);
    put(call, u"orgs"_s, all);
    // No mail goes out from here: "mailed" repeats the request's "send". "existing" is a constant,
    // since the address is not looked up among the users.
    return Answer::json(QJsonObject{{u"id"_s, id},
                                    {u"link"_s, call.baseUrl + u"/invite/"_s + id},
                                    {u"existing"_s, false},
                                    {u"mailed"_s, body.value("send"_L1).toBool()}});
}

// One handler for several actions, chosen by "what". The branches edit a copy of the company and
// fill the answer; the shared end stores the copy and adds it to the answer. A refusal returns in
// between and so drops the edits. Deleting is the exception and stores the list itself.
Answer orgAction(Call &call)
{
    QJsonArray all = list(call, u"orgs"_s);
    const int index = orgIndex(all, call.param(u"id"_s));
    if (index < 0)
        return Answer::message(404, u"Company not found."_s);
    QJsonObject org = all[index].toObject();
    const QJsonObject body = call.request.json();
    const QString what = body.value("what"_L1).toString();
    QJsonObject answer{{u"deleted"_s, false}};
    if (what == "name"_L1) {
        const QString name = body.value("name"_L1).toString().trimmed();
        if (name.isEmpty())
            return Answer::message(422, u"The name can't be empty."_s);
        // Logged before the new name is inserted, because the entry reads the old one: renaming
        // "Alpha" to "Beta" logs "Alpha → Beta".
        addLog(org, logEntry(u"org.rename"_s, org.value("name"_L1).toString() + u" → "_s + name));
        org.insert(u"name"_s, name);
        answer.insert(u"message"_s, u"Renamed."_s);
    } else if (what == "support"_L1) {
        addLog(org, logEntry(u"org.support"_s, call.user->email));
        answer.insert(u"message"_s, u"You are now admin of "_s + org.value("name"_L1).toString() + u'.');
        answer.insert(u"link"_s, call.baseUrl + u"/switch/"_s + org.value("id"_L1).toString());
    } else if (what == "invite"_L1) {
        const QString email = body.value("email"_L1).toString().trimmed();
        if (!email.contains(u'@'))
            return Answer::message(422, u"Please enter an email address."_s);
        const QString role = body.value("role"_L1).toString();
        // The only two roles an invitation can carry; a missing role reads as empty and is refused
        // as well.
        if (role != "owner"_L1 && role != "admin"_L1)
            return Answer::message(422, u"Unknown role."_s);
        QJsonArray invites = org.value("invites"_L1).toArray();
        // The invitation runs 14 days by date: sent on 1 March, it names 15 March.
        invites.append(QJsonObject{{u"id"_s, call.state.newId(u"inv-"_s)},
                                   {u"email"_s, email},
                                   {u"name"_s, body.value("name"_L1).toString()},
                                   {u"role"_s, role},
                                   {u"expires_at"_s, QDate::currentDate().addDays(14).toString(Qt::ISODate)}});
        org.insert(u"invites"_s, invites);
        addLog(org, logEntry(u"org.invite"_s, email));
        answer.insert(u"message"_s, u"Invitation sent to "_s + email + u'.');
        answer.insert(u"mailed"_s, true);
    } else if (what == "delete"_L1) {
        // Checked before the name, so a linked company answers 409 even when the confirmation is
        // right.
        if (org.value("xrv_link"_L1).toBool())
            return Answer::message(409, u"This company is linked to XRV."_s);
        // An exact comparison, without trimming or ignoring case: "acme" does not delete "Acme".
        if (body.value("confirm"_L1).toString() != org.value("name"_L1).toString())
            return Answer::message(422, u"The name does not match."_s);
        // Returns from inside the branch because the index no longer belongs to this company.
        // Falling through to the shared end would write the deleted company over the one that
        // moved into its place.
        all.removeAt(index);
        put(call, u"orgs"_s, all);
        return Answer::json(QJsonObject{{u"deleted"_s, true}, {u"message"_s, u"Company deleted."_s}});
    } else {
        return Answer::message(422, u"Unknown action."_s);
    }
    all[index] = org;
    put(call, u"orgs"_s, all);
    answer.insert(u"org"_s, detail(org));
    return Answer::json(answer);
}

// --- Users, errors, feedback, mail, settings ---------------------------------------------

Answer users(Call &call)
{
    const QString q = query(call, u"q"_s);
    QJsonArray rows;
    for (const QJsonValue &user : list(call, u"users"_s)) {
        // Matching users go out whole, unlike companies, which orgRow() cuts down to the list's
        // columns.
        if (contains(user.toObject(), {u"name"_s, u"email"_s, u"orgs"_s}, q))
            rows.append(user);
    }
    return Answer::json(QJsonObject{{u"users"_s, rows}});
}

// Looks among the users first, then among the members of the companies. The second search is
// needed for owners made by createOrg(), who are stored only as members. Nothing is sent or
// stored; the answer just names the address found.
Answer resetCode(Call &call)
{
    const QString id = call.param(u"id"_s);
    for (const QJsonValue &user : list(call, u"users"_s)) {
        if (user.toObject().value("id"_L1).toString() == id)
            return Answer::json(QJsonObject{
                {u"ok"_s, true}, {u"message"_s, u"Reset code sent to "_s + user.toObject().value("email"_L1).toString() + u'.'}});
    }
    for (const QJsonValue &org : list(call, u"orgs"_s)) {
        for (const QJsonValue &member : org.toObject().value("members"_L1).toArray()) {
            if (member.toObject().value("user_id"_L1).toString() == id)
                return Answer::json(QJsonObject{
                    {u"ok"_s, true},
                    {u"message"_s, u"Reset code sent to "_s + member.toObject().value("email"_L1).toString() + u'.'}});
        }
    }
    return Answer::message(404, u"User not found."_s);
}

Answer errors(Call &call)
{
    return Answer::json(QJsonObject{{u"errors"_s, list(call, u"errors"_s)}});
}

// Without a status the entries are not filtered. The kinds come from a section of their own and
// are sent along even when no entry matches.
Answer feedback(Call &call)
{
    const QString status = query(call, u"status"_s);
    QJsonArray rows;
    for (const QJsonValue &entry : list(call, u"feedback"_s)) {
        if (status.isEmpty() || entry.toObject().value("status"_L1).toString() == status)
            rows.append(entry);
    }
    return Answer::json(QJsonObject{{u"feedback"_s, rows}, {u"kinds"_s, part(call, u"kinds"_s)}});
}

Answer setFeedback(Call &call)
{
    const QString status = call.request.json().value("status"_L1).toString();
    // Checked before the search, so an unknown status gets 422 even when the id does not exist
    // either.
    if (!QStringList{u"new"_s, u"seen"_s, u"done"_s}.contains(status))
        return Answer::message(422, u"Unknown status."_s);
    QJsonArray all = list(call, u"feedback"_s);
    for (qsizetype i = 0; i < all.size(); ++i) {
        QJsonObject entry = all[i].toObject();
        if (entry.value("id"_L1).toString() == call.param(u"id"_s)) {
            // The entry is a copy: it has to go back into the array, and the array back into the
            // document, before the new status is kept.
            entry.insert(u"status"_s, status);
            all[i] = entry;
            put(call, u"feedback"_s, all);
            return Answer::json(QJsonObject{{u"ok"_s, true}});
        }
    }
    return Answer::message(404, u"Feedback not found."_s);
}

Answer mail(Call &call)
{
    return Answer::json(part(call, u"mail"_s));
}

// Checks the address and answers; it sends no mail and changes no data.
Answer testMail(Call &call)
{
    const QString to = call.request.json().value("to"_L1).toString().trimmed();
    if (!to.contains(u'@'))
        return Answer::message(422, u"Please enter an email address."_s);
    return Answer::json(QJsonObject{{u"ok"_s, true}, {u"message"_s, u"Test mail sent to "_s + to + u'.'}});
}

// Accepts 0 and above. Empty text, "12.5", "-1" and numbers beyond 64 bits give nullopt, so
// callers need only one check.
std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok && value >= 0 ? std::optional(value) : std::nullopt;
}

Answer saveSettings(Call &call)
{
    const QJsonObject body = call.request.json();
    // The limits must come as JSON strings. A JSON number reads as an empty string here and is
    // refused like a missing one.
    const auto ai = wholeNumber(body.value("ai_monthly_limit"_L1).toString());
    const auto chat = wholeNumber(body.value("chat_monthly_limit"_L1).toString());
    if (!ai || !chat)
        return Answer::message(422, u"Limits must be whole numbers."_s);
    // Replaces the whole section, not single fields: a switch missing from the request becomes
    // false, and keys other than these four are gone afterwards.
    const QJsonObject settings{{u"signup_open"_s, body.value("signup_open"_L1).toBool()},
                               {u"ai_monthly_limit"_s, *ai},
                               {u"chat_enabled"_s, body.value("chat_enabled"_L1).toBool()},
                               {u"chat_monthly_limit"_s, *chat}};
    put(call, u"settings"_s, settings);
    return Answer::json(settings);
}

// --- Books --------------------------------------------------------------------------------

// "12,50", "12.50" or "12" as cents.
std::optional<qint64> cents(QString text)
{
    // The comma becomes a dot before the pattern is checked, so "1.234,50" turns into "1.234.50"
    // and is refused. A leading minus is allowed.
    text = text.trimmed().replace(u',', u'.');
    static const QRegularExpression amount(u"^-?\\d+(\\.\\d{1,2})?$"_s);
    if (!amount.match(text).hasMatch())
        return std::nullopt;
    // Rounding matters: 0.29 * 100 is 28.999999999999996 as a double, and a plain cast would give
    // 28 cents where llround() gives 29.
    return qint64(std::llround(text.toDouble() * 100));
}

// The length is checked too, because Qt's ISO parsing also accepts a date followed by a time.
// "2024-05-01T10:00" and "2024-02-30" both fail.
bool isDay(const QString &text)
{
    return QDate::fromString(text, Qt::ISODate).isValid() && text.size() == 10;
}

// The optional texts of a write: empty means none.
void putText(QJsonObject &o, const QString &key, const QString &text)
{
    // Removing the key lets an edit clear a field: an emptied note disappears from the record and
    // does not stay behind as "".
    if (text.isEmpty())
        o.remove(key);
    else
        o.insert(key, text);
}

// Returns the refusal's text, so nullopt means success, both for "no VAT" and for an accepted
// number. "19,5" is stored as 19.5, and empty text removes an earlier value. It writes straight
// into the record, which callers must not store when a later check refuses.
std::optional<QString> readVat(const QString &text, QJsonObject &o)
{
    if (text.trimmed().isEmpty()) {
        o.remove(u"vat"_s);
        return std::nullopt;
    }
    bool ok = false;
    const double vat = QString(text).replace(u',', u'.').trimmed().toDouble(&ok);
    if (!ok)
        return u"VAT must be a number."_s;
    o.insert(u"vat"_s, vat);
    return std::nullopt;
}

// Whole cents, with the rest cut off: 1000 per quarter gives 333, 10000 per year gives 833. An
// interval other than these two counts as monthly.
qint64 perMonth(const QJsonObject &rec)
{
    const qint64 amount = rec.value("amount_cents"_L1).toInteger();
    const QString interval = rec.value("interval"_L1).toString();
    if (interval == "quarter"_L1)
        return amount / 3;
    if (interval == "year"_L1)
        return amount / 12;
    return amount;
}

// Adds up the rows it is given without checking their year, so the caller has to pick them first;
// finance() does. The year only decides how many months the average covers. Fixed costs and
// subscription figures come from the books and are the same for each year.
QJsonObject summaryOf(Call &call, const QJsonArray &rows, int year)
{
    const QJsonObject books = part(call, u"finance"_s);
    qint64 income = 0, expense = 0, openIn = 0, openOut = 0, nOpenIn = 0, nOpenOut = 0;
    // Thirteen slots, so that months 1 to 12 index directly. A day that cannot be parsed gives
    // month 0: its amount is in the totals and in slot 0, which the months below leave out.
    qint64 monthIn[13] = {}, monthOut[13] = {};
    QMap<QString, qint64> sources, sinks;
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        const qint64 amount = row.value("amount_cents"_L1).toInteger();
        const bool in = row.value("kind"_L1).toString() == "in"_L1;
        // Open bookings go into their own sums and counts and skip the rest, so income, expense,
        // months and shares cover settled money only.
        if (row.value("status"_L1).toString() == "open"_L1) {
            (in ? openIn : openOut) += amount;
            ++(in ? nOpenIn : nOpenOut);
            continue;
        }
        const int month = QDate::fromString(row.value("day"_L1).toString(), Qt::ISODate).month();
        if (in) {
            income += amount;
            monthIn[month] += amount;
            // toString() with a default falls back when the value is missing or not a string:
            // first the party, then the company's name, then "Other".
            const QString from = row.value("party"_L1).toString(row.value("org_name"_L1).toString(u"Other"_s));
            sources[from] += amount;
        } else {
            expense += amount;
            monthOut[month] += amount;
            sinks[row.value("category"_L1).toString(u"Other"_s)] += amount;
        }
    }
    qint64 top = 0;
    // The largest monthly amount of either direction is the 100 percent for both. With 50000 as
    // the top, a month with 20000 going out gets out_pct 40. When top is 0 the percentages are set
    // to 0, which avoids a division by zero.
    for (int m = 1; m <= 12; ++m)
        top = std::max({top, monthIn[m], monthOut[m]});
    QJsonArray months;
    for (int m = 1; m <= 12; ++m) {
        months.append(QJsonObject{{u"m"_s, m},
                                  {u"in"_s, monthIn[m]},
                                  {u"out"_s, monthOut[m]},
                                  {u"net"_s, monthIn[m] - monthOut[m]},
                                  {u"in_pct"_s, top ? qint64(std::llround(100.0 * monthIn[m] / top)) : 0},
                                  {u"out_pct"_s, top ? qint64(std::llround(100.0 * monthOut[m] / top)) : 0}});
    }
    // The map yields names in order and the sort is stable, so equal amounts stay alphabetical.
    // 3000 of 12000 is 25 percent. Rounding is done per entry: three equal shares show 33 each and
    // add up to 99.
    auto shares = [](const QMap<QString, qint64> &map, qint64 total) {
        QList<std::pair<QString, qint64>> sorted;
        for (auto it = map.begin(); it != map.end(); ++it)
            sorted.append({it.key(), it.value()});
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
        QJsonArray array;
        for (const auto &[name, amount] : sorted)
            array.append(QJsonObject{{u"name"_s, name},
                                     {u"cents"_s, amount},
                                     {u"pct"_s, total ? qint64(std::llround(100.0 * amount / total)) : 0}});
        return array;
    };
    // Only active fixed costs count, brought to a monthly amount by perMonth(), so quarterly and
    // yearly ones can be added to monthly ones.
    qint64 fixedOut = 0, fixedIn = 0;
    for (const QJsonValue &rec : books.value("recurring"_L1).toArray()) {
        const QJsonObject r = rec.toObject();
        if (r.value("active"_L1).toBool())
            (r.value("kind"_L1).toString() == "in"_L1 ? fixedIn : fixedOut) += perMonth(r);
    }
    const qint64 mrr = books.value("mrr"_L1).toInteger();
    // The current year is divided by the months begun so far, 3 in March; other years by 12.
    const int monthsSoFar = year == QDate::currentDate().year() ? QDate::currentDate().month() : 12;
    QJsonObject summary{{u"year"_s, year},
                        {u"income"_s, income},
                        {u"expense"_s, expense},
                        {u"result"_s, income - expense},
                        {u"open_in"_s, openIn},
                        {u"n_open_in"_s, nOpenIn},
                        {u"open_out"_s, openOut},
                        {u"n_open_out"_s, nOpenOut},
                        {u"months"_s, months},
                        {u"sources"_s, shares(sources, income)},
                        {u"sinks"_s, shares(sinks, expense)},
                        {u"fixed_out"_s, fixedOut},
                        {u"fixed_in"_s, fixedIn},
                        {u"mrr"_s, mrr},
                        {u"arr"_s, mrr * 12},
                        {u"n_paying"_s, books.value("n_paying"_L1).toInteger()},
                        {u"fixed_vs_mrr"_s, mrr - fixedOut},
                        {u"n_other_currency"_s, 0}};
    // Left out when nothing has been settled, so that "no data" differs from an average of 0. In
    // March, 90000 in and 30000 out give 60000 / 3 = 20000.
    if (income || expense)
        summary.insert(u"avg_month"_s, (income - expense) / monthsSoFar);
    return summary;
}

// Sorts the bookings twice over: those of the chosen year feed the summary, and of these the ones
// passing "show" and the search are listed. The summary thus stays the same while someone filters
// the list.
Answer finance(Call &call)
{
    const QJsonObject books = part(call, u"finance"_s);
    const int year = query(call, u"year"_s).toInt();
    const QString show = query(call, u"show"_s);
    const QString q = query(call, u"q"_s);
    QJsonArray ofYear, shown;
    // Starts with the current year, so it can be chosen even before it has a booking. Years are
    // gathered from the rows before the year filter, otherwise only the chosen one would be
    // offered.
    QList<int> years{QDate::currentDate().year()};
    for (const QJsonValue &value : books.value("rows"_L1).toArray()) {
        const QJsonObject row = value.toObject();
        const int rowYear = row.value("day"_L1).toString().left(4).toInt();
        if (!years.contains(rowYear))
            years.append(rowYear);
        if (rowYear != year)
            continue;
        ofYear.append(row);
        const bool open = row.value("status"_L1).toString() == "open"_L1;
        const QString kind = row.value("kind"_L1).toString();
        // "out" means anything that is not "in", the same split as in summaryOf(). An empty or
        // unknown "show" lets the rows through unfiltered.
        const bool passes = show == "in"_L1 ? kind == "in"_L1 : show == "out"_L1 ? kind != "in"_L1
                                                            : show == "open"_L1 ? open
                                                                                : true;
        if (passes && contains(row, {u"label"_s, u"party"_s, u"category"_s, u"org_name"_s, u"invoice_no"_s}, q))
            shown.append(row);
    }
    std::sort(years.begin(), years.end(), std::greater<>());
    QJsonArray yearList;
    for (int y : years)
        yearList.append(y);
    QJsonArray recurring;
    for (const QJsonValue &rec : books.value("recurring"_L1).toArray()) {
        QJsonObject r = rec.toObject();
        // Worked out for the answer only, on a copy. A missing booked_now becomes false, so the
        // field is present in each fixed cost sent.
        r.insert(u"per_month"_s, perMonth(r));
        r.insert(u"booked_now"_s, r.value("booked_now"_L1).toBool());
        recurring.append(r);
    }
    const QString base = u"/api/v1/admin/finance/export."_s;
    return Answer::json(QJsonObject{{u"year"_s, year},
                                    {u"years"_s, yearList},
                                    {u"show"_s, show},
                                    {u"summary"_s, summaryOf(call, ofYear, year)},
                                    {u"rows"_s, shown},
                                    {u"recurring"_s, recurring},
                                    {u"categories"_s, books.value("categories"_L1)},
                                    {u"intervals"_s, books.value("intervals"_L1)},
                                    {u"orgs"_s, books.value("orgs"_L1)},
                                    {u"csv"_s, base + u"csv?year="_s + QString::number(year)},
                                    {u"xlsx"_s, base + u"xlsx?year="_s + QString::number(year)}});
}

// Replaces one list of the books and keeps the rest, id counters included. A change to several
// parts of the books belongs in one copy stored once, as in addToBooks().
void putBooks(Call &call, const QString &key, const QJsonArray &array)
{
    QJsonObject books = part(call, u"finance"_s);
    books.insert(key, array);
    put(call, u"finance"_s, books);
}

// Compares ids as text, so 500 and "500" are the same id whichever way the dataset stores it.
// Returns -1 when there is none.
int indexOfId(const QJsonArray &array, const QJsonValue &id)
{
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue own = array[i].toObject().value("id"_L1);
        if (own.toVariant().toString() == id.toVariant().toString())
            return int(i);
    }
    return -1;
}

// An own booking from the editor's body; the refusal's text when a field is not usable.
std::optional<QString> readEntry(Call &call, const QJsonObject &body, QJsonObject &row)
{
    const auto amount = cents(body.value("amount"_L1).toString());
    if (!amount)
        return u"Please enter an amount."_s;
    const QString day = body.value("day"_L1).toString();
    if (!isDay(day))
        return u"Please enter the date as YYYY-MM-DD."_s;
    const QString status = body.value("status"_L1).toString();
    const QString due = body.value("due"_L1).toString();
    // The due date matters only for an open booking; for a paid one it is neither checked nor
    // kept, see below.
    if (status == "open"_L1 && !due.isEmpty() && !isDay(due))
        return u"Please enter the due date as YYYY-MM-DD."_s;
    if (auto refusal = readVat(body.value("vat"_L1).toString(), row))
        return refusal;
    // Marks the booking as editable: changeEntry() touches only rows whose "src" is "own".
    row.insert(u"src"_s, u"own"_s);
    // Anything but "in" is booked as "out", and below anything but "open" as "paid", so the stored
    // values stay within the ones the sums compare with.
    row.insert(u"kind"_s, body.value("kind"_L1).toString() == "in"_L1 ? u"in"_s : u"out"_s);
    row.insert(u"amount_cents"_s, *amount);
    const QString currency = body.value("currency"_L1).toString().trimmed().toUpper();
    // "gbp" is stored as "GBP"; an empty currency means EUR.
    row.insert(u"currency"_s, currency.isEmpty() ? u"EUR"_s : currency);
    row.insert(u"day"_s, day);
    row.insert(u"status"_s, status == "open"_L1 ? u"open"_s : u"paid"_s);
    // A booking that turns from open to paid loses its due date here.
    putText(row, u"due"_s, status == "open"_L1 ? due : QString());
    // Fields missing from the request read as empty and are removed, so an edit has to send the
    // texts it wants to keep.
    for (const char *key : {"label", "party", "category", "invoice_no", "doc_url", "notes"})
        putText(row, QLatin1String(key), body.value(QLatin1String(key)).toString());
    const QString orgId = body.value("org_id"_L1).toString();
    putText(row, u"org_id"_s, orgId);
    QString orgName;
    // The name is copied into the row, which lets finance() search it without a lookup. For an id
    // the books do not know, the id is stored and the name left out.
    for (const QJsonValue &org : part(call, u"finance"_s).value("orgs"_L1).toArray()) {
        if (org.toObject().value("id"_L1).toString() == orgId)
            orgName = org.toObject().value("name"_L1).toString();
    }
    putText(row, u"org_name"_s, orgName);
    return std::nullopt;
}

// Gives a new record of the books the next number of its list ("rows" first, fixed costs
// last) and stores it; returns it with its id.
QJsonObject addToBooks(Call &call, const QString &list, QJsonObject record, bool first)
{
    QJsonObject books = part(call, u"finance"_s);
    // Rows and fixed costs count separately, under "next_id_rows" and "next_id_recurring".
    const QString counter = u"next_id_"_s + list;
    // Without a stored counter, rows start at 500 and fixed costs at 50. The first new row gets
    // 500 and leaves 501 for the next. The counter only goes up, so the number of a deleted record
    // is not handed out again.
    const qint64 id = books.value(counter).toInteger(first ? 500 : 50);
    books.insert(counter, id + 1);
    record.insert(u"id"_s, id);
    QJsonArray all = books.value(list).toArray();
    if (first)
        all.prepend(record);
    else
        all.append(record);
    books.insert(list, all);
    // Counter and list are stored in one step, so they cannot get out of line.
    put(call, u"finance"_s, books);
    return record;
}

// The row starts empty and reaches the books only after readEntry() has accepted it.
Answer createEntry(Call &call)
{
    QJsonObject row;
    if (auto refusal = readEntry(call, call.request.json(), row))
        return Answer::message(422, *refusal);
    return Answer::json(addToBooks(call, u"rows"_s, row, true), 201);
}

// Serves three routes: DELETE removes the booking, a path ending in "/paid" settles it, and what
// remains is an edit with the editor's body.
Answer changeEntry(Call &call)
{
    QJsonArray rows = part(call, u"finance"_s).value("rows"_L1).toArray();
    const int index = indexOfId(rows, call.param(u"id"_s).toLongLong());
    // Bookings from other sources get the same 404 as unknown ids, so they can be neither edited,
    // settled nor deleted here.
    if (index < 0 || rows[index].toObject().value("src"_L1).toString() != "own"_L1)
        return Answer::message(404, u"Booking not found."_s);
    QJsonObject row = rows[index].toObject();
    const QString method = call.request.method;
    if (method == "DELETE"_L1) {
        rows.removeAt(index);
        putBooks(call, u"rows"_s, rows);
        return Answer::noContent();
    }
    // Needs no body. The due date goes along with the open status, as in readEntry().
    if (call.request.path.endsWith("/paid"_L1)) {
        row.insert(u"status"_s, u"paid"_s);
        // readEntry() writes over a copy of the stored row and does not touch its id, so the
        // booking keeps its number. On a refusal the copy is dropped, even if some fields were
        // already changed.
        row.remove(u"due"_s);
    } else if (auto refusal = readEntry(call, call.request.json(), row)) {
        return Answer::message(422, *refusal);
    }
    rows[index] = row;
    putBooks(call, u"rows"_s, rows);
    return Answer::json(row);
}

std::optional<QString> readRecurring(Call &call, const QJsonObject &body, QJsonObject &rec)
{
    const QString label = body.value("label"_L1).toString().trimmed();
    if (label.isEmpty())
        return u"Please enter a name."_s;
    const auto amount = cents(body.value("amount"_L1).toString());
    if (!amount)
        return u"Please enter an amount."_s;
    // The permitted intervals come from the dataset, not from the code. perMonth() knows only
    // "quarter" and "year" by name, so an added interval would count as monthly until it is
    // handled there.
    QStringList keys;
    for (const QJsonValue &interval : part(call, u"finance"_s).value("intervals"_L1).toArray())
        keys.append(interval.toObject().value("key"_L1).toString());
    const QString interval = body.value("interval"_L1).toString();
    if (!keys.contains(interval))
        return u"Unknown interval."_s;
    // Both days are optional, and an empty one clears the stored day. They are checked for form
    // only, not for their order.
    for (const char *key : {"start", "end"}) {
        const QString day = body.value(QLatin1String(key)).toString();
        if (!day.isEmpty() && !isDay(day))
            return u"Please enter the days as YYYY-MM-DD."_s;
        putText(rec, QLatin1String(key), day);
    }
    if (auto refusal = readVat(body.value("vat"_L1).toString(), rec))
        return refusal;
    rec.insert(u"label"_s, label);
    rec.insert(u"amount_cents"_s, *amount);
    rec.insert(u"interval"_s, interval);
    rec.insert(u"kind"_s, body.value("kind"_L1).toString() == "in"_L1 ? u"in"_s : u"out"_s);
    putText(rec, u"category"_s, body.value("category"_L1).toString());
    putText(rec, u"party"_s, body.value("party"_L1).toString());
    // Only a new fixed cost is switched on here. An edit keeps the stored state, so changing the
    // amount does not reactivate one that is off.
    if (!rec.contains("active"_L1))
        rec.insert(u"active"_s, true);
    return std::nullopt;
}

// The last argument appends to the end of the list and picks the number range of the fixed costs.
Answer createRecurring(Call &call)
{
    QJsonObject rec;
    if (auto refusal = readRecurring(call, call.request.json(), rec))
        return Answer::message(422, *refusal);
    return Answer::json(addToBooks(call, u"recurring"_s, rec, false), 201);
}

// Serves PUT, DELETE and the "/book" path. Booking changes the fixed cost, the rows and the row
// counter, so they are gathered in the one copy "books" and stored together at the end.
Answer changeRecurring(Call &call)
{
    QJsonObject books = part(call, u"finance"_s);
    QJsonArray all = books.value("recurring"_L1).toArray();
    const int index = indexOfId(all, call.param(u"id"_s).toLongLong());
    if (index < 0)
        return Answer::message(404, u"Fixed cost not found."_s);
    QJsonObject rec = all[index].toObject();
    if (call.request.method == "DELETE"_L1) {
        all.removeAt(index);
        putBooks(call, u"recurring"_s, all);
        return Answer::noContent();
    }
    if (call.request.path.endsWith("/book"_L1)) {
        // Both refusals come before the first change, so a repeated request adds no second row. An
        // edit leaves booked_now as it is and does not open the period again.
        if (!rec.value("active"_L1).toBool())
            return Answer::message(409, u"This fixed cost is not active."_s);
        if (rec.value("booked_now"_L1).toBool())
            return Answer::message(409, u"Already booked for this period."_s);
        rec.insert(u"booked_now"_s, true);
        rec.insert(u"last_booked"_s, QDate::currentDate().toString(Qt::ISODate));
        // Uses the same counter and the same start value as addToBooks(), so row ids stay unique.
        // addToBooks() itself would not do here: it stores the books at once, and the put() below
        // would overwrite its row with the older copy.
        const qint64 id = books.value("next_id_rows"_L1).toInteger(500);
        books.insert(u"next_id_rows"_s, id + 1);
        // Books the full amount, not the monthly share: a yearly cost of 120000 cents makes one
        // row of 120000. "own" lets changeEntry() edit or delete the row later.
        QJsonObject row{{u"id"_s, id},
                        {u"src"_s, u"own"_s},
                        {u"kind"_s, rec.value("kind"_L1)},
                        {u"amount_cents"_s, rec.value("amount_cents"_L1)},
                        {u"currency"_s, u"EUR"_s},
                        {u"day"_s, QDate::currentDate().toString(Qt::ISODate)},
                        {u"status"_s, u"paid"_s},
                        {u"label"_s, rec.value("label"_L1)}};
        // Copied only when present, so that the row, like those from readEntry(), has no empty
        // entries.
        for (const char *key : {"category", "party"}) {
            if (rec.contains(QLatin1String(key)))
                row.insert(QLatin1String(key), rec.value(QLatin1String(key)));
        }
        QJsonArray rows = books.value("rows"_L1).toArray();
        rows.prepend(row);
        books.insert(u"rows"_s, rows);
    } else if (auto refusal = readRecurring(call, call.request.json(), rec)) {
        return Answer::message(422, *refusal);
    }
    // Reached by booking and by editing. After an edit only the fixed cost differs; after a
    // booking "books" already holds the new row and counter as well.
    all[index] = rec;
    books.insert(u"recurring"_s, all);
    put(call, u"finance"_s, books);
    return Answer::json(rec);
}

Answer exportBooks(Call &call, bool excel)
{
    const QString year = query(call, u"year"_s);
    // The column names must stay in the order of the list built below.
    QString csv = u"day;kind;amount;currency;label;party;category;status\n"_s;
    for (const QJsonValue &value : part(call, u"finance"_s).value("rows"_L1).toArray()) {
        const QJsonObject row = value.toObject();
        // The year is compared as the start of the day's text. Without a year in the query the
        // prefix is empty and the rows of all years are exported.
        if (!row.value("day"_L1).toString().startsWith(year))
            continue;
        csv += QStringList{row.value("day"_L1).toString(), row.value("kind"_L1).toString(),
                           QString::number(row.value("amount_cents"_L1).toInteger() / 100.0, 'f', 2),
                           row.value("currency"_L1).toString(), row.value("label"_L1).toString(),
                           row.value("party"_L1).toString(), row.value("category"_L1).toString(),
                           row.value("status"_L1).toString()}
                   .join(u';')
               + u'\n';
    }
    Answer answer{200, csv.toUtf8(), "text/csv; charset=utf-8"};
    // Both formats share the CSV text; only the leading bytes and the content type differ.
    if (excel) {
        // Not a real workbook: the stand-in marks the bytes so a test can tell the two apart.
        answer.body.prepend("PK-XLSX\n");
        answer.contentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    }
    return answer;
}

} // namespace

void addAdminRoutes(Router &router)
{
    const QString base = u"/api/v1/admin/"_s;
    // Register new console routes through this helper: it adds the path prefix and the operators'
    // check, which a direct router.add() would leave out.
    auto add = [&](const QString &method, const QString &path, Handler handler) {
        router.add(method, base + path, Access::Bearer, operatorOnly(std::move(handler)));
    };
    add(u"GET"_s, u"overview"_s, overview);
    add(u"GET"_s, u"orgs"_s, orgs);
    add(u"POST"_s, u"orgs"_s, createOrg);
    // The placeholder's name must be the one the handlers ask for with call.param().
    add(u"GET"_s, u"orgs/{id}"_s, org);
    add(u"POST"_s, u"orgs/{id}/action"_s, orgAction);
    add(u"GET"_s, u"users"_s, users);
    add(u"POST"_s, u"users/{id}/reset"_s, resetCode);
    add(u"GET"_s, u"errors"_s, errors);
    add(u"GET"_s, u"feedback"_s, feedback);
    add(u"PUT"_s, u"feedback/{id}"_s, setFeedback);
    add(u"GET"_s, u"mail"_s, mail);
    add(u"POST"_s, u"mail"_s, testMail);
    add(u"PUT"_s, u"settings"_s, saveSettings);
    add(u"GET"_s, u"finance"_s, finance);
    // A handler takes the call alone, so the lambda supplies the format.
    add(u"GET"_s, u"finance/export.csv"_s, [](Call &call) { return exportBooks(call, false); });
    add(u"GET"_s, u"finance/export.xlsx"_s, [](Call &call) { return exportBooks(call, true); });
    add(u"POST"_s, u"finance/entries"_s, createEntry);
    // The next three share a handler that tells them apart by method and path ending; a further
    // action needs its own test there, or it would be treated as an edit.
    add(u"PUT"_s, u"finance/entries/{id}"_s, changeEntry);
    add(u"DELETE"_s, u"finance/entries/{id}"_s, changeEntry);
    add(u"POST"_s, u"finance/entries/{id}/paid"_s, changeEntry);
    add(u"POST"_s, u"finance/recurring"_s, createRecurring);
    add(u"PUT"_s, u"finance/recurring/{id}"_s, changeRecurring);
    add(u"DELETE"_s, u"finance/recurring/{id}"_s, changeRecurring);
    // The "/book" ending is what changeRecurring() looks for, so the path and that check have to
    // change together.
    add(u"POST"_s, u"finance/recurring/{id}/book"_s, changeRecurring);
}

} // namespace standin
