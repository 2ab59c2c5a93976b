// The request client against the stand-in service over real loopback HTTP.
#include "core/API.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "standin/StandinServer.h"
#include "support/ApiOutcome.h"
#include "support/Await.h"

#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>

#include <QCoroTask>

using namespace Qt::StringLiterals;

namespace {

using Outcome = test::ApiOutcome;

// Turns both endings of a request into one value with threw, status, message and body, so that a
// test can compare a failure without catching it. Leaving json out sends no body at all, which
// differs from passing an empty object.
Outcome send(API &api, const QString &path, const QString &method = u"GET"_s,
             std::optional<QJsonObject> json = std::nullopt)
{
    return test::apiOutcome(APIProbe::data(api, path, method, json));
}

} // namespace

// The tests set a reply on a local server, send through a fresh client and compare both sides:
// what the caller got back and what the server recorded. Three kinds of failure are told apart by
// number: an HTTP status when the service answered, 0 when no answer came, and -1 when the address
// was refused before sending.
class ApiTest : public QObject {
    Q_OBJECT

private:
    standin::Server m_server{u"core"_s};
    std::shared_ptr<API> client(std::optional<QString> token = u"tok"_s)
    {
        // The server's address is read at the time of the call, after initTestCase() has started
        // it.
        return std::make_shared<API>(QUrl(m_server.baseUrl()), token);
    }

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }
    void init()
    {
        m_server.clearReplies();
        m_server.clearRequests();
        // messagesAreTranslated() leaves "de" behind, and the tests after it compare English
        // messages.
        Settings::remove(u"language"_s);
    }

    void statusTable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // 200 stands for "did not fail" here, so the rows with 204 and 299 expect it too. Any
        // other number is the status the thrown error has to carry.
        QTest::addColumn<int>("expectedStatus");
        QTest::addColumn<QString>("expectedMessage");

        const QString session = u"/api/v1/session"_s;
        const QString other = u"/api/v1/probe"_s;
        QTest::newRow("200 empty body") << other << 200 << QByteArray() << 200 << QString();
        QTest::newRow("204") << other << 204 << QByteArray() << 200 << QString();
        QTest::newRow("299 is success") << other << 299 << "x"_ba << 200 << QString();
        // The edge of success: 299 passes, 300 does not. Without a body the message is the
        // standard reason phrase of the status.
        QTest::newRow("300 fails") << other << 300 << QByteArray() << 300 << u"Multiple Choices"_s;
        QTest::newRow("403 ignores body") << other << 403 << R"({"message":"nope"})"_ba << 403
                                          << u"You don't have access to this."_s;
        // On this exact path a 401 means a failed sign-in, so the code in the body decides the
        // message.
        QTest::newRow("401 on session keeps code mapping")
            << session << 401 << R"({"error":"invalid_credentials"})"_ba << 401 << u"Email or password is wrong."_s;
        // Same status and same body as the row before, but on any path other than the session
        // itself a 401 asks for a new sign-in.
        QTest::newRow("401 on link path") << u"/api/v1/session/link"_s << 401 << R"({"error":"invalid_credentials"})"_ba
                                          << 401 << u"Please sign in again."_s;
        QTest::newRow("401 on session, no body") << session << 401 << QByteArray() << 401 << u"Unauthorized"_s;
        QTest::newRow("too many attempts") << session << 429 << R"({"error":"too_many_attempts"})"_ba << 429
                                           << u"Too many attempts. Please wait a moment."_s;
        QTest::newRow("message wins over error") << other << 422 << R"({"message":"m","error":"e"})"_ba << 422 << u"m"_s;
        // A message of 3 is no text, so it counts as absent and the error field is used.
        QTest::newRow("non-text message falls to error")
            << other << 422 << R"({"message":3,"error":"Not today."})"_ba << 422 << u"Not today."_s;
        QTest::newRow("a known code in words") << other << 404 << R"({"error":"not_found"})"_ba << 404
                                               << u"This no longer exists. It may have been deleted."_s;
        // Codes are put into words wherever they arrive, in message as well as in error.
        QTest::newRow("a known code as the message") << other << 410 << R"({"message":"link_expired"})"_ba << 410
                                                     << u"This sign-in link has expired. Ask for a new one."_s;
        QTest::newRow("the service's failure code") << other << 500 << R"({"error":"internal"})"_ba << 500
                                                    << u"Roadbrindle could not do this. Please try again later."_s;
        QTest::newRow("a lone word that is no code stays") << other << 500 << R"({"error":"boom"})"_ba << 500 << u"boom"_s;
        // The underscore marks "seat_taken" as a code meant for programs. Nobody should have to
        // read it, so the general sentence replaces it, while "boom" above is shown as it came.
        QTest::newRow("an unknown code with an underscore") << other << 409 << R"({"error":"seat_taken"})"_ba << 409
                                                            << u"Roadbrindle could not do this. Please try again later."_s;
        QTest::newRow("a sentence stays") << other << 422 << R"({"error":"disk full"})"_ba << 422 << u"disk full"_s;
        // The key is there and holds text, so it wins over "e" even though it is empty.
        QTest::newRow("empty message stays empty") << other << 422 << R"({"message":"","error":"e"})"_ba << 422 << QString();
        QTest::newRow("array body gives reason") << other << 404 << R"(["x"])"_ba << 404 << u"Not Found"_s;
        QTest::newRow("plain text body gives reason") << other << 500 << "oops"_ba << 500 << u"Internal Server Error"_s;
        // Neither trimmed nor lowered before the comparison: with capitals and a trailing blank
        // this is no known code, and it is shown unchanged, blank included.
        QTest::newRow("codes compared exactly") << other << 400 << R"({"error":"Invalid_Credentials "})"_ba << 400
                                                << u"Invalid_Credentials "_s;
    }
    void statusTable()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, expectedStatus);
        QFETCH(QString, expectedMessage);

        m_server.setReply(u"GET"_s, path, standin::Reply{status, body});
        auto api = client();
        const Outcome out = send(*api, path);
        if (expectedStatus == 200) {
            QVERIFY(!out.threw);
            // The body comes back byte for byte and is not parsed at this level, which is why the
            // "x" of the 299 row is no error.
            QCOMPARE(out.body, body);
        } else {
            QVERIFY(out.threw);
            QCOMPARE(out.status, expectedStatus);
            QCOMPARE(out.message, expectedMessage);
        }
    }

    void messagesAreTranslated()
    {
        Settings::setValue(u"language"_s, u"de"_s);
        m_server.setReply(u"POST"_s, u"/api/v1/session"_s, standin::Reply{401, R"({"error":"invalid_credentials"})"_ba});
        // The 403 text is the client's own, so an empty body is enough to see it translated.
        m_server.setReply(u"GET"_s, u"/api/v1/probe"_s, standin::Reply{403, {}});
        auto api = client();
        QCOMPARE(send(*api, u"/api/v1/session"_s, u"POST"_s, QJsonObject{}).message, u"E-Mail oder Passwort stimmt nicht."_s);
        QCOMPARE(send(*api, u"/api/v1/probe"_s).message, u"Darauf hast du keinen Zugriff."_s);
        m_server.setReply(u"GET"_s, u"/api/v1/gone"_s, standin::Reply{404, R"({"error":"not_found"})"_ba});
        QCOMPARE(send(*api, u"/api/v1/gone"_s).message, u"Das gibt es nicht mehr. Vielleicht wurde es gelöscht."_s);
    }

    void headersWithoutBody()
    {
        m_server.setReply(u"GET"_s, u"/api/v1/probe"_s, standin::Reply{200, "{}"_ba});
        auto api = client(u"tok"_s);
        send(*api, u"/api/v1/probe"_s);
        const auto requests = m_server.requests(u"GET"_s, u"/api/v1/probe"_s);
        QCOMPARE(requests.size(), 1);
        const standin::Request &r = requests.first();
        QCOMPARE(r.header(u"accept"_s), u"application/json"_s);
        QVERIFY(r.header(u"user-agent"_s).startsWith(u"RoadbrindleLinux/"_s));
        // The prefix alone does not pass: something has to follow the slash.
        QVERIFY(r.header(u"user-agent"_s).size() > QString(u"RoadbrindleLinux/"_s).size());
        QCOMPARE(r.header(u"authorization"_s), u"Bearer tok"_s);
        // No body, no content type. The test with a body checks the opposite.
        QVERIFY(!r.headers.contains(u"content-type"_s));
        QVERIFY(r.body.isEmpty());
    }

    void headersWithBody()
    {
        m_server.setReply(u"PATCH"_s, u"/api/v1/probe"_s, standin::Reply{200, "{}"_ba});
        // No token at all, so the authorization header has to be missing entirely and not merely
        // empty.
        auto api = client(std::nullopt);
        QJsonObject body{{u"name"_s, u"x"_s}, {u"n"_s, 2}};
        send(*api, u"/api/v1/probe"_s, u"PATCH"_s, body);
        const auto requests = m_server.requests(u"PATCH"_s, u"/api/v1/probe"_s);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().header(u"content-type"_s), u"application/json"_s);
        QVERIFY(!requests.first().headers.contains(u"authorization"_s));
        // Compared as parsed objects, so the order of keys and the blanks in the sent text do not
        // matter.
        QCOMPARE(requests.first().json(), body);
    }

    void emptyTokenStillSent()
    {
        m_server.setReply(u"GET"_s, u"/api/v1/probe"_s, standin::Reply{200, "{}"_ba});
        auto api = client(QString());
        send(*api, u"/api/v1/probe"_s);
        // An empty token is not the same as none: the header goes out with nothing behind
        // "Bearer". The value is trimmed because a trailing blank may or may not survive the
        // transfer.
        QCOMPARE(m_server.requests().last().headers.value(u"authorization"_s).trimmed(), u"Bearer"_s);
    }

    void nonFiniteNumberIsNotSent()
    {
        auto api = client();
        QJsonObject body{{u"x"_s, std::numeric_limits<double>::quiet_NaN()}};
        // JSON has no NaN, and Qt would write null in its place, so the service would store
        // something nobody entered. The call throws std::invalid_argument and not an APIError,
        // because the mistake lies with the caller.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, test::await(APIProbe::data(*api, u"/api/v1/probe"_s, u"POST"_s, body)));
        QVERIFY(m_server.requests().isEmpty());
    }

    void unusableAddresses_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("other scheme") << u"ftp://127.0.0.1/x"_s;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s;
        // Plain HTTP works for the loopback address, which all the other tests use, but not for
        // another host, where the token would travel unencrypted.
        QTest::newRow("plain http to another host") << u"http://example.com/api/v1/tours"_s;
        // The bracket of the IPv6 address is never closed, so no URL can be made of it.
        QTest::newRow("broken address") << u"http://[::1/x"_s;
        // Dot segments would be folded away by address parsing and reach another resource.
        QTest::newRow("identifier ..") << u"/api/v1/tours/"_s + API::segment(u".."_s) + u"/access"_s;
        // segment() leaves dots as they are, so encoding does not help against "." and "..". The
        // finished path has to be refused.
        QTest::newRow("identifier .") << u"/api/v1/tours/"_s + API::segment(u"."_s) + u"/access"_s;
        // Folded, this would become /api/v1/admin: the first ".." removes x, the second removes
        // tours.
        QTest::newRow("plain dot dot") << u"/api/v1/tours/x/../../admin"_s;
    }
    void unusableAddresses()
    {
        QFETCH(QString, path);
        auto api = client();
        const Outcome out = send(*api, path);
        // -1 tells an address that was never asked from a service that did not answer, which is 0.
        QCOMPARE(out.status, -1);
        QCOMPARE(out.message, u"Bad URL"_s);
        QVERIFY(m_server.requests().isEmpty());
    }

    void noAnswer()
    {
        // Started and stopped again to get an address on this machine where nothing listens any
        // more. The address is read in between, while the server still runs.
        standin::Server dead(u"core"_s);
        QVERIFY(dead.start());
        const QString base = dead.baseUrl();
        dead.stop();
        auto api = std::make_shared<API>(QUrl(base), u"tok"_s);
        const Outcome out = send(*api, u"/api/v1/tours"_s);
        QCOMPARE(out.status, 0);
        QCOMPARE(out.message, u"No connection to Roadbrindle."_s);
    }

    // While requests wait for the token, the connection is opened ahead; the request let go
    // afterwards goes over it. A dead service costs the held client nothing.
    void heldClientConnectsAhead()
    {
        // A bare TCP listener instead of the usual server, because the test has to see a
        // connection on which no request has arrived yet.
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        auto api = std::make_shared<API>(QUrl(u"http://127.0.0.1:%1"_s.arg(listener.serverPort())), std::nullopt);
        // Holding keeps requests back and opens the connection right away, before any request
        // exists.
        api->hold();
        QVERIFY(listener.waitForNewConnection(5000));
        QTcpSocket *socket = listener.nextPendingConnection();
        QVERIFY(socket);
        QCOMPARE(socket->bytesAvailable(), 0); // no request went out: it waits for the token
        api->setToken(u"tok"_s);
        // Made while the client is still held, so this request waits. The token was set just
        // before and has to be on the request once release() lets it go.
        auto pending = APIProbe::data(*api, u"/api/v1/tours"_s);
        api->release();
        QTRY_VERIFY(socket->bytesAvailable() > 0);
        // The blank line ends the request header. peek() leaves the bytes in the socket, so
        // readAll() below still gets the whole header even if it came in pieces.
        QTRY_VERIFY(socket->peek(4096).contains("\r\n\r\n"));
        QVERIFY(socket->readAll().contains("Authorization: Bearer tok"));
        // No second connection is waiting, so the request used the one opened ahead.
        QVERIFY(!listener.hasPendingConnections());
        // Written by hand, so Content-Length has to match the two bytes of "{}"; with a larger
        // number the client would go on waiting.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
        // The task can be moved but not copied, and await() takes it over.
        QCOMPARE(test::await(std::move(pending)), "{}"_ba);

        standin::Server dead(u"core"_s);
        QVERIFY(dead.start());
        const QString base = dead.baseUrl();
        dead.stop();
        auto offline = std::make_shared<API>(QUrl(base), u"tok"_s);
        offline->hold();
        // Gives the early connection time to fail while the client is still held. The request
        // afterwards has to report 0 like any unanswered one, not hang or throw something else.
        QTest::qWait(50);
        offline->release();
        QCOMPARE(send(*offline, u"/api/v1/tours"_s).status, 0);
    }

    void droppedConnection()
    {
        standin::Reply reply;
        reply.drop = true;
        m_server.setReply(u"GET"_s, u"/api/v1/probe"_s, reply);
        auto api = client();
        // A connection that breaks off before an answer counts the same as no connection.
        QCOMPARE(send(*api, u"/api/v1/probe"_s).status, 0);
    }

    // A service that takes the request and then sends nothing: the request ends once no byte
    // has moved for the stall limit.
    void stall()
    {
        standin::Reply reply{200, "{}"_ba};
        // The numbers belong together: the limit is 500 ms, the reply would come after 3000, and
        // the request must be over before 2500. It can then only have ended by the limit and not
        // through the late reply. Change one and the others have to follow.
        reply.delayMs = 3000;
        m_server.setReply(u"GET"_s, u"/api/v1/probe"_s, reply);
        auto api = client();
        api->setStallTimeouts(500);
        QElapsedTimer timer;
        timer.start();
        const Outcome out = send(*api, u"/api/v1/probe"_s);
        QCOMPARE(out.status, 0);
        QCOMPARE(out.message, u"The transfer stalled. Please try again."_s);
        QVERIFY(timer.elapsed() < 2500);
    }

    void absolutePathReplacesBasePath()
    {
        m_server.setReply(u"GET"_s, u"/api/v1/probe"_s, standin::Reply{200, "{}"_ba});
        // The path given to send() starts with a slash and replaces /some/prefix/ instead of being
        // appended to it.
        auto api = std::make_shared<API>(QUrl(m_server.baseUrl() + u"/some/prefix/"_s), u"tok"_s);
        QVERIFY(!send(*api, u"/api/v1/probe?q=a%20b%26c"_s).threw);
        const standin::Request r = m_server.requests().last();
        QCOMPARE(r.path, u"/api/v1/probe"_s);
        // The query arrives as it was written. Were %26 decoded to "&" on the way, "a b&c" would
        // fall apart into two parameters.
        QCOMPARE(r.query, u"q=a%20b%26c"_s);
    }

    void segmentsAreEncoded_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("encoded");
        // Letters, digits, "-", "_", "." and "~" need no encoding in a URL and stay as they are.
        QTest::newRow("plain") << u"t-1_a.b~"_s << u"t-1_a.b~"_s;
        QTest::newRow("slash") << u"a/b"_s << u"a%2Fb"_s;
        QTest::newRow("query") << u"a?x=1#f"_s << u"a%3Fx%3D1%23f"_s;
        // Encoded byte by byte as UTF-8: "ä" is the two bytes C3 and A4, the blank is 20.
        QTest::newRow("space and umlaut") << u"ä b"_s << u"%C3%A4%20b"_s;
    }
    void segmentsAreEncoded()
    {
        QFETCH(QString, id);
        QFETCH(QString, encoded);
        QCOMPARE(API::segment(id), encoded);

        const QString path = u"/api/v1/tours/"_s + encoded + u"/access"_s;
        m_server.setReply(u"GET"_s, path, standin::Reply{200, "{}"_ba});
        auto api = client();
        QVERIFY(!send(*api, u"/api/v1/tours/"_s + API::segment(id) + u"/access"_s).threw);
        // Checks the way over the wire too: the slash of "a/b" has to reach the server as %2F, and
        // neither be decoded nor encoded a second time to %252F.
        QCOMPARE(m_server.requests().last().path, path);
    }

    void tokenStaysWithItsOrigin()
    {
        // A redirect to another origin (another port on this machine) is not followed: the
        // other origin sees nothing, and the request fails with the redirect's status.
        standin::Server other(u"core"_s);
        QVERIFY(other.start());
        // The target would answer with 200, so a redirect that was followed by mistake would show
        // up as a success and as a recorded request.
        other.setReply(u"GET"_s, u"/elsewhere"_s, standin::Reply{200, "ok"_ba});
        standin::Reply redirect{302, {}};
        redirect.contentType = "text/plain";
        redirect.headers.insert("Location", (other.baseUrl() + u"/elsewhere"_s).toUtf8());
        m_server.setReply(u"GET"_s, u"/api/v1/jump"_s, redirect);

        auto api = client(u"secret-token"_s);
        const Outcome out = send(*api, u"/api/v1/jump"_s);
        QVERIFY(out.threw);
        // The caller sees the status of the redirect itself, not 0, because the service did
        // answer.
        QCOMPARE(out.status, 302);
        QCOMPARE(out.message, u"The server sent this request on to another address. It was not followed."_s);
        QVERIFY(other.requests().isEmpty());

        // An absolute address of another origin is asked without the token.
        send(*api, other.baseUrl() + u"/elsewhere"_s);
        // The one request proves that the server was really asked, so the missing header below
        // means the token was held back.
        QCOMPARE(other.requests().size(), 1);
        QVERIFY(!other.requests().first().headers.contains(u"authorization"_s));
    }
};

// Runs with a QCoreApplication, since nothing here needs a window system; the event loop it brings
// is what the network code runs on.
QTEST_GUILESS_MAIN(ApiTest)
#include "tst_api.moc"
