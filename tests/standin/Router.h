#pragma once

#include "standin/StandinServer.h"
#include "standin/State.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// The routing table of the stand-in. Each family of exchanges (sign-in, tours and days, web
// pages, ...) adds its routes in a file of its own under routes/; see routes/Routes.h.
namespace standin {

// What a route answers.
struct Answer {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";

    static Answer json(const QJsonObject &object, int status = 200);
    static Answer error(int status, const QString &code);        // {"error": code}
    static Answer message(int status, const QString &text);      // {"message": text}
    static Answer noContent();                                   // 204, no body
    static Answer notFound() { return error(404, QStringLiteral("not_found")); }
    static Answer html(const QString &title, const QString &bodyHtml, int status = 200);
};

// Who may call a route.
enum class Access {
    Public,   // anyone
    Bearer,   // "Authorization: Bearer <token>" of a session the stand-in handed out
};

// One request on its way through a route.
struct Call {
    const Request &request;
    State &state;
    QString baseUrl;
    const User *user = nullptr;              // the bearer's user; set on Bearer routes
    QHash<QString, QString> params;          // the route's {name} segments, percent-decoded
    std::function<void(const QString &)> note;   // tells whoever runs the stand-in

    QString param(const QString &name) const { return params.value(name); }
};

class Router {
public:
    using Handler = std::function<Answer(Call &)>;

    // `pattern` is a path whose segments are literal or "{name}"; a {name} segment matches
    // one whole segment of the request path, which the handler gets percent-decoded.
    void add(const QString &method, const QString &pattern, Access access, Handler handler);

    // Finds the route and answers. Paths under /api/v1/ that no route knows still need the
    // bearer token (401 before 404), so that nothing reveals itself to a caller without one.
    Answer dispatch(Call &call) const;

    // The segments of a raw request path, each percent-decoded; "/a%2Fb/c" -> {"a/b", "c"}.
    static QStringList segments(const QString &rawPath);

private:
    struct Route {
        QString method;
        QStringList pattern;
        Access access;
        Handler handler;
    };
    static bool matches(const Route &route, const QStringList &segments, QHash<QString, QString> &params);

    QList<Route> m_routes;
};

} // namespace standin
