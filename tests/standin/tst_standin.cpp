// The stand-in service over real loopback HTTP, as the client meets it.

#include "standin/StandinServer.h"
#include "standin/State.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString kTina = u"tm@example.com"_s;
// Kept percent-encoded because send() treats its path as already encoded and requestRecording()
// compares the recorded path with it as sent. %2F is the slash, %20 the blank and %3F the question
// mark.
const QString kFall = u"/api/v1/tours/fall%2Fleg%202%3F"_s;   // the tour "fall/leg 2?"

// The parts of a finished exchange that the tests look at, copied out so that the QNetworkReply
// can go before the assertions run.
struct Answer {
    int status = 0;                               // 0: no HTTP answer
    QByteArray body;
    // Taken from the reply, except when the timer in send() runs out first; send() then sets
    // TimeoutError itself.
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString contentType;

    // A body that does not parse, or whose top level is not an object, gives an empty object. A
    // lookup in it yields an undefined value and toString() an empty string, so a malformed answer
    // shows up as a failed comparison.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

} // namespace

// One server on the "core" dataset serves nearly all the tests; demoDataset(), busyPort() and
// relativeFixturesFolder() build servers of their own. Qt Test runs initTestCase() once, then
// init() ahead of each test function and each data row. A slot ending in _data fills the table
// whose rows the slot of the same name then runs through one by one, so the name pairs must stay
// in step.
class StandinTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void signIn_data();
    void signIn();
    void tooManyAttempts();
    void linkSignIn();
    void bearerCheck_data();
    void bearerCheck();

    void tours();
    void tourAccess_data();
    void tourAccess();
    void daySheet();
    void quickAdd_data();
    void quickAdd();
    void deletes();
    void encodedSegments_data();
    void encodedSegments();
    void webPages();

    void overrideStatusAndBody_data();
    void overrideStatusAndBody();
    void overrideTimes();
    void overrideDelay();
    void overrideDrop();
    void requestRecording();
    void resetRestoresFixtures();

    void placeholders_data();
    void placeholders();
    void demoDataset();
    void busyPort();
    void relativeFixturesFolder();
    void answersUncompressed_data();
    void answersUncompressed();

private:
    // An empty token sends no Authorization header at all, which is how the tests make calls that
    // are not signed in.
    Answer send(const QByteArray &method, const QString &path, const QByteArray &body = {},
                const QString &token = {}, int timeoutMs = 10000);
    // Always signed in as kTina, so a 403 or 404 from it speaks of rights or paths and not of a
    // lacking token.
    Answer get(const QString &path) { return send("GET", path, {}, m_server->tokenFor(kTina)); }

    // Declared before m_nam and therefore destroyed after it: the client side goes away while the
    // server object still exists.
    std::unique_ptr<standin::Server> m_server;
    QNetworkAccessManager m_nam;
};

// Makes one request and blocks in a local event loop until the reply finishes or timeoutMs has
// passed. It asserts nothing and returns whatever came, so tests can expect errors and dropped
// connections as well as answers.
Answer StandinTest::send(const QByteArray &method, const QString &path, const QByteArray &body,
                         const QString &token, int timeoutMs)
{
    // fromEncoded() takes the text as already escaped, so a "%2F" inside an id travels as an
    // escape and does not become a path separator.
    QNetworkRequest request(QUrl::fromEncoded((m_server->baseUrl() + path).toUtf8()));
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // sendCustomRequest() takes the verb as given, so this one helper covers GET, POST and DELETE.
    QNetworkReply *reply = m_nam.sendCustomRequest(request, method, body);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's receiver. If the reply finishes first, the loop is gone by the time
    // the timer would fire and nothing is called.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    Answer a;
    // Either the reply or the timer may have ended the loop; isFinished() tells which. The error
    // is set by hand after abort(), which would otherwise leave a cancelled operation as the
    // reason and hide that time ran out.
    if (!reply->isFinished()) {
        reply->abort();
        a.error = QNetworkReply::TimeoutError;
    } else {
        a.error = reply->error();
    }
    // Without a status line the attribute is an invalid QVariant and toInt() makes it 0, the value
    // overrideDrop() checks for.
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.body = reply->readAll();
    a.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    reply->deleteLater();
    return a;
}

// start() has to come before port() and baseUrl() are of use: called without a port, it leaves the
// server on one that the tests must ask for.
void StandinTest::initTestCase()
{
    m_server = std::make_unique<standin::Server>(u"core"_s);
    QVERIFY(m_server->start());
    QVERIFY(m_server->isRunning());
    QVERIFY(m_server->port() > 0);
    QCOMPARE(m_server->baseUrl(), u"http://127.0.0.1:%1"_s.arg(m_server->port()));
}

// Keeps one test's leftovers from reaching the next. quickAdd() leaves an added event behind,
// overrideTimes() ends with a 418 reply still in force, and requestRecording() counts requests
// from zero. Data rows rely on it too, since each starts from the untouched fixtures.
void StandinTest::init()
{
    m_server->reset();
    m_server->clearReplies();
    m_server->clearRequests();
}

// The address matches whatever its letter case, the password does not: "Secret" is refused where
// "secret" passes. The four refused rows share one error code, so an answer does not tell an
// unknown address from a wrong password.
void StandinTest::signIn_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");

    QTest::newRow("right password") << R"({"email":"tm@example.com","password":"secret"})"_ba << 200 << QString();
    QTest::newRow("e-mail in other letter case") << R"({"email":"TM@Example.com","password":"secret"})"_ba << 200 << QString();
    QTest::newRow("wrong password") << R"({"email":"tm@example.com","password":"Secret"})"_ba << 401 << u"invalid_credentials"_s;
    QTest::newRow("unknown e-mail") << R"({"email":"who@example.com","password":"secret"})"_ba << 401 << u"invalid_credentials"_s;
    QTest::newRow("no password") << R"({"email":"tm@example.com"})"_ba << 401 << u"invalid_credentials"_s;
    QTest::newRow("body not JSON") << "email=tm@example.com"_ba << 401 << u"invalid_credentials"_s;
}

void StandinTest::signIn()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, error);

    const Answer a = send("POST", u"/api/v1/session"_s, body);
    QCOMPARE(a.status, status);
    // Compared by its beginning, so a charset after the media type does not matter. Refusals must
    // be JSON as well.
    QVERIFY(a.contentType.startsWith(u"application/json"_s));
    if (status == 200) {
        QCOMPARE(a.json().value("token").toString(), m_server->tokenFor(kTina));
        const QJsonObject user = a.json().value("user").toObject();
        QCOMPARE(user.value("id").toString(), u"u-tina"_s);
        QCOMPARE(user.value("name").toString(), u"Tina Manager"_s);
        QCOMPARE(user.value("email").toString(), kTina);
    } else {
        QCOMPARE(a.json().value("error").toString(), error);
    }
}

// Covers the lock after repeated failures, that it is kept per e-mail, and the two things shown to
// lift the count: a reset and a successful sign-in.
void StandinTest::tooManyAttempts()
{
    const QByteArray wrong = R"({"email":"tm@example.com","password":"nope"})";
    const QByteArray right = R"({"email":"tm@example.com","password":"secret"})";
    // Five failures are still answered 401 each. The lock shows on the sixth attempt, which is why
    // that one uses the right password: even it gets 429.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(send("POST", u"/api/v1/session"_s, wrong).status, 401);

    const Answer locked = send("POST", u"/api/v1/session"_s, right);
    QCOMPARE(locked.status, 429);
    QCOMPARE(locked.json().value("error").toString(), u"too_many_attempts"_s);
    // Another e-mail is not held up.
    QCOMPARE(send("POST", u"/api/v1/session"_s, R"({"email":"oscar@example.com","password":"elsewhere"})"_ba).status, 200);

    // reset() also forgets failed attempts, so the address that was just locked can sign in at
    // once.
    m_server->reset();
    QCOMPARE(send("POST", u"/api/v1/session"_s, right).status, 200);

    // A success in between starts the count again.
    for (int i = 0; i < 4; ++i)
        send("POST", u"/api/v1/session"_s, wrong);
    QCOMPARE(send("POST", u"/api/v1/session"_s, right).status, 200);
    for (int i = 0; i < 4; ++i)
        send("POST", u"/api/v1/session"_s, wrong);
    // Eight failures have gone by since the reset, in two runs of four with a success between
    // them. Had the count carried on, it would have passed five in the second run and this would
    // be 429.
    QCOMPARE(send("POST", u"/api/v1/session"_s, right).status, 200);
}

// Follows a sign-in link from request to use. The link is read from lastLoginLink(), since the
// answer to the request is an empty 204.
void StandinTest::linkSignIn()
{
    QVERIFY(m_server->lastLoginLink().isEmpty());
    // Unknown addresses get the same answer and no link.
    QCOMPARE(send("POST", u"/api/v1/session/link"_s, R"({"email":"who@example.com"})"_ba).status, 204);
    // The 204 is the same as for a known address, so the lack of a link can be seen only on the
    // server object.
    QVERIFY(m_server->lastLoginLink().isEmpty());

    const Answer requested = send("POST", u"/api/v1/session/link"_s, R"({"email":"tm@example.com"})"_ba);
    QCOMPARE(requested.status, 204);
    QVERIFY(requested.body.isEmpty());
    const QString link = m_server->lastLoginLink();
    QVERIFY2(link.startsWith(m_server->baseUrl() + u"/login/"_s), qPrintable(link));

    const QByteArray body = QJsonDocument(QJsonObject{{u"link"_s, link}}).toJson(QJsonDocument::Compact);
    const Answer first = send("POST", u"/api/v1/session/token"_s, body);
    QCOMPARE(first.status, 200);
    QCOMPARE(first.json().value("token").toString(), m_server->tokenFor(kTina));
    QCOMPARE(first.json().value("user").toObject().value("email").toString(), kTina);

    // The same body a second time: the first exchange used the link up, so it now counts as
    // expired.
    const Answer again = send("POST", u"/api/v1/session/token"_s, body);
    QCOMPARE(again.status, 401);
    QCOMPARE(again.json().value("error").toString(), u"link_expired"_s);
    const QByteArray unknown = R"({"link":"http://127.0.0.1/login/nothing"})";
    QCOMPARE(send("POST", u"/api/v1/session/token"_s, unknown).status, 401);
    QCOMPARE(send("POST", u"/api/v1/session/token"_s, R"({"link":""})"_ba).status, 401);

    // Each request issues a new link; the one before still works once.
    send("POST", u"/api/v1/session/link"_s, R"({"email":"tm@example.com"})"_ba);
    const QString second = m_server->lastLoginLink();
    // Asking again for the same address must give a different link, not the spent one.
    QVERIFY(second != link);
}

// A null authorization means that no header is sent, while "Bearer " is a header with an empty
// token; both must end in 401.
void StandinTest::bearerCheck_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("authorization");
    QTest::addColumn<int>("status");

    QTest::newRow("no header") << u"/api/v1/tours"_s << QByteArray() << 401;
    QTest::newRow("unknown token") << u"/api/v1/tours"_s << "Bearer made-up"_ba << 401;
    QTest::newRow("empty token") << u"/api/v1/tours"_s << "Bearer "_ba << 401;
    // The token itself is valid here. It is refused because of the scheme in front of it.
    QTest::newRow("other scheme") << u"/api/v1/tours"_s << "Basic core-token-tina"_ba << 401;
    QTest::newRow("valid") << u"/api/v1/tours"_s << "Bearer core-token-tina"_ba << 200;
    // Under /api the token is checked before the route: an unknown path gives 401 without a token
    // and 404 with one.
    QTest::newRow("unknown api path without token") << u"/api/v1/nothing"_s << QByteArray() << 401;
    QTest::newRow("unknown api path with token") << u"/api/v1/nothing"_s << "Bearer core-token-tina"_ba << 404;
    QTest::newRow("unknown web path") << u"/nothing/here"_s << QByteArray() << 404;
    // The PDF lies outside /api yet needs a token, unlike the HTML pages that webPages() fetches
    // without one.
    QTest::newRow("day sheet PDF without token") << u"/t/t-spring/day/2025-03-02/sheet.pdf"_s << QByteArray() << 401;
}

// Builds its request itself because send() can add only a well-formed "Bearer" header, and these
// rows need other values.
void StandinTest::bearerCheck()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, authorization);
    QFETCH(int, status);

    QNetworkRequest request(QUrl(m_server->baseUrl() + path));
    // isNull() and not isEmpty(), to tell "no header" from a header value given by the row.
    if (!authorization.isNull())
        request.setRawHeader("Authorization", authorization);
    QNetworkReply *reply = m_nam.get(request);
    // The spy is attached before the event loop runs again, so the finished signal cannot slip by
    // between get() and wait().
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
    if (status == 401)
        QCOMPARE(body.value("error").toString(), u"unauthorized"_s);
    if (status == 404)
        QCOMPARE(body.value("error").toString(), u"not_found"_s);
    reply->deleteLater();
}

void StandinTest::tours()
{
    const Answer a = get(u"/api/v1/tours"_s);
    QCOMPARE(a.status, 200);
    const QJsonArray tours = a.json().value("tours").toArray();
    QCOMPARE(tours.size(), 2);
    const QJsonObject spring = tours.at(0).toObject();
    QCOMPARE(spring.value("id").toString(), u"t-spring"_s);
    QCOMPARE(spring.value("name").toString(), u"Spring Tour 2025"_s);
    QCOMPARE(spring.value("artist").toString(), u"The Brindles"_s);
    QCOMPARE(spring.value("start_date").toString(), u"2025-03-01"_s);
    QCOMPARE(spring.value("end_date").toString(), u"2025-03-07"_s);
    // The stand-in's own keys stay at home.
    QVERIFY(!spring.contains("access"));
    QVERIFY(!spring.contains("tz"));
    const QJsonObject fall = tours.at(1).toObject();
    QCOMPARE(fall.value("id").toString(), u"fall/leg 2?"_s);
    // isNull() holds only for a JSON null; a missing key would be undefined and fail. The key must
    // therefore be there even for a tour without an artist.
    QVERIFY(fall.value("artist").isNull());

    // Oscar sees only his own.
    const Answer oscar = send("GET", u"/api/v1/tours"_s, {}, m_server->tokenFor(u"oscar@example.com"_s));
    const QJsonArray his = oscar.json().value("tours").toArray();
    QCOMPARE(his.size(), 1);
    QCOMPARE(his.at(0).toObject().value("id").toString(), u"t-closed"_s);
}

// A tour that exists but is not Tina's answers 403, an unknown one 404, both on the access path
// and on paths below the tour. perm is compared only in the rows that expect 200.
void StandinTest::tourAccess_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("perm");

    QTest::newRow("full rights") << u"/api/v1/tours/t-spring/access"_s << 200 << u"admin"_s;
    QTest::newRow("encoded id") << kFall + u"/access"_s << 200 << u"viewer"_s;
    QTest::newRow("not a member") << u"/api/v1/tours/t-closed/access"_s << 403 << QString();
    QTest::newRow("unknown tour") << u"/api/v1/tours/t-none/access"_s << 404 << QString();
    QTest::newRow("days of a foreign tour") << u"/api/v1/tours/t-closed/days"_s << 403 << QString();
    QTest::newRow("day of an unknown tour") << u"/api/v1/tours/t-none/days/2025-03-02"_s << 404 << QString();
}

void StandinTest::tourAccess()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, perm);

    const Answer a = get(path);
    QCOMPARE(a.status, status);
    if (status == 200) {
        const QJsonObject access = a.json();
        QCOMPARE(access.value("perm").toString(), perm);
        // isBool() is false for a missing key as well as for a number or text, so the three flags
        // must be present as real booleans.
        for (const char *key : {"admin", "pdf", "edit"})
            QVERIFY2(access.value(key).isBool(), key);
        QVERIFY(access.value("can").isObject());
        // Only the key's presence is asked for; its value may be null.
        QVERIFY(access.contains("member_id"));
    }
    if (status == 403)
        QVERIFY(!a.json().value("message").toString().isEmpty());
}

void StandinTest::daySheet()
{
    const Answer days = get(u"/api/v1/tours/t-spring/days"_s);
    QCOMPARE(days.status, 200);
    QCOMPARE(days.json().value("hide_off_days"), QJsonValue(true));
    const QJsonArray list = days.json().value("days").toArray();
    // One entry for each day of the tour, from 2025-03-01 to 2025-03-07.
    QCOMPARE(list.size(), 7);
    // A hidden day stays in the list with a flag, next to hide_off_days, so leaving it out of a
    // view is up to the client.
    QCOMPARE(list.at(2).toObject().value("hidden"), QJsonValue(true));
    QVERIFY(!days.json().contains("tour"));

    const Answer a = get(u"/api/v1/tours/t-spring/days/2025-03-02"_s);
    QCOMPARE(a.status, 200);
    const QJsonObject sheet = a.json();
    QVERIFY(!sheet.contains("tour"));
    // These keys must be there even when they hold nothing, because contains() also accepts null.
    for (const char *key : {"date", "tz", "entries", "events", "lodging", "checkout", "notes", "contacts", "documents",
                            "show", "is_show", "advance"})
        QVERIFY2(sheet.contains(key), key);
    // quickAdd() and resetRestoresFixtures() count from these five events; changing this day in
    // the fixtures changes their numbers too.
    QCOMPARE(sheet.value("events").toArray().size(), 5);
    QCOMPARE(sheet.value("show").toObject().value("promoter").toObject().value("company").toString(), u"Loft Concerts"_s);

    // A day of the list without a written sheet answers a plain one.
    const Answer plain = get(u"/api/v1/tours/t-spring/days/2025-03-04"_s);
    QCOMPARE(plain.status, 200);
    QCOMPARE(plain.json().value("date").toString(), u"2025-03-04"_s);
    QCOMPARE(plain.json().value("tz").toString(), u"Europe/Berlin"_s);
    const QJsonObject entry = plain.json().value("entries").toArray().at(0).toObject();
    QCOMPARE(entry.value("type").toString(), u"show"_s);
    QCOMPARE(entry.value("locations").toArray().at(0).toObject().value("name").toString(), u"Markthalle"_s);

    // A date that is not in the tour's list gets no plain sheet but a 404.
    QCOMPARE(get(u"/api/v1/tours/t-spring/days/2024-01-01"_s).status, 404);
}

// A valid time at the end of the line becomes the start and the rest the name. The positions
// follow from sorting by start among the day's five events: 09:30 lands at index 0, 15:00 at index
// 1, and an entry without a time at index 5, the last of six. The rows with -1 add nothing.
void StandinTest::quickAdd_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("position");   // in the day's events afterwards

    QTest::newRow("name and time") << u"Soundcheck 15:00"_s << 201 << u"Soundcheck"_s << u"15:00"_s << 1;
    // The two blanks before the time do not stay in the name, and the hour is padded to two
    // digits.
    QTest::newRow("one-digit hour") << u"Bus call  9:30"_s << 201 << u"Bus call"_s << u"09:30"_s << 0;
    QTest::newRow("no time goes last") << u"Merch count"_s << 201 << u"Merch count"_s << QString() << 5;
    // 25 is no hour, so the whole line is kept as the name and no start is set.
    QTest::newRow("not a time") << u"Gig 25:00"_s << 201 << u"Gig 25:00"_s << QString() << 5;
    // With the time taken off nothing is left for a name, so the line is refused like an empty
    // one.
    QTest::newRow("time only") << u"15:00"_s << 422 << QString() << QString() << -1;
    QTest::newRow("empty") << QString() << 422 << QString() << QString() << -1;
    QTest::newRow("blanks") << u"   "_s << 422 << QString() << QString() << -1;
}

void StandinTest::quickAdd()
{
    QFETCH(QString, line);
    QFETCH(int, status);
    QFETCH(QString, name);
    QFETCH(QString, start);
    QFETCH(int, position);

    const QString day = u"/api/v1/tours/t-spring/days/2025-03-02"_s;
    const QByteArray body = QJsonDocument(QJsonObject{{u"quick"_s, line}}).toJson(QJsonDocument::Compact);
    const Answer a = send("POST", day + u"/events"_s, body, m_server->tokenFor(kTina));
    QCOMPARE(a.status, status);
    // Read back with a separate GET, so the check covers what the server stored and not just what
    // it answered.
    const QJsonArray events = get(day).json().value("events").toArray();
    if (status != 201) {
        QCOMPARE(a.json().value("message").toString(), u"Say what to add, e.g. “Soundcheck 15:00”."_s);
        // A refused line must leave the day's events as they were.
        QCOMPARE(events.size(), 5);
        return;
    }
    const QString id = a.json().value("id").toString();
    QVERIFY(!id.isEmpty());
    QCOMPARE(events.size(), 6);
    const QJsonObject added = events.at(position).toObject();
    QCOMPARE(added.value("id").toString(), id);
    QCOMPARE(added.value("name").toString(), name);
    QCOMPARE(added.value("start_local").toString(), start);
    // For an entry without a time the key is absent, not empty. The comparison above could not
    // tell the two apart, as a missing key also reads as an empty string.
    QCOMPARE(added.contains("start_local"), !start.isEmpty());
}

// Each delete is sent twice: 204 the first time and 404 the second, which shows that the entry was
// really gone. Events are addressed below the tour, contacts below a day.
void StandinTest::deletes()
{
    const QString token = m_server->tokenFor(kTina);
    // Ids with "/", "?" and a blank, sent encoded.
    QCOMPARE(send("DELETE", kFall + u"/events/ev%2F1%3F"_s, {}, token).status, 204);
    QCOMPARE(send("DELETE", kFall + u"/events/ev%2F1%3F"_s, {}, token).status, 404);
    QCOMPARE(send("DELETE", kFall + u"/days/2025-09-01/contacts/c%2F1%20%3F"_s, {}, token).status, 204);
    QCOMPARE(send("DELETE", kFall + u"/days/2025-09-01/contacts/c%2F1%20%3F"_s, {}, token).status, 404);

    const QJsonObject sheet = get(kFall + u"/days/2025-09-01"_s).json();
    const QJsonArray events = sheet.value("events").toArray();
    // The other event, "ev 2", must survive: the delete may take only the entry whose decoded id
    // matches.
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.at(0).toObject().value("id").toString(), u"ev 2"_s);
    QCOMPARE(sheet.value("contacts").toArray().size(), 0);

    QCOMPARE(send("DELETE", u"/api/v1/tours/t-spring/events/no-such-event"_s, {}, token).status, 404);
    // A foreign tour answers 403 where an unknown event on her own tour gives 404.
    QCOMPARE(send("DELETE", u"/api/v1/tours/t-closed/events/anything"_s, {}, token).status, 403);
}

// The path must be split at its raw slashes before the segments are decoded. Done the other way
// round, "fall%2Fleg%202%3F" would break into two segments and the first two rows would fail.
void StandinTest::encodedSegments_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");

    QTest::newRow("encoded tour id") << kFall + u"/days"_s << 200;
    QTest::newRow("encoded day sheet") << kFall + u"/days/2025-09-01"_s << 200;
    QTest::newRow("raw slash splits the id") << u"/api/v1/tours/fall/leg%202%3F/days"_s << 404;
    QTest::newRow("encoded dot-dot") << u"/api/v1/tours/%2E%2E/access"_s << 404;
    // The id decodes to text that looks like a file path. It must be treated as an unknown tour
    // and not lead to a file.
    QTest::newRow("encoded path to a fixture file") << u"/api/v1/tours/..%2F..%2Fcore%2Fusers.json/days"_s << 404;
    QTest::newRow("empty segment") << u"/api/v1/tours//days"_s << 404;
}

void StandinTest::encodedSegments()
{
    QFETCH(QString, path);
    QFETCH(int, status);

    QCOMPARE(get(path).status, status);
}

// The HTML pages are fetched without a token; the PDF calls carry one, so that their 403 and 404
// concern the tour and the day.
void StandinTest::webPages()
{
    const Answer tour = send("GET", u"/t/t-spring"_s);
    QCOMPARE(tour.status, 200);
    QVERIFY(tour.contentType.startsWith(u"text/html"_s));
    QVERIFY(tour.body.contains("Spring Tour 2025"));

    const Answer day = send("GET", u"/t/fall%2Fleg%202%3F/day/2025-09-01"_s);
    QCOMPARE(day.status, 200);
    QVERIFY(day.body.contains("Autumn Run"));
    QCOMPARE(send("GET", u"/t/none"_s).status, 404);

    const Answer forgot = send("GET", u"/password/forgot"_s);
    QCOMPARE(forgot.status, 200);
    QVERIFY(forgot.contentType.startsWith(u"text/html"_s));

    const Answer pdf = send("GET", u"/t/t-spring/day/2025-03-02/sheet.pdf"_s, {}, m_server->tokenFor(kTina));
    QCOMPARE(pdf.status, 200);
    QCOMPARE(pdf.contentType, u"application/pdf"_s);
    QVERIFY(pdf.body.startsWith("%PDF-"));
    QVERIFY(pdf.body.trimmed().endsWith("%%EOF"));
    // Looks for the word in the raw bytes, so the page's text has to be written uncompressed.
    QVERIFY(pdf.body.contains("Soundcheck"));
    // The cross-reference table points at the objects.
    const qsizetype xref = pdf.body.mid(pdf.body.lastIndexOf("startxref") + 10).trimmed().split('\n').first().toLongLong();
    // "startxref" has 9 characters, so adding 10 skips it and the line break after it. The number
    // on that line is a byte offset from the start of the file, and the table must begin exactly
    // there. Text added to the PDF without recounting the offsets breaks this.
    QVERIFY(pdf.body.mid(xref).startsWith("xref"));

    QCOMPARE(send("GET", u"/t/t-closed/day/2025-05-01/sheet.pdf"_s, {}, m_server->tokenFor(kTina)).status, 403);
    QCOMPARE(send("GET", u"/t/t-spring/day/2024-01-01/sheet.pdf"_s, {}, m_server->tokenFor(kTina)).status, 404);
}

void StandinTest::overrideStatusAndBody_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");

    QTest::newRow("error with message") << 503 << R"({"message":"Down for maintenance"})"_ba << "application/json"_ba;
    // The body is cut off in the middle of an object and must arrive exactly so: an override's
    // body is sent as given, without being parsed.
    QTest::newRow("malformed JSON") << 200 << R"({"tours": [ {"id": )"_ba << "application/json"_ba;
    QTest::newRow("plain text") << 500 << "oops"_ba << "text/plain"_ba;
    QTest::newRow("empty success") << 200 << QByteArray() << "application/json"_ba;
    QTest::newRow("no content") << 204 << QByteArray() << "application/json"_ba;
}

void StandinTest::overrideStatusAndBody()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);

    standin::Reply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = contentType;
    m_server->setReply(u"GET"_s, u"/api/v1/tours"_s, reply);

    // The override wins over the fixtures and over the bearer check.
    for (const QString &token : {m_server->tokenFor(kTina), QString()}) {
        const Answer a = send("GET", u"/api/v1/tours"_s, {}, token);
        QCOMPARE(a.status, status);
        QCOMPARE(a.body, body);
        // The content type is compared only when there is a body for it to describe.
        if (!body.isEmpty())
            QCOMPARE(a.contentType.toUtf8(), contentType);
    }
    // Other methods and paths keep their answers.
    QCOMPARE(get(u"/api/v1/tours/t-spring/days"_s).status, 200);

    // Taking the overrides away is enough to bring the fixture answer back; no reset() is needed.
    m_server->clearReplies();
    QCOMPARE(get(u"/api/v1/tours"_s).status, 200);
}

// A reply with times set to 2 answers twice, then the fixtures take over: 500, 500, 200.
void StandinTest::overrideTimes()
{
    standin::Reply reply;
    reply.status = 500;
    reply.body = R"({"error":"boom"})";
    reply.times = 2;
    const QString path = kFall + u"/days"_s;   // matched as sent, encoded
    m_server->setReply(u"GET"_s, path, reply);

    QCOMPARE(get(path).status, 500);
    QCOMPARE(get(path).status, 500);
    QCOMPARE(get(path).status, 200);

    // A reply set again for the same method and path replaces the earlier one.
    m_server->setReply(u"GET"_s, path, reply);
    reply.status = 418;
    reply.times = -1;
    m_server->setReply(u"GET"_s, path, reply);
    // Three calls go one past the old limit of two. If the replaced reply were still queued, the
    // first of them would give 500 instead of 418.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(get(path).status, 418);
}

void StandinTest::overrideDelay()
{
    standin::Reply slow;
    slow.body = R"({"tours":[]})";
    slow.delayMs = 600;
    m_server->setReply(u"GET"_s, u"/api/v1/tours"_s, slow);

    // While one request waits, others are answered.
    QNetworkRequest request(QUrl(m_server->baseUrl() + u"/api/v1/tours"_s));
    QElapsedTimer timer;
    timer.start();
    QNetworkReply *pending = m_nam.get(request);
    QCOMPARE(get(u"/api/v1/tours/t-spring/days"_s).status, 200);
    // Holds only if the second answer came back within the 600 ms during which the first is held.
    // A server that slept through the delay before serving others would fail here.
    QVERIFY(!pending->isFinished());

    QSignalSpy finished(pending, &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    // The timer started before the request was sent. The limit lies 50 ms below the delay to leave
    // room for coarse timers.
    QVERIFY2(timer.elapsed() >= 550, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(pending->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QCOMPARE(pending->readAll(), R"({"tours":[]})"_ba);
    pending->deleteLater();
}

void StandinTest::overrideDrop()
{
    standin::Reply drop;
    drop.drop = true;
    m_server->setReply(u"GET"_s, u"/api/v1/tours"_s, drop);

    const Answer a = get(u"/api/v1/tours"_s);
    QCOMPARE(a.status, 0);   // no HTTP answer at all
    // The error must come from the closed connection. TimeoutError here would mean that the server
    // left the client hanging.
    QCOMPARE(a.error, QNetworkReply::RemoteHostClosedError);
    QVERIFY(a.body.isEmpty());
    // A dropped request is still recorded. Its number is left open because the client may send a
    // request again when the connection closes under it.
    QVERIFY(!m_server->requests(u"GET"_s, u"/api/v1/tours"_s).isEmpty());

    // The server itself goes on answering.
    m_server->clearReplies();
    QCOMPARE(get(u"/api/v1/tours"_s).status, 200);

    // A drop after a delay, for a client that gives up first.
    drop.delayMs = 300;
    m_server->setReply(u"POST"_s, u"/api/v1/session"_s, drop);
    // The 300 ms delay is far below the 10 seconds that send() waits, so the closed connection is
    // seen before the timer runs out.
    QCOMPARE(send("POST", u"/api/v1/session"_s, R"({"email":"tm@example.com","password":"secret"})"_ba).error,
             QNetworkReply::RemoteHostClosedError);
}

// Sends three different requests and reads them back in order of arrival. The last one has no
// token and is recorded all the same, so recording does not depend on a request being accepted.
void StandinTest::requestRecording()
{
    const QByteArray body = R"({"quick":"Doors 19:00"})";
    send("POST", u"/api/v1/tours/t-spring/days/2025-03-02/events"_s, body, m_server->tokenFor(kTina));
    send("GET", kFall + u"/days?from=2025-09-01&q=a%20b"_s, {}, m_server->tokenFor(kTina));
    send("GET", u"/api/v1/tours"_s);

    const QList<standin::Request> all = m_server->requests();
    QCOMPARE(all.size(), 3);
    const standin::Request &post = all.at(0);
    QCOMPARE(post.method, u"POST"_s);
    QCOMPARE(post.path, u"/api/v1/tours/t-spring/days/2025-03-02/events"_s);
    QVERIFY(post.query.isEmpty());
    QCOMPARE(post.body, body);
    QCOMPARE(post.json().value("quick").toString(), u"Doors 19:00"_s);
    // header() is asked with a capital here and in lower case further down, while the headers map
    // is read directly with lower-case keys.
    QCOMPARE(post.header(u"Authorization"_s), u"Bearer core-token-tina"_s);
    QCOMPARE(post.headers.value(u"content-type"_s), u"application/json"_s);
    // Not a header the client sent, so it must not appear among the recorded ones.
    QVERIFY(!post.headers.contains(u"remote_addr"_s));

    const standin::Request &withQuery = all.at(1);
    QCOMPARE(withQuery.path, kFall + u"/days"_s);             // not decoded
    QCOMPARE(withQuery.query, u"from=2025-09-01&q=a%20b"_s);
    QVERIFY(withQuery.body.isEmpty());
    QVERIFY(withQuery.json().isEmpty());

    QCOMPARE(all.at(2).header(u"authorization"_s), QString());
    // The path has to match as a whole: the other GET, for the days of a tour, begins with the
    // same text and is not counted.
    QCOMPARE(m_server->requests(u"GET"_s, u"/api/v1/tours"_s).size(), 1);
    QCOMPARE(m_server->requests(u"POST"_s, u"/api/v1/tours"_s).size(), 0);

    m_server->clearRequests();
    QVERIFY(m_server->requests().isEmpty());
}

// Changes the day in two ways and issues a link, then expects reset() to undo all three. Without
// it the sheet would show six events and one contact.
void StandinTest::resetRestoresFixtures()
{
    const QString token = m_server->tokenFor(kTina);
    const QString day = u"/api/v1/tours/t-spring/days/2025-03-02"_s;
    QCOMPARE(send("POST", day + u"/events"_s, R"({"quick":"Interview 13:00"})"_ba, token).status, 201);
    QCOMPARE(send("DELETE", day + u"/contacts/ct-ana"_s, {}, token).status, 204);
    send("POST", u"/api/v1/session/link"_s, R"({"email":"tm@example.com"})"_ba);
    QVERIFY(!m_server->lastLoginLink().isEmpty());

    m_server->reset();
    const QJsonObject sheet = get(day).json();
    QCOMPARE(sheet.value("events").toArray().size(), 5);
    QCOMPARE(sheet.value("contacts").toArray().size(), 2);
    QVERIFY(m_server->lastLoginLink().isEmpty());
}

// Counted from 2026-02-27. February 2026 has 28 days, so three days on is 2 March, and 27 days
// back is 31 January.
void StandinTest::placeholders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expanded");

    QTest::newRow("today") << u"{{today}}"_s << u"2026-02-27"_s;
    QTest::newRow("plus, across a month") << u"{{today+3}}"_s << u"2026-03-02"_s;
    QTest::newRow("minus") << u"{{today-27}}"_s << u"2026-01-31"_s;
    QTest::newRow("with blanks, twice in a text") << u"from {{ today - 1 }} to {{today+1}}."_s
                                                  << u"from 2026-02-26 to 2026-02-28."_s;
    // Text that is not "today" with an optional plus or minus offset is passed through unchanged,
    // braces included.
    QTest::newRow("unknown placeholder stays") << u"{{tomorrow}} {{today*2}}"_s << u"{{tomorrow}} {{today*2}}"_s;
}

void StandinTest::placeholders()
{
    QFETCH(QString, text);
    QFETCH(QString, expanded);

    // The date is passed in, so the expected texts do not depend on the day the test runs.
    QCOMPARE(standin::expandPlaceholders(text, QDate(2026, 2, 27)), expanded);
}

void StandinTest::demoDataset()
{
    standin::Server demo(u"demo"_s);
    QVERIFY(demo.start());
    QCOMPARE(demo.tokenFor(u"demo@roadbrindle.app"_s).isEmpty(), false);

    // Does the work of send() for the local server, since send() is tied to m_server. The reply
    // can be deleted on return because status and body are already in the pair. The result of
    // wait() is not looked at: a request that gets no answer gives status 0 and fails the
    // comparisons.
    auto call = [&](const QByteArray &method, const QString &path, const QByteArray &body, const QString &token) {
        QNetworkRequest request(QUrl::fromEncoded((demo.baseUrl() + path).toUtf8()));
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        std::unique_ptr<QNetworkReply> reply(m_nam.sendCustomRequest(request, method, body));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        finished.wait(10000);
        return std::make_pair(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                              QJsonDocument::fromJson(reply->readAll()).object());
    };

    const auto [status, session] = call("POST", u"/api/v1/session"_s, R"({"email":"demo@roadbrindle.app","password":"demo"})"_ba, {});
    QCOMPARE(status, 200);
    QCOMPARE(session.value("user").toObject().value("name").toString(), u"Dana Demo"_s);
    const QString token = session.value("token").toString();

    // One tour runs today, and today's sheet has a schedule.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QJsonArray tours = call("GET", u"/api/v1/tours"_s, {}, token).second.value("tours").toArray();
    QVERIFY(tours.size() >= 2);
    QString running;
    for (const QJsonValue &t : tours) {
        const QJsonObject o = t.toObject();
        // ISO dates have a fixed width with the year first, so comparing them as text gives
        // calendar order. Both ends count, so a tour that starts or ends today is running.
        if (o.value("start_date").toString() <= today && today <= o.value("end_date").toString())
            running = o.value("id").toString();
    }
    QVERIFY(!running.isEmpty());
    const QJsonObject sheet = call("GET", u"/api/v1/tours/%1/days/%2"_s.arg(running, today), {}, token).second;
    QCOMPARE(sheet.value("date").toString(), today);
    QVERIFY(sheet.value("events").toArray().size() > 3);
    QVERIFY(sheet.contains("show"));

    // The demo's fixed link, whatever host it is pasted with.
    const auto [linkStatus, linkSession] = call("POST", u"/api/v1/session/token"_s, R"({"link":" http://localhost:8765/login/demo "})"_ba, {});
    // The link was sent with blanks around it and with a host and port that need not be the demo
    // server's own; neither may keep it from matching.
    QCOMPARE(linkStatus, 200);
    QCOMPARE(linkSession.value("token").toString(), token);
    const QByteArray fixedLink = R"({"link":"http://localhost:8765/login/link/demo"})";
    // Unlike the link above, this one is refused until it has been requested. The same body
    // succeeds below, once a link has been asked for by e-mail.
    QCOMPARE(call("POST", u"/api/v1/session/token"_s, fixedLink, {}).first, 401);
    QCOMPARE(call("POST", u"/api/v1/session/link"_s, R"({"email":"demo@roadbrindle.app"})"_ba, {}).first, 204);
    QCOMPARE(demo.lastLoginLink(), demo.baseUrl() + u"/login/link/demo"_s);
    QCOMPARE(call("POST", u"/api/v1/session/token"_s, fixedLink, {}).first, 200);

    demo.stop();
    QVERIFY(!demo.isRunning());
}

// start() must report failure by returning false, first for a port that m_server already holds and
// then for a dataset that does not exist.
void StandinTest::busyPort()
{
    standin::Server second(u"core"_s);
    QVERIFY(!second.start(m_server->port()));
    QVERIFY(!second.isRunning());

    // Has to be registered before the warning is written. It also makes the test fail if the
    // warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no dataset"_s));
    standin::Server missing(u"no-such-dataset"_s);
    QVERIFY(!missing.start());
}

// A fixtures folder given relative to the current folder loads like an absolute one.
void StandinTest::relativeFixturesFolder()
{
    const QString fixtures = qEnvironmentVariable("RB_FIXTURES");
    // The test fails, and is not skipped, when the variable is unset, so whatever runs it has to
    // set RB_FIXTURES.
    QVERIFY(!fixtures.isEmpty());
    const QString relative = QDir::current().relativeFilePath(fixtures);
    // relativeFilePath() can hand back an absolute path, for example between two Windows drives.
    // The check makes sure that a relative one is really being tried.
    QVERIFY(QDir::isRelativePath(relative));
    standin::Server server(u"core"_s, relative);
    QVERIFY(server.start());
    server.stop();
}

// Answered as a plain service answers, whatever compression the client accepts: the time of an
// answer is the service's work on the request, not a compressor's at its highest quality.
void StandinTest::answersUncompressed_data()
{
    QTest::addColumn<QByteArray>("accepted");
    QTest::newRow("brotli") << "br"_ba;
    QTest::newRow("gzip") << "gzip"_ba;
    QTest::newRow("as Qt asks") << "gzip, deflate, br"_ba;
}

void StandinTest::answersUncompressed()
{
    QFETCH(QByteArray, accepted);
    QNetworkRequest request(QUrl(m_server->baseUrl() + u"/api/v1/tours"_s));
    request.setRawHeader("Authorization", "Bearer " + m_server->tokenFor(kTina).toUtf8());
    // Set by hand, the header leaves the answer's bytes as they came.
    request.setRawHeader("Accept-Encoding", accepted);
    QNetworkReply *reply = m_nam.get(request);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    // The missing header says the body is plain, and the parse below confirms it: compressed bytes
    // would not read as JSON with two tours.
    QVERIFY(!reply->hasRawHeader("Content-Encoding"));
    QCOMPARE(QJsonDocument::fromJson(reply->readAll()).object().value("tours").toArray().size(), 2);
    reply->deleteLater();
}

// Supplies a main() with a QCoreApplication, which is enough for the event loops, timers and
// network access here, so the test runs without a display.
QTEST_GUILESS_MAIN(StandinTest)
#include "tst_standin.moc"
