#include "standin/routes/Routes.h"

#include <QtCore/QRandomGenerator>

namespace standin {

namespace {

// Failed password sign-ins in a row for one e-mail after which the service refuses to try,
// and for how long after the last failure.
constexpr int kMaxFailures = 5;
constexpr qint64 kLockoutSeconds = 60;

Answer sessionAnswer(const User &user)
{
    return Answer::json({{QStringLiteral("token"), user.token}, {QStringLiteral("user"), user.record()}});
}

Answer signIn(Call &call)
{
    const QJsonObject body = call.request.json();
    const QString email = body.value(QLatin1String("email")).toString();
    const QString password = body.value(QLatin1String("password")).toString();
    const QString key = email.toLower();
    const QDateTime now = QDateTime::currentDateTimeUtc();

    State::Failures &failures = call.state.failures[key];
    if (failures.count >= kMaxFailures) {
        if (failures.last.secsTo(now) < kLockoutSeconds)
            return Answer::error(429, QStringLiteral("too_many_attempts"));
        failures = {};
    }
    const User *user = call.state.userByEmail(email);
    if (!user || user->password != password || !body.value(QLatin1String("password")).isString()) {
        ++failures.count;
        failures.last = now;
        return Answer::error(401, QStringLiteral("invalid_credentials"));
    }
    call.state.failures.remove(key);
    return sessionAnswer(*user);
}

// Answers 204 whether or not the address belongs to a user, as a mail-out service does.
Answer requestLink(Call &call)
{
    const QString email = call.request.json().value(QLatin1String("email")).toString();
    const User *user = call.state.userByEmail(email);
    if (!user)
        return Answer::noContent();
    QString code = user->linkCode;
    if (code.isEmpty()) {
        auto *random = QRandomGenerator::global();
        code = QString::number(random->generate64(), 36) + QString::number(random->generate64(), 36);
    }
    call.state.links.insert(code, {user->id, false});
    call.state.lastLoginLink = call.baseUrl + QStringLiteral("/login/link/") + code;
    if (call.note)
        call.note(QStringLiteral("Sign-in link for %1: %2").arg(user->email, call.state.lastLoginLink));
    return Answer::noContent();
}

// The link is matched by its code, the part after "/login/link/" (or an older "/login/"), so
// that a link issued for 127.0.0.1 also works when pasted with "localhost".
Answer signInWithLink(Call &call)
{
    const QString link = call.request.json().value(QLatin1String("link")).toString().trimmed();
    QString code = link;
    for (const QLatin1String marker : {QLatin1String("/login/link/"), QLatin1String("/login/")}) {
        if (const qsizetype at = link.lastIndexOf(marker); at >= 0) {
            code = link.mid(at + marker.size());
            break;
        }
    }
    code = code.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);

    auto it = call.state.links.find(code);
    const User *user = it == call.state.links.end() || it->used ? nullptr : call.state.userById(it->userId);
    if (!user)
        return Answer::error(401, QStringLiteral("link_expired"));
    it->used = true;
    return sessionAnswer(*user);
}

} // namespace

void addSessionRoutes(Router &router)
{
    router.add(QStringLiteral("POST"), QStringLiteral("/api/v1/session"), Access::Public, signIn);
    router.add(QStringLiteral("POST"), QStringLiteral("/api/v1/session/link"), Access::Public, requestLink);
    router.add(QStringLiteral("POST"), QStringLiteral("/api/v1/session/token"), Access::Public, signInWithLink);
}

} // namespace standin
