#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

// The stand-in service: a small HTTP server on 127.0.0.1 that answers the exchanges of the
// real service from JSON fixtures, so that the client can be tested over real loopback HTTP
// and tried out locally (the demo).
//
// It runs on a thread of its own; every public function is thread-safe.
namespace standin {

// One request as the stand-in received it.
struct Request {
    QString method;
    QString path;                      // without the query, percent-decoding NOT applied
    QString query;                     // raw text after "?", empty when none
    QMap<QString, QString> headers;    // header names in lower case
    QByteArray body;

    QString header(const QString &name) const { return headers.value(name.toLower()); }
    QJsonObject json() const;          // body as a JSON object (empty when not one)
};

// A canned answer that overrides the fixtures for one method and path.
struct Reply {
    int status = 200;
    QByteArray body;                   // sent as is
    QByteArray contentType = "application/json";
    int delayMs = 0;                   // wait before answering
    bool drop = false;                 // close the connection without any answer
                                       // (an HTTP client may send a dropped request again on a
                                       // fresh connection, as Qt does, so a drop that should
                                       // reach the caller keeps times at -1)
    int times = -1;                    // how many requests it answers; -1 = until cleared
    QMap<QByteArray, QByteArray> headers; // extra answer headers, e.g. "Location" of a redirect
    qint64 generatedBytes = -1;        // a body of this many bytes made while it is sent, instead
                                       // of `body` (byte i is 'a' + i % 26); -1 = `body`
    int bytesPerSecond = 0;            // the body goes out at this rate, in pieces ten times a
                                       // second; 0 = at once
    qint64 stallAfterBytes = -1;       // after this many bytes of the body nothing more is sent
                                       // until the server stops; -1 = never

    // The generated body's byte at `index`.
    static char generatedByte(qint64 index) { return static_cast<char>('a' + index % 26); }
};

class Server {
public:
    // `dataset` is a folder under the fixtures root (e.g. "core" for tests, "demo" for the demo).
    // The fixtures root is $RB_FIXTURES, else the folder compiled in.
    explicit Server(const QString &dataset = QStringLiteral("core"));
    // The same with the fixtures root given (the stand-in's executable has an option for it).
    Server(const QString &dataset, const QString &fixturesRoot);
    // The fixtures root a server made without one reads: $RB_FIXTURES, else the folder compiled in.
    static QString defaultFixturesRoot();
    ~Server();

    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    // Binds 127.0.0.1 on `port` (0 = any free port) and starts serving. False when it cannot bind.
    bool start(int port = 0);
    void stop();
    bool isRunning() const;

    int port() const;
    QString baseUrl() const;           // "http://127.0.0.1:<port>"

    // Overrides: the next matching request(s) get this reply instead of the fixture's answer.
    // `path` is matched exactly against the request path without its query.
    void setReply(const QString &method, const QString &path, const Reply &reply);
    void clearReplies();

    // Every request received since start or the last clearRequests(), oldest first.
    QList<Request> requests() const;
    // The requests for one method and path, oldest first.
    QList<Request> requests(const QString &method, const QString &path) const;
    void clearRequests();

    // Reloads the dataset's fixtures and forgets every change made by requests (quick add,
    // deletes, sessions).
    void reset();

    // The bearer token that a sign-in of this dataset's user hands out.
    QString tokenFor(const QString &email) const;

    // The sign-in link that the last link request issued ("<base>/login/link/<code>"), as the
    // e-mail would carry it; empty when none was issued since start or reset().
    QString lastLoginLink() const;

    // Receives one line per request answered ("GET /api/v1/tours -> 200") and notes such as
    // an issued sign-in link. Called on the server's threads; set it before start().
    void setLog(std::function<void(const QString &line)> log);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace standin
