/*
 * Turns a request into an answer. Routes are kept in the order they were added, their patterns cut
 * at the slashes. A dispatch cuts and decodes the request path the same way, takes the first route
 * that fits both path and method, checks the bearer token and then runs the handler with the
 * captured parameters in the call. The Answer helpers build the replies for handlers and for the
 * refusals made here.
 */
#include "standin/Router.h"

#include <QtCore/QJsonDocument>

namespace standin {

Answer Answer::json(const QJsonObject &object, int status)
{
    return {status, QJsonDocument(object).toJson(QJsonDocument::Compact), "application/json"};
}

Answer Answer::error(int status, const QString &code)
{
    return json(QJsonObject{{QStringLiteral("error"), code}}, status);
}

Answer Answer::message(int status, const QString &text)
{
    return json(QJsonObject{{QStringLiteral("message"), text}}, status);
}

Answer Answer::noContent()
{
    return {204, {}, {}};
}

Answer Answer::html(const QString &title, const QString &bodyHtml, int status)
{
    // The title is escaped, while bodyHtml goes in as markup just as it is given. Both are filled
    // in by one arg() call, so a "%2" inside the title is not taken for the body's place.
    const QString page = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>%1 · Roadbrindle</title></head>\n"
        "<body>\n%2\n</body></html>\n").arg(title.toHtmlEscaped(), bodyHtml);
    return {status, page.toUtf8(), "text/html; charset=utf-8"};
}

void Router::add(const QString &method, const QString &pattern, Access access, Handler handler)
{
    // mid(1) drops the empty piece before the leading slash: "/a/{id}" is stored as {"a", "{id}"}.
    m_routes.append({method, pattern.split(QLatin1Char('/')).mid(1), access, std::move(handler)});
}

QStringList Router::segments(const QString &rawPath)
{
    QStringList out;
    const QStringList raw = rawPath.split(QLatin1Char('/'));
    // Decoding comes after the split, so an encoded slash stays inside its segment. A trailing
    // slash yields a last, empty segment: "/a/" gives {"a", ""} and does not match the pattern
    // "/a".
    for (qsizetype i = 1; i < raw.size(); ++i)
        out.append(QString::fromUtf8(QByteArray::fromPercentEncoding(raw.at(i).toUtf8())));
    return out;
}

bool Router::matches(const Route &route, const QStringList &segments, QHash<QString, QString> &params)
{
    if (route.pattern.size() != segments.size())
        return false;
    QHash<QString, QString> found;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString &p = route.pattern.at(i);
        if (p.startsWith(QLatin1Char('{')) && p.endsWith(QLatin1Char('}'))) {
            if (segments.at(i).isEmpty())
                return false;
            found.insert(p.mid(1, p.size() - 2), segments.at(i));
        } else if (p != segments.at(i)) {
            return false;
        }
    }
    // Written only after a full match, so a failed attempt leaves the caller's params untouched.
    params = found;
    return true;
}

Answer Router::dispatch(Call &call) const
{
    if (!call.request.path.startsWith(QLatin1Char('/')))
        return Answer::notFound();
    const QStringList segs = segments(call.request.path);

    const Route *route = nullptr;
    bool otherMethod = false;
    QHash<QString, QString> params;
    for (const Route &r : m_routes) {
        QHash<QString, QString> p;
        if (!matches(r, segs, p))
            continue;
        if (r.method == call.request.method) {
            route = &r;
            params = p;
            break;
        }
        // The path is known under another method; the search goes on, since a later route may
        // still fit. If none does, the answer is 405 instead of 404.
        otherMethod = true;
    }

    const bool api = call.request.path.startsWith(QLatin1String("/api/v1/"));
    const Access access = route ? route->access : (api ? Access::Bearer : Access::Public);
    // Checked before the missing route is reported, so that under the API prefix a caller without
    // a valid token gets 401 for unknown paths and wrong methods alike.
    if (access == Access::Bearer) {
        const QString auth = call.request.header(QStringLiteral("authorization"));
        const QLatin1String scheme("Bearer ");
        call.user = auth.startsWith(scheme) ? call.state.userByToken(auth.mid(scheme.size())) : nullptr;
        if (!call.user)
            return Answer::error(401, QStringLiteral("unauthorized"));
    }
    if (!route)
        return otherMethod ? Answer::error(405, QStringLiteral("method_not_allowed")) : Answer::notFound();
    call.params = params;
    return route->handler(call);
}

} // namespace standin
