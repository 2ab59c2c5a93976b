/*
 * Answers the requests under /api/v1/company from an in-memory JSON document. Each route is
 * wrapped by withOrg, which finds the caller's company, refuses those who may not manage it and
 * passes the handler its own copy. A handler that writes checks the request first, edits the copy,
 * calls saveOrg, and then builds its answer from the same copy, so the client sees the new state
 * without asking again. Members and artists store only tour ids; the tour records live once in the
 * company and are joined in when an answer is built.
 */
#include "standin/routes/Routes.h"

#include <QtCore/QDate>
#include <QtCore/QJsonArray>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrlQuery>

// The company family. "company/company.json" holds the companies by id: {"orgs": {<id>:
// {"id", "name", "pdf_access", "xrv_link", "logo" (Base64 or absent), "regional", "invoicing",
// "members", "invites", "tours", "artists", "day_types", "invoices"}}}. The paths carry no
// company: the caller's current company is the "org" of their account flags
// (account/account.json), and only its owners and admins ("org_admin") get an answer; everyone
// else is refused with 403. Writes change the file in memory; see the fixtures README.
namespace standin {

namespace {

const QString kFile = QStringLiteral("company/company.json");

QJsonObject flagsOf(const Call &call)
{
    // A missing account or flag object reads as empty at each step, so an unknown user simply has
    // no flags, no company and no admin right.
    return call.state.files.value(QStringLiteral("account/account.json"))
        .toObject()
        .value(QLatin1String("accounts"))
        .toObject()
        .value(call.user->id)
        .toObject()
        .value(QLatin1String("flags"))
        .toObject();
}

QString orgIdOf(const Call &call)
{
    return flagsOf(call).value(QLatin1String("org")).toObject().value(QLatin1String("id")).toString();
}

// The caller's company, or an empty object with `refusal` set.
QJsonObject orgOf(const Call &call, Answer &refusal)
{
    const QJsonObject flags = flagsOf(call);
    const QJsonObject org = call.state.files.value(kFile).toObject().value(QLatin1String("orgs")).toObject()
                                .value(orgIdOf(call)).toObject();
    // No company, an unknown company id and a missing admin flag all get the same refusal. The
    // empty object returned with it is the sign withOrg looks for.
    if (org.isEmpty() || !flags.value(QLatin1String("org_admin")).toBool()) {
        refusal = Answer::message(403, QStringLiteral("Only owners and admins of the company may do this."));
        return {};
    }
    return org;
}

// A route of the caller's current company: the handler gets the company, or the caller the
// refusal.
Router::Handler withOrg(Answer (*handler)(Call &, QJsonObject &))
{
    // The function pointer is captured by value, so the returned handler stays valid after withOrg
    // has ended. The company is a local copy for each call; whatever a handler does to it is lost
    // unless it calls saveOrg.
    return [handler](Call &call) {
        Answer refusal;
        QJsonObject org = orgOf(call, refusal);
        return org.isEmpty() ? refusal : handler(call, org);
    };
}

// Writes the company back under its own "id", which must equal the key it was read from. The
// document is read again here, so other companies keep their current state.
void saveOrg(Call &call, const QJsonObject &org)
{
    QJsonObject file = call.state.files.value(kFile).toObject();
    QJsonObject orgs = file.value(QLatin1String("orgs")).toObject();
    orgs.insert(org.value(QLatin1String("id")).toString(), org);
    file.insert(QStringLiteral("orgs"), orgs);
    call.state.files.insert(kFile, file);
}

// A missing key and a value of another type both give empty text; a JSON number is not turned into
// digits.
QString text(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// Returns the first match or -1, which callers must check before using it as an index. The key is
// a parameter because members are identified by "user_id" and the other lists by "id".
int indexById(const QJsonArray &list, const char *key, const QString &id)
{
    for (int i = 0; i < list.size(); ++i) {
        if (text(list.at(i).toObject(), key) == id)
            return i;
    }
    return -1;
}

QJsonArray tourRefs(const QJsonObject &org, const QJsonArray &ids)
{
    const QJsonArray tours = org.value(QLatin1String("tours")).toArray();
    QJsonArray refs;
    // Keeps the order of the ids and drops those without a record: with tours t1 and t2 stored,
    // the ids t2, t9, t1 give the records t2, t1.
    for (const QJsonValue &id : ids) {
        const int at = indexById(tours, "id", id.toString());
        if (at >= 0)
            refs.append(tours.at(at));
    }
    return refs;
}

// --- Records ------------------------------------------------------------------------------

QString roleIn(const QJsonObject &org, const QString &userId)
{
    const QJsonArray members = org.value(QLatin1String("members")).toArray();
    const int at = indexById(members, "user_id", userId);
    // Someone who is not in the member list is reported as a plain member rather than with an
    // empty role.
    return at >= 0 ? text(members.at(at).toObject(), "role") : QStringLiteral("member");
}

QJsonObject infoOf(const Call &call, const QJsonObject &org)
{
    const QJsonObject invoicing = org.value(QLatin1String("invoicing")).toObject();
    auto filled = [&](const char *key) { return !text(invoicing, key).trimmed().isEmpty(); };
    // An issuer needs a legal name, an address and a country, plus at least one of the two tax
    // identifiers. Fields holding only blanks count as missing.
    const bool ready = filled("legal_name") && filled("address") && filled("country")
        && (filled("vat_id") || filled("tax_number"));
    // The answer tells only whether there is a logo; the image itself is fetched from the logo
    // path, which keeps the Base64 text out of it.
    const bool hasLogo = !text(org, "logo").isEmpty();
    return QJsonObject{{QStringLiteral("id"), org.value(QLatin1String("id"))},
                       {QStringLiteral("name"), org.value(QLatin1String("name"))},
                       {QStringLiteral("role"), roleIn(org, call.user->id)},
                       {QStringLiteral("pdf_access"), text(org, "pdf_access")},
                       {QStringLiteral("has_logo"), hasLogo},
                       {QStringLiteral("logo_url"), QStringLiteral("/api/v1/company/logo")},
                       {QStringLiteral("xrv_link"), org.value(QLatin1String("xrv_link")).toBool()},
                       {QStringLiteral("regional"), org.value(QLatin1String("regional")).toObject()},
                       {QStringLiteral("invoicing"), invoicing},
                       {QStringLiteral("issuer_ready"), ready}};
}

QJsonObject teamOf(const Call &call, const QJsonObject &org)
{
    QJsonArray members;
    for (const QJsonValue &value : org.value(QLatin1String("members")).toArray()) {
        QJsonObject member = value.toObject();
        // Replaces the ids by full tour records in the copy meant for the answer. This form must
        // not be saved: toursOfBody and tourRefs work with plain ids.
        member.insert(QStringLiteral("tours"), tourRefs(org, member.value(QLatin1String("tours")).toArray()));
        members.append(member);
    }
    return QJsonObject{{QStringLiteral("me"), call.user->id},
                       {QStringLiteral("role"), roleIn(org, call.user->id)},
                       {QStringLiteral("members"), members},
                       {QStringLiteral("invites"), org.value(QLatin1String("invites")).toArray()},
                       {QStringLiteral("tours"), org.value(QLatin1String("tours")).toArray()},
                       {QStringLiteral("email_verified"), flagsOf(call).value(QLatin1String("email_verified")).toBool()}};
}

QJsonObject artistOf(const QJsonObject &org, const QJsonObject &stored, bool full)
{
    const QString id = text(stored, "id");
    const QJsonArray tours = tourRefs(org, stored.value(QLatin1String("tours")).toArray());
    // ISO dates of the form yyyy-MM-dd sort as text in date order, so the comparisons below need
    // no parsing.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    int now = 0, upcoming = 0, archived = 0;
    for (const QJsonValue &value : tours) {
        const QJsonObject tour = value.toObject();
        // The order of the tests matters. An archived tour counts only as archived, whatever its
        // dates. Otherwise a tour that starts tomorrow is upcoming, one that starts or ends today
        // is running, and one that ended yesterday adds to none of the three numbers, only to the
        // total.
        if (tour.value(QLatin1String("archived")).toBool())
            ++archived;
        else if (text(tour, "start_date") > today)
            ++upcoming;
        else if (text(tour, "end_date") >= today)
            ++now;
    }
    QJsonObject artist{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), stored.value(QLatin1String("name"))},
                       {QStringLiteral("website"), stored.value(QLatin1String("website"))},
                       {QStringLiteral("home_base"), stored.value(QLatin1String("home_base"))},
                       {QStringLiteral("notes"), stored.value(QLatin1String("notes"))},
                       {QStringLiteral("has_logo"), !text(stored, "logo").isEmpty()},
                       {QStringLiteral("archived"), stored.value(QLatin1String("archived")).toBool()},
                       {QStringLiteral("xrv"), stored.value(QLatin1String("xrv")).toBool()},
                       {QStringLiteral("n_tours"), tours.size()},
                       {QStringLiteral("n_now"), now},
                       {QStringLiteral("n_upcoming"), upcoming},
                       {QStringLiteral("n_archived_tours"), archived}};
    // Unlike the company's own logo link, this one is present only when there is an image to
    // fetch.
    if (!text(stored, "logo").isEmpty())
        artist.insert(QStringLiteral("logo_url"), QStringLiteral("/api/v1/company/artists/") + id + QStringLiteral("/logo"));
    // The list of artists asks for the short form; single artists and the answers to writes get
    // the tours and the possible merge targets as well.
    if (full) {
        artist.insert(QStringLiteral("tours"), tours);
        QJsonArray targets;
        // An artist flagged "xrv" gets an empty list, in line with mergeArtist, which refuses to
        // merge it away. For the others the list leaves out the artist itself and archived ones.
        if (!stored.value(QLatin1String("xrv")).toBool()) {
            for (const QJsonValue &other : org.value(QLatin1String("artists")).toArray()) {
                const QJsonObject o = other.toObject();
                if (text(o, "id") != id && !o.value(QLatin1String("archived")).toBool())
                    targets.append(QJsonObject{{QStringLiteral("id"), o.value(QLatin1String("id"))},
                                               {QStringLiteral("name"), o.value(QLatin1String("name"))}});
            }
        }
        artist.insert(QStringLiteral("merge_into"), targets);
    }
    return artist;
}

QJsonObject dayTypesOf(const QJsonObject &org)
{
    // Reading, adding, changing and deleting day types all answer in this form, so the client
    // always receives the complete list.
    return QJsonObject{{QStringLiteral("day_types"), org.value(QLatin1String("day_types")).toArray()}};
}

Answer image(const QString &base64)
{
    // No stored logo means 404. The content type is fixed and does not depend on the decoded
    // bytes.
    if (base64.isEmpty())
        return Answer::notFound();
    Answer answer;
    answer.body = QByteArray::fromBase64(base64.toLatin1());
    answer.contentType = "image/png";
    return answer;
}

// The Base64 image of a logo upload: a non-empty "data" that decodes strictly.
std::optional<QString> uploadedImage(const Call &call)
{
    const QString data = call.request.json().value(QLatin1String("data")).toString();
    // With this option a character outside the alphabet makes decoding fail; by default Qt would
    // skip it and return the rest.
    const auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Empty input decodes without an error, so emptiness has to be tested separately.
    if (data.isEmpty() || !decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    // Returns the text as it came, not the decoded bytes: the document stores Base64, and image()
    // decodes it when the logo is requested.
    return data;
}

// --- The company --------------------------------------------------------------------------

Answer info(Call &call, QJsonObject &org)
{
    return Answer::json(infoOf(call, org));
}

Answer saveCompany(Call &call, QJsonObject &org)
{
    const QJsonObject body = call.request.json();
    const QString name = text(body, "name").trimmed();
    // All checks come before the first insert, and the refusals return without saving.
    if (name.isEmpty())
        return Answer::message(422, QStringLiteral("Please enter the company's name."));
    const QString pdf = text(body, "pdf_access");
    if (pdf != QLatin1String("admins") && pdf != QLatin1String("off"))
        return Answer::message(422, QStringLiteral("Unknown day sheet rule."));
    // The name is stored as it was sent; trimming serves only the check above.
    org.insert(QStringLiteral("name"), text(body, "name"));
    org.insert(QStringLiteral("pdf_access"), pdf);
    // The regional settings are replaced as a whole, and a request without them stores an empty
    // object, so a client has to send them each time.
    org.insert(QStringLiteral("regional"), body.value(QLatin1String("regional")).toObject());
    saveOrg(call, org);
    return Answer::json(infoOf(call, org));
}

Answer saveInvoicing(Call &call, QJsonObject &org)
{
    const QJsonObject body = call.request.json();
    // Starts empty instead of from the stored details, so a field that is missing from the request
    // disappears. The result goes into the company only after the loop, and a bad field found
    // halfway leaves nothing half written.
    QJsonObject invoicing;
    // Digits only: "14" passes, "-1" and "1.5" do not. Being static, the pattern is built once for
    // all calls.
    static const QRegularExpression whole(QStringLiteral("^\\d+$"));
    for (auto it = body.begin(); it != body.end(); ++it) {
        const QString key = it.key();
        if (key == QLatin1String("small_business")) {
            invoicing.insert(key, it.value().toBool());
        } else if (key == QLatin1String("next_number") || key == QLatin1String("payment_days")) {
            const QString value = it.value().toString().trimmed();
            // A blank field is left out of the stored details rather than kept as 0, so it remains
            // recognisable as not set.
            if (value.isEmpty())
                continue;
            if (!whole.match(value).hasMatch())
                return Answer::message(422, QStringLiteral("Next number and payment term must be whole numbers."));
            invoicing.insert(key, value.toLongLong());
        } else if (key == QLatin1String("vat_rate")) {
            const QString value = it.value().toString().trimmed();
            if (value.isEmpty())
                continue;
            bool ok = false;
            const double rate = value.toDouble(&ok);
            if (!ok)
                return Answer::message(422, QStringLiteral("The VAT rate must be a number."));
            invoicing.insert(key, rate);
        } else {
            // Any other key is taken over as text without a check of its name.
            invoicing.insert(key, it.value().toString());
        }
    }
    org.insert(QStringLiteral("invoicing"), invoicing);
    saveOrg(call, org);
    return Answer::json(infoOf(call, org));
}

Answer logo(Call &, QJsonObject &org)
{
    return image(text(org, "logo"));
}

Answer uploadLogo(Call &call, QJsonObject &org)
{
    const std::optional<QString> data = uploadedImage(call);
    if (!data)
        return Answer::message(422, QStringLiteral("The image could not be read."));
    // The handler holds a copy of the company, so the logo takes effect with saveOrg and
    // overwrites an earlier one.
    org.insert(QStringLiteral("logo"), *data);
    saveOrg(call, org);
    return Answer::json(infoOf(call, org));
}

Answer removeLogo(Call &call, QJsonObject &org)
{
    // Removing a logo that is not there changes nothing and still succeeds.
    org.remove(QStringLiteral("logo"));
    saveOrg(call, org);
    return Answer::json(infoOf(call, org));
}

// --- The team -----------------------------------------------------------------------------

Answer team(Call &call, QJsonObject &org)
{
    return Answer::json(teamOf(call, org));
}

QJsonArray toursOfBody(const QJsonObject &body)
{
    // A tour list is kept only for plain members. For any other role an empty list is stored, so
    // turning a member into an admin clears the tours assigned before.
    if (text(body, "role") != QLatin1String("member"))
        return {};
    return body.value(QLatin1String("tours")).toArray();
}

Answer invite(Call &call, QJsonObject &org)
{
    const QJsonObject body = call.request.json();
    const QString email = text(body, "email").trimmed();
    // Only a rough test for an "@" and no blank inside; blanks at the ends were trimmed off
    // before.
    if (!email.contains(QLatin1Char('@')) || email.contains(QLatin1Char(' ')))
        return Answer::message(422, QStringLiteral("Please enter a valid email address."));
    const QString role = text(body, "role");
    // "owner" is not accepted, so nobody can be invited as an owner.
    if (role != QLatin1String("member") && role != QLatin1String("admin"))
        return Answer::message(422, QStringLiteral("Unknown role."));
    // The same id names the invitation in the list, for withdraw, and forms the end of the join
    // link in the answer.
    const QString id = call.state.newId(QStringLiteral("inv-"));
    QJsonArray invites = org.value(QLatin1String("invites")).toArray();
    // The invitation is stored whether or not the mail counts as sent; the link in the answer can
    // be used in either case. It expires 14 days after today.
    invites.append(QJsonObject{{QStringLiteral("id"), id},
                               {QStringLiteral("email"), email},
                               {QStringLiteral("name"), text(body, "name")},
                               {QStringLiteral("role"), role},
                               {QStringLiteral("expires_at"), QDate::currentDate().addDays(14).toString(Qt::ISODate)},
                               {QStringLiteral("created_at"), QDate::currentDate().toString(Qt::ISODate)}});
    org.insert(QStringLiteral("invites"), invites);
    saveOrg(call, org);
    // An address at example.org never gets mail: the answer says so, as the service does when
    // its mail fails.
    const bool mailed = !email.endsWith(QLatin1String("@example.org"));
    // The team is built after the insert above, so it already contains the new invitation.
    return Answer::json(QJsonObject{
        {QStringLiteral("link"), call.baseUrl + QStringLiteral("/join/") + id},
        {QStringLiteral("email"), email},
        {QStringLiteral("mailed"), mailed},
        {QStringLiteral("message"), mailed ? QStringLiteral("Invitation sent to %1.").arg(email)
                                           : QStringLiteral("The mail to %1 could not be sent.").arg(email)},
        {QStringLiteral("team"), teamOf(call, org)}});
}

Answer withdraw(Call &call, QJsonObject &org)
{
    QJsonArray invites = org.value(QLatin1String("invites")).toArray();
    // An id that was withdrawn before is no longer in the list, so a second request gets 404.
    const int at = indexById(invites, "id", call.param(QStringLiteral("invite")));
    if (at < 0)
        return Answer::notFound();
    invites.removeAt(at);
    org.insert(QStringLiteral("invites"), invites);
    saveOrg(call, org);
    return Answer::json(teamOf(call, org));
}

// The member of the call's {user}, or -1 with `refusal` set (unknown, or the owner).
int changeableMember(Call &call, const QJsonObject &org, Answer &refusal)
{
    // The index returned refers to the member list as it stands in the company. Callers read that
    // list again, which works as long as they do not change it in between.
    const QJsonArray members = org.value(QLatin1String("members")).toArray();
    const int at = indexById(members, "user_id", call.param(QStringLiteral("user")));
    if (at < 0) {
        refusal = Answer::notFound();
        return -1;
    }
    if (text(members.at(at).toObject(), "role") == QLatin1String("owner")) {
        refusal = Answer::message(403, QStringLiteral("The owner cannot be changed here."));
        return -1;
    }
    return at;
}

Answer changeMember(Call &call, QJsonObject &org)
{
    Answer refusal;
    const int at = changeableMember(call, org, refusal);
    if (at < 0)
        return refusal;
    // The body is read only after the member has been found, so an unknown user gets 404 and the
    // owner 403 whatever the request contains.
    const QJsonObject body = call.request.json();
    const QString role = text(body, "role");
    if (role != QLatin1String("member") && role != QLatin1String("admin"))
        return Answer::message(422, QStringLiteral("Unknown role."));
    QJsonArray members = org.value(QLatin1String("members")).toArray();
    // Starts from the stored record, so fields not set below, such as the email address, are kept.
    QJsonObject member = members.at(at).toObject();
    member.insert(QStringLiteral("role"), role);
    // A missing flag reads as false and takes the right away, so a request has to carry the full
    // set of fields.
    member.insert(QStringLiteral("can_create_tours"), body.value(QLatin1String("can_create_tours")).toBool());
    member.insert(QStringLiteral("tours"), toursOfBody(body));
    members.replace(at, member);
    org.insert(QStringLiteral("members"), members);
    saveOrg(call, org);
    return Answer::json(teamOf(call, org));
}

Answer removeMember(Call &call, QJsonObject &org)
{
    // Comes before the lookup, so an owner who tries to remove themselves gets this message rather
    // than the 403 for owners.
    if (call.param(QStringLiteral("user")) == call.user->id)
        return Answer::message(422, QStringLiteral("You cannot remove yourself."));
    Answer refusal;
    const int at = changeableMember(call, org, refusal);
    if (at < 0)
        return refusal;
    QJsonArray members = org.value(QLatin1String("members")).toArray();
    members.removeAt(at);
    org.insert(QStringLiteral("members"), members);
    saveOrg(call, org);
    return Answer::json(teamOf(call, org));
}

Answer resetPassword(Call &call, QJsonObject &org)
{
    const QJsonArray members = org.value(QLatin1String("members")).toArray();
    // Looks the member up directly instead of through changeableMember, so this also works for the
    // owner. Nothing is stored; the answer only names the member's address.
    const int at = indexById(members, "user_id", call.param(QStringLiteral("user")));
    if (at < 0)
        return Answer::notFound();
    const QString email = text(members.at(at).toObject(), "email");
    return Answer::json(QJsonObject{{QStringLiteral("ok"), true},
                                    {QStringLiteral("message"), QStringLiteral("A reset link went to %1.").arg(email)}});
}

// --- Artists ------------------------------------------------------------------------------

Answer artists(Call &call, QJsonObject &org)
{
    const bool withArchived = QUrlQuery(call.request.query).queryItemValue(QStringLiteral("archived")) == QLatin1String("1");
    QJsonArray list;
    int archived = 0;
    for (const QJsonValue &value : org.value(QLatin1String("artists")).toArray()) {
        const QJsonObject stored = value.toObject();
        const bool isArchived = stored.value(QLatin1String("archived")).toBool();
        // Counted before the filter, so the number of archived artists is right even when they are
        // left out of the list.
        archived += isArchived ? 1 : 0;
        if (withArchived || !isArchived)
            list.append(artistOf(org, stored, false));
    }
    return Answer::json(QJsonObject{{QStringLiteral("artists"), list}, {QStringLiteral("n_archived"), archived}});
}

// The stored artist of the call's {artist}, or -1.
int artistIndex(const Call &call, const QJsonObject &org)
{
    // The index belongs to the "artists" array of the company passed in; it is no longer valid
    // once that array has been reordered or shortened.
    return indexById(org.value(QLatin1String("artists")).toArray(), "id", call.param(QStringLiteral("artist")));
}

Answer artist(Call &call, QJsonObject &org)
{
    const int at = artistIndex(call, org);
    if (at < 0)
        return Answer::notFound();
    // Uses the full form, with tours and merge targets.
    return Answer::json(artistOf(org, org.value(QLatin1String("artists")).toArray().at(at).toObject(), true));
}

// Changes the artist of the call's {artist} (or, with `create`, a new one) through `change`,
// which may refuse; answers the artist with an optional confirmation.
Answer writeArtist(Call &call, QJsonObject &org, bool create,
                   const std::function<std::optional<Answer>(QJsonObject &artist, QJsonObject &org)> &change)
{
    QJsonArray list = org.value(QLatin1String("artists")).toArray();
    int at = -1;
    QJsonObject stored;
    if (create) {
        // A new artist starts with nothing but its id. Fields that the callback does not set, such
        // as tours, later read as empty, so the tour numbers in the answer are 0.
        stored.insert(QStringLiteral("id"), call.state.newId(QStringLiteral("a-")));
    } else {
        at = artistIndex(call, org);
        if (at < 0)
            return Answer::notFound();
        stored = list.at(at).toObject();
    }
    // The callback works on local copies. When it returns an answer, that is sent as it is and
    // saveOrg is not reached, so the stored artist stays unchanged.
    if (auto refused = change(stored, org))
        return *refused;
    list = org.value(QLatin1String("artists")).toArray(); // a merge may have changed the list
    // Looked up again by id in the list just read, since an earlier index may no longer fit. A new
    // artist's id is not found, so the record is appended; an existing one is replaced in its
    // place.
    at = indexById(list, "id", text(stored, "id"));
    if (at < 0)
        list.append(stored);
    else
        list.replace(at, stored);
    org.insert(QStringLiteral("artists"), list);
    saveOrg(call, org);
    // Built after the list went back into the company, so the answer reflects the stored state.
    QJsonObject answer = artistOf(org, stored, true);
    if (stored.contains(QLatin1String("message")))
        answer.insert(QStringLiteral("message"), stored.value(QLatin1String("message")));
    return Answer::json(answer);
}

std::optional<Answer> takeFields(const Call &call, QJsonObject &artist)
{
    const QJsonObject body = call.request.json();
    if (text(body, "name").trimmed().isEmpty())
        return Answer::message(422, QStringLiteral("Please enter the artist's name."));
    // All four fields are written each time; one missing from the request becomes empty text.
    // Other parts of the record, such as logo, tours and the archived flag, are not touched.
    for (const char *key : {"name", "website", "home_base", "notes"})
        artist.insert(QLatin1String(key), text(body, key));
    // No value means that the change may go ahead; the callers of this kind of function treat any
    // value as the refusal to send.
    return std::nullopt;
}

Answer createArtist(Call &call, QJsonObject &org)
{
    return writeArtist(call, org, true, [&](QJsonObject &artist, QJsonObject &) { return takeFields(call, artist); });
}

Answer updateArtist(Call &call, QJsonObject &org)
{
    // Differs from createArtist only in the flag, so both apply the same rules to the fields.
    return writeArtist(call, org, false, [&](QJsonObject &artist, QJsonObject &) { return takeFields(call, artist); });
}

Answer artistLogo(Call &call, QJsonObject &org)
{
    const int at = artistIndex(call, org);
    if (at < 0)
        return Answer::notFound();
    // An unknown artist and an artist without a logo both end in 404, the second through image().
    return image(text(org.value(QLatin1String("artists")).toArray().at(at).toObject(), "logo"));
}

Answer uploadArtistLogo(Call &call, QJsonObject &org)
{
    return writeArtist(call, org, false, [&](QJsonObject &artist, QJsonObject &) -> std::optional<Answer> {
        const std::optional<QString> data = uploadedImage(call);
        // Refusing inside the callback keeps an earlier logo in place when the new one does not
        // decode.
        if (!data)
            return Answer::message(422, QStringLiteral("The image could not be read."));
        artist.insert(QStringLiteral("logo"), *data);
        return std::nullopt;
    });
}

Answer removeArtistLogo(Call &call, QJsonObject &org)
{
    return writeArtist(call, org, false, [&](QJsonObject &artist, QJsonObject &) -> std::optional<Answer> {
        artist.remove(QStringLiteral("logo"));
        return std::nullopt;
    });
}

Answer archiveArtist(Call &call, QJsonObject &org)
{
    return writeArtist(call, org, false, [&](QJsonObject &artist, QJsonObject &) -> std::optional<Answer> {
        const QJsonValue flag = call.request.json().value(QLatin1String("archived"));
        // Must be a real boolean, or a request without the flag would read as false and bring an
        // archived artist back. With true the artist is archived, with false restored.
        if (!flag.isBool())
            return Answer::message(422, QStringLiteral("Say whether to archive the artist."));
        artist.insert(QStringLiteral("archived"), flag.toBool());
        return std::nullopt;
    });
}

// Moves the artist's tours to the target and removes the artist; answers the target.
Answer mergeArtist(Call &call, QJsonObject &org)
{
    QJsonArray list = org.value(QLatin1String("artists")).toArray();
    const int from = artistIndex(call, org);
    const QString into = text(call.request.json(), "into");
    const int to = indexById(list, "id", into);
    // The artist in the path is checked first and gives 404; a bad target in the body gives 422,
    // as does merging an artist into itself.
    if (from < 0)
        return Answer::notFound();
    if (to < 0 || to == from)
        return Answer::message(422, QStringLiteral("Choose another artist to merge into."));
    const QJsonObject source = list.at(from).toObject();
    if (source.value(QLatin1String("xrv")).toBool())
        return Answer::message(403, QStringLiteral("This artist comes from XRV and cannot be merged."));
    QJsonObject target = list.at(to).toObject();
    QJsonArray tours = target.value(QLatin1String("tours")).toArray();
    // Moves tour ids, not records. Of the source only these ids and possibly the logo survive; its
    // website, home base and notes go with it.
    for (const QJsonValue &tour : source.value(QLatin1String("tours")).toArray())
        tours.append(tour);
    target.insert(QStringLiteral("tours"), tours);
    // The target's own logo has priority; the source's is taken over only where the target has
    // none.
    if (text(target, "logo").isEmpty() && !text(source, "logo").isEmpty())
        target.insert(QStringLiteral("logo"), source.value(QLatin1String("logo")));
    // Replace first, then remove, because removing moves later entries up. With from = 1 and to =
    // 3, the target sits at 2 after the removal, and index 3 would then be the wrong place.
    list.replace(to, target);
    list.removeAt(from);
    org.insert(QStringLiteral("artists"), list);
    saveOrg(call, org);
    // The company no longer contains the source at this point, so the merge targets in the answer
    // do not offer it again.
    QJsonObject answer = artistOf(org, target, true);
    answer.insert(QStringLiteral("message"),
                  QStringLiteral("%1 was merged into %2.").arg(text(source, "name"), text(target, "name")));
    return Answer::json(answer);
}

Answer deleteArtist(Call &call, QJsonObject &org)
{
    QJsonArray list = org.value(QLatin1String("artists")).toArray();
    const int at = artistIndex(call, org);
    if (at < 0)
        return Answer::notFound();
    // Looks at the stored ids, so an id without a tour record also blocks the deletion.
    if (!list.at(at).toObject().value(QLatin1String("tours")).toArray().isEmpty())
        return Answer::message(409, QStringLiteral("This artist still has tours. Merge it into another artist instead."));
    list.removeAt(at);
    org.insert(QStringLiteral("artists"), list);
    saveOrg(call, org);
    return Answer::json(QJsonObject{{QStringLiteral("ok"), true}});
}

// --- Day types ----------------------------------------------------------------------------

Answer dayTypes(Call &, QJsonObject &org)
{
    return Answer::json(dayTypesOf(org));
}

// A name other than blanks and a colour "#rrggbb", or the refusal.
std::optional<Answer> checkDayType(const QJsonObject &body)
{
    // Six hex digits in either case: "#12aB9f" passes, "#fff" and "red" do not.
    static const QRegularExpression colour(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    if (text(body, "name").trimmed().isEmpty())
        return Answer::message(422, QStringLiteral("Please enter a name."));
    if (!colour.match(text(body, "color")).hasMatch())
        return Answer::message(422, QStringLiteral("The colour must look like #rrggbb."));
    return std::nullopt;
}

Answer addDayType(Call &call, QJsonObject &org)
{
    const QJsonObject body = call.request.json();
    if (auto refused = checkDayType(body))
        return *refused;
    QJsonArray list = org.value(QLatin1String("day_types")).toArray();
    // The position is the length of the list before the append: 0 for the first type, 3 when there
    // are three already.
    list.append(QJsonObject{{QStringLiteral("id"), call.state.newId(QStringLiteral("dt-"))},
                            {QStringLiteral("name"), text(body, "name")},
                            {QStringLiteral("color"), text(body, "color")},
                            {QStringLiteral("sort"), list.size()},
                            {QStringLiteral("n_used"), 0}});
    org.insert(QStringLiteral("day_types"), list);
    saveOrg(call, org);
    return Answer::json(dayTypesOf(org));
}

Answer changeDayType(Call &call, QJsonObject &org)
{
    QJsonArray list = org.value(QLatin1String("day_types")).toArray();
    const int at = indexById(list, "id", call.param(QStringLiteral("type")));
    if (at < 0)
        return Answer::notFound();
    // PUT and DELETE share this handler, so the lookup above and the saving below are written
    // once. A DELETE needs no body and skips the checks on name and colour.
    if (call.request.method == QLatin1String("DELETE")) {
        list.removeAt(at);
    } else {
        const QJsonObject body = call.request.json();
        if (auto refused = checkDayType(body))
            return *refused;
        // Keeps the id, position and use count of the stored type.
        QJsonObject type = list.at(at).toObject();
        type.insert(QStringLiteral("name"), text(body, "name").trimmed());
        // Colours are stored in lower case here: "#FFAA00" becomes "#ffaa00".
        type.insert(QStringLiteral("color"), text(body, "color").toLower());
        list.replace(at, type);
    }
    org.insert(QStringLiteral("day_types"), list);
    saveOrg(call, org);
    return Answer::json(dayTypesOf(org));
}

// --- Invoices -----------------------------------------------------------------------------

Answer billing(Call &, QJsonObject &org)
{
    QJsonArray invoices;
    for (const QJsonValue &value : org.value(QLatin1String("invoices")).toArray()) {
        QJsonObject invoice = value.toObject();
        // The link is added to a copy for the answer and is not stored. It has to match the path
        // registered for invoicePdf, which finds the invoice by the same id.
        invoice.insert(QStringLiteral("pdf"), QStringLiteral("/api/v1/company/invoices/") + text(invoice, "id")
                                                  + QStringLiteral("/pdf"));
        invoices.append(invoice);
    }
    return Answer::json(QJsonObject{{QStringLiteral("invoices"), invoices},
                                    {QStringLiteral("invoices_csv"), QStringLiteral("/api/v1/company/invoices.csv")}});
}

Answer invoicesCsv(Call &, QJsonObject &org)
{
    QByteArray csv = "number;status;issue_date;customer;gross;currency\n";
    for (const QJsonValue &value : org.value(QLatin1String("invoices")).toArray()) {
        const QJsonObject i = value.toObject();
        // All six values are filled in by a single arg() call; with chained calls a "%5" in a
        // customer's name would be replaced by a later value. The gross amount has two decimals
        // and a point: 1190.5 is written as 1190.50.
        csv += QStringLiteral("%1;%2;%3;%4;%5;%6\n")
                   .arg(text(i, "number"), text(i, "status"), text(i, "issue_date"), text(i, "customer"),
                        QString::number(i.value(QLatin1String("gross")).toDouble(), 'f', 2), text(i, "currency"))
                   .toUtf8();
    }
    Answer answer;
    answer.body = csv;
    answer.contentType = "text/csv";
    return answer;
}

Answer invoicePdf(Call &call, QJsonObject &org)
{
    const QJsonArray invoices = org.value(QLatin1String("invoices")).toArray();
    const int at = indexById(invoices, "id", call.param(QStringLiteral("invoice")));
    if (at < 0)
        return Answer::notFound();
    Answer answer;
    // Only a header, a comment line with the invoice number and the end marker, with no pages. The
    // number lets a caller tell from the bytes which invoice came back.
    answer.body = "%PDF-1.4\n% invoice " + text(invoices.at(at).toObject(), "number").toUtf8() + "\n%%EOF\n";
    answer.contentType = "application/pdf";
    return answer;
}

} // namespace

// Each handler goes through withOrg, which a new route needs too, since the handlers themselves do
// not check the caller's right. Methods and segment counts keep similar paths apart:
// "/team/invites" is registered for POST only, while "/team/{user}" takes PUT and DELETE, so a PUT
// on "/team/invites" would fit the {user} pattern.
void addCompanyRoutes(Router &router)
{
    const QString get = QStringLiteral("GET"), put = QStringLiteral("PUT"), post = QStringLiteral("POST"),
                  del = QStringLiteral("DELETE");
    const QString base = QStringLiteral("/api/v1/company");
    router.add(get, base, Access::Bearer, withOrg(info));
    router.add(put, base, Access::Bearer, withOrg(saveCompany));
    router.add(put, base + QStringLiteral("/invoicing"), Access::Bearer, withOrg(saveInvoicing));
    router.add(get, base + QStringLiteral("/logo"), Access::Bearer, withOrg(logo));
    router.add(post, base + QStringLiteral("/logo"), Access::Bearer, withOrg(uploadLogo));
    router.add(del, base + QStringLiteral("/logo"), Access::Bearer, withOrg(removeLogo));

    router.add(get, base + QStringLiteral("/team"), Access::Bearer, withOrg(team));
    router.add(post, base + QStringLiteral("/team/invites"), Access::Bearer, withOrg(invite));
    router.add(del, base + QStringLiteral("/team/invites/{invite}"), Access::Bearer, withOrg(withdraw));
    router.add(put, base + QStringLiteral("/team/{user}"), Access::Bearer, withOrg(changeMember));
    router.add(del, base + QStringLiteral("/team/{user}"), Access::Bearer, withOrg(removeMember));
    router.add(post, base + QStringLiteral("/team/{user}/reset-password"), Access::Bearer, withOrg(resetPassword));

    router.add(get, base + QStringLiteral("/artists"), Access::Bearer, withOrg(artists));
    router.add(post, base + QStringLiteral("/artists"), Access::Bearer, withOrg(createArtist));
    router.add(get, base + QStringLiteral("/artists/{artist}"), Access::Bearer, withOrg(artist));
    router.add(put, base + QStringLiteral("/artists/{artist}"), Access::Bearer, withOrg(updateArtist));
    router.add(del, base + QStringLiteral("/artists/{artist}"), Access::Bearer, withOrg(deleteArtist));
    router.add(get, base + QStringLiteral("/artists/{artist}/logo"), Access::Bearer, withOrg(artistLogo));
    router.add(post, base + QStringLiteral("/artists/{artist}/logo"), Access::Bearer, withOrg(uploadArtistLogo));
    router.add(del, base + QStringLiteral("/artists/{artist}/logo"), Access::Bearer, withOrg(removeArtistLogo));
    router.add(post, base + QStringLiteral("/artists/{artist}/archive"), Access::Bearer, withOrg(archiveArtist));
    router.add(post, base + QStringLiteral("/artists/{artist}/merge"), Access::Bearer, withOrg(mergeArtist));

    router.add(get, base + QStringLiteral("/day-types"), Access::Bearer, withOrg(dayTypes));
    router.add(post, base + QStringLiteral("/day-types"), Access::Bearer, withOrg(addDayType));
    // Both methods lead to the same handler, which reads the request's method to decide between
    // changing and deleting.
    router.add(put, base + QStringLiteral("/day-types/{type}"), Access::Bearer, withOrg(changeDayType));
    router.add(del, base + QStringLiteral("/day-types/{type}"), Access::Bearer, withOrg(changeDayType));

    router.add(get, base + QStringLiteral("/billing"), Access::Bearer, withOrg(billing));
    router.add(get, base + QStringLiteral("/invoices.csv"), Access::Bearer, withOrg(invoicesCsv));
    router.add(get, base + QStringLiteral("/invoices/{invoice}/pdf"), Access::Bearer, withOrg(invoicePdf));
}

} // namespace standin
