/*
 * Answers the requests a signed-in user makes about their own account: flags, profile, settings,
 * password, deletion and a data export. Readers merge the user's stored entry with defaults or
 * with the shared form. Writers take a copy of the entry, change it and put it back through
 * setAccount, so that a later request sees the change. Password and token live elsewhere, on the
 * user's record in call.state.users, which mutableUser looks up. Handlers finish their checks
 * before they store anything, so a refused request leaves the state as it was.
 */
#include "standin/routes/Routes.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace standin {

namespace {

// The signed-in account's own records live in one file of the dataset: the profile form all
// users share, and per user the flags, the profile's name and values, and what deleting the
// account would do. Requests change it in memory (see the fixtures README).
const QString kFile = QStringLiteral("account/account.json");

// Gives a copy of the whole file, or an empty object when there is none, so the readers below need
// no check of their own.
QJsonObject file(Call &call)
{
    return call.state.files.value(kFile).toObject();
}

QJsonObject account(Call &call)
{
    return file(call).value(QLatin1String("accounts")).toObject().value(call.user->id).toObject();
}

// JSON objects are values, so changing what account() returned alters nothing stored. This puts
// each level back, from the entry to the accounts to the file. The entry is replaced whole:
// callers must start from account(), or the parts they did not set are lost.
void setAccount(Call &call, const QJsonObject &value)
{
    QJsonObject all = file(call);
    QJsonObject accounts = all.value(QLatin1String("accounts")).toObject();
    accounts.insert(call.user->id, value);
    all.insert(QStringLiteral("accounts"), accounts);
    call.state.files.insert(kFile, all);
}

// Finds, by id, the list entry that password and token changes have to reach. The pointer leads
// into call.state.users, so use it before that list grows or shrinks. It is null when no user has
// the id, which the callers answer with 401.
User *mutableUser(Call &call)
{
    for (User &u : call.state.users) {
        if (u.id == call.user->id)
            return &u;
    }
    return nullptr;
}

// A user without an entry in the file is a plain account: a password, a confirmed address,
// no company.
QJsonObject flagsOf(Call &call)
{
    QJsonObject flags = account(call).value(QLatin1String("flags")).toObject();
    const QJsonObject defaults{{QStringLiteral("superadmin"), false},      {QStringLiteral("email_verified"), true},
                               {QStringLiteral("has_password"), true},     {QStringLiteral("time_format"), QStringLiteral("24h")},
                               {QStringLiteral("can_create_tours"), true}, {QStringLiteral("org_admin"), false},
                               {QStringLiteral("orgs"), QJsonArray()}};
    // Only absent keys are filled, so a stored false stays false. A stored {"org_admin": true}
    // comes out as that true plus the other six defaults.
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        if (!flags.contains(it.key()))
            flags.insert(it.key(), it.value());
    }
    return flags;
}

QJsonObject profileOf(Call &call)
{
    const QJsonObject stored = account(call).value(QLatin1String("profile")).toObject();
    const QJsonArray sections = file(call).value(QLatin1String("profile_form")).toArray();
    const QJsonObject values = stored.value(QLatin1String("values")).toObject();
    QJsonArray pairs;
    for (auto it = values.begin(); it != values.end(); ++it)
        pairs.append(QJsonObject{{QStringLiteral("key"), it.key()}, {QStringLiteral("value"), it.value()}});
    // Progress is counted over the form's fields, not over the stored values. With fields a, b and
    // c and the values a="x", b="" and z="y", total is 3 and filled is 1: b is empty, c is absent
    // and z is not on the form. A value that is no string reads as empty too.
    int total = 0, filled = 0;
    for (const QJsonValue &section : sections) {
        for (const QJsonValue &field : section.toObject().value(QLatin1String("fields")).toArray()) {
            ++total;
            if (!values.value(field.toObject().value(QLatin1String("key")).toString()).toString().isEmpty())
                ++filled;
        }
    }
    // A stored name that is absent or no string falls back to the user's own name. Without a
    // stored "updated" the value is undefined, and QJsonObject then leaves the key out.
    return QJsonObject{{QStringLiteral("name"), stored.value(QLatin1String("name")).toString(call.user->name)},
                       {QStringLiteral("email"), call.user->email},
                       {QStringLiteral("values"), pairs},
                       {QStringLiteral("updated"), stored.value(QLatin1String("updated"))},
                       {QStringLiteral("unreadable"), stored.value(QLatin1String("unreadable")).toBool()},
                       {QStringLiteral("filled"), filled},
                       {QStringLiteral("total"), total},
                       {QStringLiteral("sections"), sections}};
}

Answer ok(const QString &message)
{
    return Answer::json(QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("message"), message}});
}

Answer flags(Call &call)
{
    return Answer::json(flagsOf(call));
}

Answer profile(Call &call)
{
    return Answer::json(profileOf(call));
}

Answer saveProfile(Call &call)
{
    const QJsonObject body = call.request.json();
    const QString name = body.value(QLatin1String("name")).toString().trimmed();
    if (name.isEmpty())
        return Answer::message(422, QStringLiteral("Please enter your name."));
    QJsonObject entry = account(call);
    QJsonObject stored = entry.value(QLatin1String("profile")).toObject();
    // A profile marked unreadable is refused before the merge, so its stored values stay
    // untouched.
    if (stored.value(QLatin1String("unreadable")).toBool())
        return Answer::message(409, QStringLiteral("The stored profile cannot be changed."));
    QJsonObject values = stored.value(QLatin1String("values")).toObject();
    const QJsonObject data = body.value(QLatin1String("data")).toObject();
    // The sent data is merged into the stored values: a key that is not sent keeps its old value,
    // while one sent empty is stored empty and no longer counts as filled. A value that is no
    // string is stored as empty text.
    for (auto it = data.begin(); it != data.end(); ++it)
        values.insert(it.key(), it.value().toString().trimmed());
    stored.insert(QStringLiteral("name"), name);
    stored.insert(QStringLiteral("values"), values);
    stored.insert(QStringLiteral("updated"), QStringLiteral("just now"));
    entry.insert(QStringLiteral("profile"), stored);
    // Store first: profileOf reads the state again, so the answer shows the new values and the new
    // progress.
    setAccount(call, entry);
    return Answer::json(profileOf(call));
}

Answer saveSettings(Call &call)
{
    const QString format = call.request.json().value(QLatin1String("time_format")).toString();
    // A missing or non-string format reads as empty text and is refused here as well.
    if (format != QLatin1String("24h") && format != QLatin1String("12h"))
        return Answer::message(422, QStringLiteral("Unknown time format."));
    QJsonObject entry = account(call);
    // The flags are stored with their defaults filled in, so after the first save the entry holds
    // the full set and no longer follows the defaults list.
    QJsonObject stored = flagsOf(call);
    stored.insert(QStringLiteral("time_format"), format);
    entry.insert(QStringLiteral("flags"), stored);
    setAccount(call, entry);
    return Answer::json(QJsonObject{{QStringLiteral("ok"), true}});
}

Answer savePassword(Call &call)
{
    const QJsonObject body = call.request.json();
    const QString oldPassword = body.value(QLatin1String("old")).toString();
    const QString newPassword = body.value(QLatin1String("new")).toString();
    QJsonObject stored = flagsOf(call);
    User *user = mutableUser(call);
    if (!user)
        return Answer::error(401, QStringLiteral("unauthorized"));
    // The old password counts only while the account has one; without one, "old" is ignored and a
    // first password can be set. A mismatch is answered as a JSON result with "ok" false, not as a
    // 422 like the length check below.
    if (stored.value(QLatin1String("has_password")).toBool() && oldPassword != user->password)
        return Answer::json(QJsonObject{{QStringLiteral("ok"), false},
                                        {QStringLiteral("message"), QStringLiteral("Wrong email or password.")}});
    // Checked after the old password, so a request wrong in both gets the answer about the old
    // one. Seven characters are refused, eight pass.
    if (newPassword.size() < 8)
        return Answer::message(422, QStringLiteral("At least 8 characters."));
    user->password = newPassword;
    // Turns a password-less account into one with a password: from now on savePassword, deletePlan
    // and deleteAccount ask for it.
    stored.insert(QStringLiteral("has_password"), true);
    QJsonObject entry = account(call);
    entry.insert(QStringLiteral("flags"), stored);
    setAccount(call, entry);
    return ok(QStringLiteral("Password saved. Other devices were logged out."));
}

Answer logoutOthers(Call &)
{
    return ok(QStringLiteral("All other devices are logged out."));
}

Answer verifyEmail(Call &)
{
    return ok(QStringLiteral("We sent you a confirmation link."));
}

Answer deletePlan(Call &call)
{
    QJsonObject plan = account(call).value(QLatin1String("delete_plan")).toObject();
    // Both lists are filled in when absent, so the answer has them even for a user without a
    // stored plan. The additions go only into the answer's copy.
    if (!plan.contains(QLatin1String("remove_orgs")))
        plan.insert(QStringLiteral("remove_orgs"), QJsonArray());
    if (!plan.contains(QLatin1String("blockers")))
        plan.insert(QStringLiteral("blockers"), QJsonArray());
    // Taken from the current flags over anything in the stored plan, so it agrees with what
    // deleteAccount will check.
    plan.insert(QStringLiteral("needs_password"), flagsOf(call).value(QLatin1String("has_password")).toBool());
    plan.insert(QStringLiteral("email"), call.user->email);
    return Answer::json(plan);
}

Answer deleteAccount(Call &call)
{
    const QJsonObject body = call.request.json();
    const QString typed = body.value(QLatin1String("confirm_email")).toString().trimmed();
    // Surrounding spaces and letter case do not matter, but the address must otherwise be the
    // whole one; a missing field reads as empty text and so does not match.
    if (typed.compare(call.user->email, Qt::CaseInsensitive) != 0)
        return Answer::message(422, QStringLiteral("The email address does not match."));
    User *user = mutableUser(call);
    if (!user)
        return Answer::error(401, QStringLiteral("unauthorized"));
    // An account without a password is deleted on the typed address alone.
    if (flagsOf(call).value(QLatin1String("has_password")).toBool()
        && body.value(QLatin1String("password")).toString() != user->password)
        return Answer::message(422, QStringLiteral("Wrong email or password."));
    // The account is gone: its token no longer opens anything.
    user->token = QStringLiteral("deleted-") + user->id;
    return Answer::json(QJsonObject{{QStringLiteral("ok"), true}});
}

// Everything the service keeps about the user, as the web page's export hands it out.
Answer myData(Call &call)
{
    const QJsonObject data{{QStringLiteral("account"), call.user->record()},
                           {QStringLiteral("flags"), flagsOf(call)},
                           {QStringLiteral("profile"), profileOf(call)}};
    Answer answer;
    // The body is set directly to get indented JSON.
    answer.body = QJsonDocument(data).toJson(QJsonDocument::Indented);
    return answer;
}

} // namespace

// Most handlers read call.user without a null check, so they count on Access::Bearer to let in
// only requests with a user. Keep that access for any route added here.
void addMeRoutes(Router &router)
{
    router.add(QStringLiteral("GET"), QStringLiteral("/api/v1/me/flags"), Access::Bearer, flags);
    router.add(QStringLiteral("GET"), QStringLiteral("/api/v1/me/profile"), Access::Bearer, profile);
    router.add(QStringLiteral("PUT"), QStringLiteral("/api/v1/me/profile"), Access::Bearer, saveProfile);
    router.add(QStringLiteral("PUT"), QStringLiteral("/api/v1/me/settings"), Access::Bearer, saveSettings);
    router.add(QStringLiteral("POST"), QStringLiteral("/api/v1/me/password"), Access::Bearer, savePassword);
    router.add(QStringLiteral("DELETE"), QStringLiteral("/api/v1/me/sessions/others"), Access::Bearer, logoutOthers);
    router.add(QStringLiteral("POST"), QStringLiteral("/api/v1/me/verify-email"), Access::Bearer, verifyEmail);
    router.add(QStringLiteral("GET"), QStringLiteral("/api/v1/me/delete-plan"), Access::Bearer, deletePlan);
    router.add(QStringLiteral("DELETE"), QStringLiteral("/api/v1/me"), Access::Bearer, deleteAccount);
    router.add(QStringLiteral("GET"), QStringLiteral("/settings/my-data.json"), Access::Bearer, myData);
}

} // namespace standin
