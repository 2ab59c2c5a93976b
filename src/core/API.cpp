#include "core/API.h"

#include "core/AppInfo.h"
#include "core/L10n.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <QCoroNetworkReply>

#include <cmath>
#include <vector>
#include <stdexcept>

namespace {

bool allFinite(const QJsonValue &value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble());
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::all_of(array.begin(), array.end(), [](const QJsonValue &v) { return allFinite(v); });
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        return std::all_of(object.begin(), object.end(), [](const QJsonValue &v) { return allFinite(v); });
    }
    return true;
}

int defaultPort(const QUrl &url)
{
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

// Transport failures: nothing usable came back from the service.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

} // namespace

API::API(const QUrl &base, const std::optional<QString> &token)
    : m_base(base), m_token(token), m_network(std::make_unique<QNetworkAccessManager>())
{
    // No cookie store, no HTTP cache: every request goes to the service.
    m_network->setCookieJar(nullptr);
    m_network->setCache(nullptr);
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_network->setTransferTimeout(transferTimeoutMs);
}

// The requests waiting for release(), resumed in the order they came.
struct API::Gate {
    std::vector<std::coroutine_handle<>> waiting;

    struct Awaiter {
        Gate *gate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { gate->waiting.push_back(handle); }
        void await_resume() const noexcept {}
    };
    Awaiter wait() { return Awaiter{this}; }
};

API::~API() = default; // a held request keeps its client alive, so no gate ends with waiters

void API::hold()
{
    if (!m_gate) {
        m_gate = std::make_unique<Gate>();
        // Meanwhile the connection to the service is opened ahead (proxy settings, name
        // look-up, TCP and TLS), so the requests let go do not wait for it.
        const int port = m_base.port(m_base.scheme() == QLatin1String("https") ? 443 : 80);
        if (m_base.scheme() == QLatin1String("https") && !m_base.host().isEmpty())
            m_network->connectToHostEncrypted(m_base.host(), quint16(port));
        else if (m_base.scheme() == QLatin1String("http") && !m_base.host().isEmpty())
            m_network->connectToHost(m_base.host(), quint16(port));
    }
    m_releaseCancels = false;
}

void API::release(bool cancel)
{
    if (!m_gate)
        return;
    m_releaseCancels = cancel;
    const std::unique_ptr<Gate> gate = std::move(m_gate);
    for (std::coroutine_handle<> waiting : gate->waiting)
        waiting.resume();
}

void API::setTimeouts(int transferMs, int requestMs)
{
    m_transferTimeoutMs = transferMs;
    m_requestTimeoutMs = requestMs;
    m_network->setTransferTimeout(transferMs);
}

// A "." or ".." segment, written plainly or percent-encoded. Address parsing would fold it
// away and so change which resource is asked for; no path of the client has one, so an
// identifier that is one cannot be sent.
static bool hasDotSegment(const QString &path)
{
    const QString beforeQuery = path.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    const QStringList segments = beforeQuery.split(QLatin1Char('/'));
    return std::any_of(segments.begin(), segments.end(), [](const QString &segment) {
        const QString decoded = QString(segment).replace(QLatin1String("%2e"), QLatin1String("."), Qt::CaseInsensitive);
        return decoded == QLatin1String(".") || decoded == QLatin1String("..");
    });
}

QUrl API::resolve(const QString &path) const
{
    if (hasDotSegment(path))
        return {};
    const QUrl reference(path, QUrl::StrictMode);
    if (!reference.isValid())
        return {};
    const QUrl url = m_base.resolved(reference);
    if (!url.isValid() || url.isRelative() || !AppInfo::isUsableServiceAddress(url))
        return {};
    return url;
}

bool API::isSameOrigin(const QUrl &url) const
{
    return url.scheme().compare(m_base.scheme(), Qt::CaseInsensitive) == 0
        && url.host().compare(m_base.host(), Qt::CaseInsensitive) == 0 && defaultPort(url) == defaultPort(m_base);
}

QString API::segment(const QString &identifier)
{
    if (identifier == QLatin1String(".") || identifier == QLatin1String(".."))
        return QString(identifier).replace(QLatin1Char('.'), QLatin1String("%2E"));
    return QString::fromLatin1(QUrl::toPercentEncoding(identifier));
}

QNetworkRequest API::request(const QUrl &url) const
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_transferTimeoutMs);
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("User-Agent", "RoadbrindleMac/" + AppInfo::version().toUtf8());
    if (m_token && isSameOrigin(url))
        request.setRawHeader("Authorization", "Bearer " + m_token->toUtf8());
    return request;
}

QCoro::Task<QByteArray> API::data(QString path, QString method, std::optional<QJsonObject> json, Progress progress)
{
    auto self = shared_from_this(); // the client lives as long as its requests

    if (m_gate) {
        co_await m_gate->wait();
        if (self->m_releaseCancels)
            throw APIError(cancelledStatus, L10n::t("Please sign in again."));
    }

    QUrl url = resolve(path);
    if (!url.isValid())
        throw APIError(-1, QStringLiteral("Bad URL"));

    QByteArray body;
    if (json) {
        if (!allFinite(*json))
            throw std::invalid_argument("The request could not be written: a number has no JSON form.");
        body = QJsonDocument(*json).toJson(QJsonDocument::Compact);
    }

    QByteArray verb = method.toUtf8();
    bool withBody = json.has_value();
    for (int hop = 0;; ++hop) {
        QNetworkRequest request = self->request(url);
        if (withBody)
            request.setRawHeader("Content-Type", "application/json");
        else if (verb == "POST" || verb == "PUT" || verb == "PATCH")
            // A write without a body still says so: a server that waits for the body of a
            // write without a length would hold the request until it times out.
            request.setHeader(QNetworkRequest::ContentLengthHeader, 0);

        QNetworkReply *reply = withBody ? m_network->sendCustomRequest(request, verb, body)
                                        : m_network->sendCustomRequest(request, verb);
        if (progress && withBody) {
            QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [progress](qint64 sent, qint64 total) {
                if (total > 0) // Qt's closing report after the transfer says nothing
                    progress(sent, total);
            });
        }
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(
            reply, [](QNetworkReply *r) { r->deleteLater(); });
        QTimer::singleShot(m_requestTimeoutMs, reply, [reply] { reply->abort(); });

        co_await qCoro(reply).waitForFinished(std::chrono::milliseconds(m_requestTimeoutMs + 1000));

        const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!reply->isFinished() || !statusAttribute.isValid() || isTransportFailure(reply->error())) {
            if (reply->isRunning())
                reply->abort();
            throw APIError(0, L10n::t("No connection to Roadbrindle."));
        }
        const int status = statusAttribute.toInt();
        const QByteArray answer = reply->readAll();

        // Redirects are followed by hand so that the token never goes to another origin and
        // https is never given up for plain http.
        const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
        if (status >= 300 && status < 400 && target.isValid() && hop < maxRedirects) {
            const QUrl next = url.resolved(target.toUrl());
            const bool downgrade = url.scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https");
            if (next.isValid() && AppInfo::isUsableServiceAddress(next) && !downgrade) {
                if (status == 303 || ((status == 301 || status == 302) && verb == "POST")) {
                    verb = "GET";
                    withBody = false;
                    body.clear();
                }
                url = next;
                continue;
            }
        }

        if (status >= 200 && status <= 299)
            co_return answer;
        throw APIError(status, L10n::t(failureMessage(status, answer, path)), serviceText(answer).value_or(QString()));
    }
}

QString API::codeText(const QString &message)
{
    // A code is lower-case words joined by "_", or one of the single-word codes the service
    // is known to send; a text with blanks, capitals or punctuation is the service's sentence
    // for people and stays as it is, and so does a lone word that is not a known code.
    static const QRegularExpression code(QStringLiteral("^[a-z][a-z0-9]*(_[a-z0-9]+)+$"));
    static const QHash<QString, QString> known{
        {QStringLiteral("not_found"), QStringLiteral("This no longer exists. It may have been deleted.")},
        {QStringLiteral("link_expired"), QStringLiteral("This sign-in link has expired. Ask for a new one.")},
        {QStringLiteral("unknown_artist"), QStringLiteral("This artist is not known.")},
        {QStringLiteral("too_large"), QStringLiteral("This is too large.")},
        {QStringLiteral("unauthorized"), QStringLiteral("Please sign in again.")},
        {QStringLiteral("forbidden"), QStringLiteral("You don't have access to this.")},
        {QStringLiteral("internal"), QStringLiteral("Roadbrindle could not do this. Please try again later.")},
    };
    if (!known.contains(message) && !code.match(message).hasMatch())
        return message;
    return known.value(message, QStringLiteral("Roadbrindle could not do this. Please try again later."));
}

std::optional<QString> API::serviceText(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject object = doc.object();
    if (object.value(QLatin1String("message")).isString())
        return object.value(QLatin1String("message")).toString();
    if (object.value(QLatin1String("error")).isString())
        return object.value(QLatin1String("error")).toString();
    return std::nullopt;
}

QString API::failureMessage(int status, const QByteArray &body, const QString &path)
{
    QString message = serviceText(body).value_or(reasonPhrase(status));
    if (message == QLatin1String("invalid_credentials"))
        message = QStringLiteral("Email or password is wrong.");
    else if (message == QLatin1String("too_many_attempts"))
        message = QStringLiteral("Too many attempts. Please wait a moment.");
    else
        message = codeText(message);
    if (status == 403)
        message = QStringLiteral("You don't have access to this.");
    else if (status == 401 && path != QLatin1String("/api/v1/session"))
        message = QStringLiteral("Please sign in again.");
    return message;
}

QString API::reasonPhrase(int status)
{
    switch (status) {
    case 100: return QStringLiteral("Continue");
    case 101: return QStringLiteral("Switching Protocols");
    case 200: return QStringLiteral("OK");
    case 201: return QStringLiteral("Created");
    case 202: return QStringLiteral("Accepted");
    case 204: return QStringLiteral("No Content");
    case 300: return QStringLiteral("Multiple Choices");
    case 301: return QStringLiteral("Moved Permanently");
    case 302: return QStringLiteral("Found");
    case 303: return QStringLiteral("See Other");
    case 304: return QStringLiteral("Not Modified");
    case 307: return QStringLiteral("Temporary Redirect");
    case 308: return QStringLiteral("Permanent Redirect");
    case 400: return QStringLiteral("Bad Request");
    case 401: return QStringLiteral("Unauthorized");
    case 402: return QStringLiteral("Payment Required");
    case 403: return QStringLiteral("Forbidden");
    case 404: return QStringLiteral("Not Found");
    case 405: return QStringLiteral("Method Not Allowed");
    case 406: return QStringLiteral("Not Acceptable");
    case 408: return QStringLiteral("Request Timeout");
    case 409: return QStringLiteral("Conflict");
    case 410: return QStringLiteral("Gone");
    case 411: return QStringLiteral("Length Required");
    case 412: return QStringLiteral("Precondition Failed");
    case 413: return QStringLiteral("Content Too Large");
    case 414: return QStringLiteral("URI Too Long");
    case 415: return QStringLiteral("Unsupported Media Type");
    case 416: return QStringLiteral("Range Not Satisfiable");
    case 417: return QStringLiteral("Expectation Failed");
    case 421: return QStringLiteral("Misdirected Request");
    case 422: return QStringLiteral("Unprocessable Content");
    case 423: return QStringLiteral("Locked");
    case 424: return QStringLiteral("Failed Dependency");
    case 425: return QStringLiteral("Too Early");
    case 426: return QStringLiteral("Upgrade Required");
    case 428: return QStringLiteral("Precondition Required");
    case 429: return QStringLiteral("Too Many Requests");
    case 431: return QStringLiteral("Request Header Fields Too Large");
    case 451: return QStringLiteral("Unavailable For Legal Reasons");
    case 500: return QStringLiteral("Internal Server Error");
    case 501: return QStringLiteral("Not Implemented");
    case 502: return QStringLiteral("Bad Gateway");
    case 503: return QStringLiteral("Service Unavailable");
    case 504: return QStringLiteral("Gateway Timeout");
    case 505: return QStringLiteral("HTTP Version Not Supported");
    case 507: return QStringLiteral("Insufficient Storage");
    case 511: return QStringLiteral("Network Authentication Required");
    default: break;
    }
    if (status >= 100 && status < 200) return QStringLiteral("Informational");
    if (status >= 200 && status < 300) return QStringLiteral("Success");
    if (status >= 300 && status < 400) return QStringLiteral("Redirection");
    if (status >= 400 && status < 500) return QStringLiteral("Client Error");
    if (status >= 500 && status < 600) return QStringLiteral("Server Error");
    return QStringLiteral("Unknown Status");
}
