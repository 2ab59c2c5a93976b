#include "core/API.h"

#include "core/AppInfo.h"
#include "core/L10n.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QScopeGuard>
#include <QtCore/QRegularExpression>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QSaveFile>
#include <QtCore/QTimer>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslError>

#include <QCoroNetworkReply>

#include <cmath>
#include <deque>
#include <exception>
#include <stdexcept>
#include <vector>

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

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && defaultPort(a) == defaultPort(b);
}

// Transport failures: nothing usable came back from the service.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

int statusOf(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// A network session as the client makes every one: no cookie store, no HTTP cache, redirects
// followed by hand. Qt's own transfer time-out stays off: each transfer's stall timer decides.
std::unique_ptr<QNetworkAccessManager> makeNetwork()
{
    auto network = std::make_unique<QNetworkAccessManager>();
    network->setCookieJar(nullptr);
    network->setCache(nullptr);
    network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    network->setTransferTimeout(0);
    return network;
}

// How much of a download the network layer holds before it waits for the file to take it, and
// how much of a failed download's answer is kept for its message.
constexpr qint64 kDownloadBuffer = 1024 * 1024;
constexpr qsizetype kKeptAnswer = 64 * 1024;

// Watches one reply: it fails when no byte has moved either way for `stallMs`, or when it is
// still under way after `totalMs` (0: no such limit), and a successful answer goes into `file`
// (when there is one) as it arrives.
class Transfer {
public:
    Transfer(QNetworkReply *reply, int stallMs, int totalMs, QSaveFile *file, const API::Progress &progress)
        : m_reply(reply), m_file(file)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(stallMs);
        QObject::connect(&m_timer, &QTimer::timeout, reply, [this] {
            m_stalled = true;
            m_reply->abort();
        });
        if (totalMs > 0) {
            m_total.setSingleShot(true);
            m_total.setInterval(totalMs);
            QObject::connect(&m_total, &QTimer::timeout, reply, [this] {
                m_overdue = true;
                m_reply->abort();
            });
            m_total.start();
        }
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_timer, [this] { m_timer.start(); });
        QObject::connect(reply, &QNetworkReply::readyRead, &m_timer, [this] {
            m_timer.start();
            take();
        });
        QObject::connect(reply, &QNetworkReply::uploadProgress, &m_timer, [this, progress, file](qint64 sent, qint64 total) {
            m_timer.start();
            if (progress && !file && total > 0) // Qt's closing report after the transfer says nothing
                progress(sent, total);
        });
        QObject::connect(reply, &QNetworkReply::downloadProgress, &m_timer, [this, progress, file](qint64 received, qint64 total) {
            m_timer.start();
            if (progress && file && isSuccess(statusOf(m_reply)))
                progress(received, total);
        });
        // The errors are never ignored: the connection fails, and its message says why.
        QObject::connect(reply, &QNetworkReply::sslErrors, &m_timer, [this](const QList<QSslError> &) {
            m_certificateRefused = true;
        });
        if (file)
            reply->setReadBufferSize(kDownloadBuffer);
        m_timer.start();
    }

    Transfer(const Transfer &) = delete;
    Transfer &operator=(const Transfer &) = delete;

    // Moves what has arrived of a download to its file (a successful answer) or to the kept
    // answer (a failure, for its message; the rest is dropped).
    void take()
    {
        if (!m_file || m_writeFailed)
            return;
        const QByteArray bytes = m_reply->readAll();
        if (!isSuccess(statusOf(m_reply))) {
            m_answer += bytes.left(kKeptAnswer - m_answer.size());
            return;
        }
        if (m_file->write(bytes) != bytes.size()) {
            m_writeFailed = true;
            m_reply->abort();
        }
    }

    bool stalled() const { return m_stalled; }
    bool overdue() const { return m_overdue; }
    bool certificateRefused() const { return m_certificateRefused; }
    bool writeFailed() const { return m_writeFailed; }
    // The body of a failed download as far as it was kept; the body of anything else.
    QByteArray answer() const { return m_file ? m_answer + m_reply->readAll().left(kKeptAnswer) : m_reply->readAll(); }

private:
    QNetworkReply *m_reply;
    QSaveFile *m_file;
    QTimer m_timer;
    QTimer m_total;
    QByteArray m_answer;
    bool m_stalled = false;
    bool m_overdue = false;
    bool m_certificateRefused = false;
    bool m_writeFailed = false;
};

} // namespace

// What one request sends and where its answer goes.
struct API::Send {
    enum class Body { None, Json, Multipart } body = Body::None;
    QByteArray json;
    Multipart multipart;
    QSaveFile *file = nullptr; // a download: the answer is written here
    Progress progress;
    Started started;
    bool ownSession = false; // an upload: a session of its own, with the uploads' stall limit
};

// The reads running now, and those waiting for one of them to end.
struct API::ReadTurns {
    int running = 0;
    std::deque<std::coroutine_handle<>> waiting;

    struct Awaiter {
        ReadTurns *turns;
        bool await_ready() noexcept
        {
            if (turns->running >= maxReads)
                return false;
            ++turns->running;
            return true;
        }
        void await_suspend(std::coroutine_handle<> handle) { turns->waiting.push_back(handle); }
        void await_resume() const noexcept {}
    };

    // Hands the slot of a read that ended to the one waiting longest. It goes on in a turn of
    // its own: the read that ended may still be unwinding.
    void release()
    {
        if (waiting.empty()) {
            --running;
            return;
        }
        const std::coroutine_handle<> next = waiting.front();
        waiting.pop_front();
        QTimer::singleShot(0, [next] { next.resume(); });
    }
};

// One read under way, which later reads of the same address join: its answer or its failure
// goes to each of them.
struct API::Shared {
    QByteArray bytes;
    std::exception_ptr failure;
    bool done = false;
    std::vector<std::coroutine_handle<>> waiting;

    struct Awaiter {
        std::shared_ptr<Shared> shared;
        bool await_ready() const noexcept { return shared->done; }
        void await_suspend(std::coroutine_handle<> handle) { shared->waiting.push_back(handle); }
        void await_resume() const noexcept {}
    };

    void finish()
    {
        done = true;
        const std::vector<std::coroutine_handle<>> joined = std::move(waiting);
        for (std::coroutine_handle<> handle : joined)
            handle.resume();
    }
};

API::API(const QUrl &base, const std::optional<QString> &token)
    : m_base(base), m_token(token), m_network(makeNetwork()), m_turns(std::make_unique<ReadTurns>())
{
}

QString API::origin(const QUrl &url)
{
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':')
        + QString::number(defaultPort(url));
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

void API::setStallTimeouts(int transferMs, int uploadMs)
{
    m_stallMs = transferMs;
    m_uploadStallMs = uploadMs;
}

void API::setTotalLimits(int readMs, int writeMs)
{
    m_readLimitMs = readMs;
    m_writeLimitMs = writeMs;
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
    return sameOrigin(url, m_base);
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
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("User-Agent", "RoadbrindleLinux/" + AppInfo::version().toUtf8());
    if (m_token && isSameOrigin(url))
        request.setRawHeader("Authorization", "Bearer " + m_token->toUtf8());
    return request;
}

QCoro::Task<QByteArray> API::data(QString path, QString method, std::optional<QJsonObject> json, Progress progress)
{
    auto send = std::make_shared<Send>();
    if (json) {
        if (!allFinite(*json))
            throw std::invalid_argument("The request could not be written: a number has no JSON form.");
        send->body = Send::Body::Json;
        send->json = QJsonDocument(*json).toJson(QJsonDocument::Compact);
    }
    send->progress = std::move(progress);
    // What the service answers after a write is read anew, never taken from a renewal asked
    // for before it.
    if (method != QLatin1String("GET"))
        m_renewals.clear();
    co_return co_await exchange(path, method.toUtf8(), send);
}

QCoro::Task<QByteArray> API::renew(QString path)
{
    auto self = shared_from_this();
    auto send = std::make_shared<Send>();
    const QUrl url = resolve(path);
    // A read made with another token is another read: its answer belongs to another session.
    const QString key = m_token.value_or(QString()) + QLatin1Char(' ') + url.toString(QUrl::FullyEncoded);
    const std::shared_ptr<Shared> running = url.isValid() ? m_renewals.value(key) : nullptr;
    if (running) {
        Shared::Awaiter joined{running}; // named: a temporary in co_await is destroyed twice by GCC 12
        co_await joined;
        if (running->failure)
            std::rethrow_exception(running->failure);
        // A copy of its own: GCC 12 moves from a member named in co_return, and the next reader
        // would find it empty.
        QByteArray bytes = running->bytes;
        co_return bytes;
    }
    const auto shared = std::make_shared<Shared>();
    if (url.isValid())
        m_renewals.insert(key, shared);
    try {
        shared->bytes = co_await exchange(path, QByteArrayLiteral("GET"), send);
    } catch (...) {
        shared->failure = std::current_exception();
    }
    if (const auto own = self->m_renewals.constFind(key); own != self->m_renewals.constEnd() && *own == shared)
        self->m_renewals.erase(own);
    shared->finish();
    if (shared->failure)
        std::rethrow_exception(shared->failure);
    QByteArray bytes = shared->bytes;
    co_return bytes;
}

QCoro::Task<> API::download(QString path, QString target, Progress progress)
{
    // Opened before anything is sent: a folder that cannot take the file costs no transfer.
    auto file = std::make_unique<QSaveFile>(target);
    if (!file->open(QIODevice::WriteOnly))
        throw std::runtime_error(file->errorString().toStdString());
    file->setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto send = std::make_shared<Send>();
    send->file = file.get();
    send->progress = std::move(progress);
    co_await exchange(path, QByteArrayLiteral("GET"), send);
    if (!file->commit())
        throw std::runtime_error(file->errorString().toStdString());
}

QCoro::Task<QByteArray> API::upload(QString path, QString method, Multipart body, Started started)
{
    auto send = std::make_shared<Send>();
    send->body = Send::Body::Multipart;
    send->multipart = std::move(body);
    send->started = std::move(started);
    send->ownSession = true;
    m_renewals.clear(); // a write: what is read after it is read anew
    co_return co_await exchange(path, method.toUtf8(), send);
}

QCoro::Task<QByteArray> API::exchange(QString path, QByteArray verb, std::shared_ptr<Send> send)
{
    auto self = shared_from_this(); // the client lives as long as its requests

    if (m_gate) {
        co_await m_gate->wait();
        if (self->m_releaseCancels)
            throw APIError(cancelledStatus, L10n::t("Please sign in again."));
    }

    QUrl url = resolve(path);
    // Uploads go to the configured server only.
    if (!url.isValid() || (send->body == Send::Body::Multipart && !isSameOrigin(url)))
        throw APIError(-1, QStringLiteral("Bad URL"));

    // An upload has a session of its own that ends with it; its replies go before it does.
    const std::unique_ptr<QNetworkAccessManager> own = send->ownSession ? makeNetwork() : nullptr;
    QNetworkAccessManager *network = own ? own.get() : m_network.get();
    const int stallLimit = send->ownSession ? m_uploadStallMs : m_stallMs;
    Send::Body body = send->body;
    const bool isRead = verb == "GET" && body == Send::Body::None && !send->file;
    // Downloads and uploads move as long as bytes move; an exchange of data has a limit on the
    // whole, redirects included.
    const int totalLimit = send->file || send->ownSession ? 0 : (isRead ? m_readLimitMs : m_writeLimitMs);
    if (isRead) {
        ReadTurns::Awaiter turn{m_turns.get()};
        co_await turn;
    }
    // The limit is the transfer's own: a read that waited for its turn behind others is not
    // given up before it was sent.
    QElapsedTimer elapsed;
    elapsed.start();
    const auto turnEnds = qScopeGuard([self, isRead] {
        if (isRead)
            self->m_turns->release();
    });

    for (int hop = 0;; ++hop) {
        QNetworkRequest request = self->request(url);
        QNetworkReply *reply = nullptr;
        if (body == Send::Body::Json) {
            request.setRawHeader("Content-Type", "application/json");
            reply = network->sendCustomRequest(request, verb, send->json);
        } else if (body == Send::Body::Multipart) {
            QHttpMultiPart *multi = send->multipart();
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("multipart/form-data; boundary=") + multi->boundary());
            reply = network->sendCustomRequest(request, verb, multi);
            multi->setParent(reply);
        } else {
            // A write without a body still says so: a server that waits for the body of a
            // write without a length would hold the request until it stalls.
            if (verb == "POST" || verb == "PUT" || verb == "PATCH")
                request.setHeader(QNetworkRequest::ContentLengthHeader, 0);
            reply = network->sendCustomRequest(request, verb);
        }
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(reply, [](QNetworkReply *r) { r->deleteLater(); });
        const int left = totalLimit > 0 ? std::max<int>(1, totalLimit - int(elapsed.elapsed())) : 0;
        Transfer transfer(reply, stallLimit, left, send->file, send->progress);
        if (send->started)
            send->started(reply);

        co_await qCoro(reply).waitForFinished();

        if (transfer.writeFailed())
            throw std::runtime_error(send->file->errorString().toStdString());
        if (transfer.stalled())
            throw APIError(0, L10n::t("The transfer stalled. Please try again."));
        if (transfer.overdue())
            throw APIError(0, L10n::t("Roadbrindle took too long to answer. Please try again."));
        const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!statusAttribute.isValid() || isTransportFailure(reply->error())) {
            // A server whose certificate is refused is not out of reach: the message says so.
            if (transfer.certificateRefused())
                throw APIError(0, L10n::t("No connection to Roadbrindle.") + QLatin1Char('\n')
                                      + L10n::t("The server's certificate is not trusted."));
            throw APIError(0, L10n::t("No connection to Roadbrindle."));
        }
        const int status = statusAttribute.toInt();

        // Redirects are followed by hand, and only within the origin that sent them: the token
        // and the body never go anywhere else, and https is never given up for plain http.
        const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
        if (status >= 300 && status < 400 && target.isValid() && hop < maxRedirects) {
            const QUrl next = url.resolved(target.toUrl());
            if (!next.isValid() || !sameOrigin(next, url))
                throw APIError(status, L10n::t("The server sent this request on to another address. It was not followed."));
            if (status == 303 || ((status == 301 || status == 302) && verb == "POST")) {
                verb = "GET";
                body = Send::Body::None;
            }
            url = next;
            continue;
        }

        if (isSuccess(status)) {
            if (self->m_onAnswer && isSameOrigin(url))
                self->m_onAnswer();
            if (send->file) {
                transfer.take();
                if (transfer.writeFailed())
                    throw std::runtime_error(send->file->errorString().toStdString());
                co_return QByteArray();
            }
            co_return reply->readAll();
        }
        const QByteArray answer = transfer.answer();
        throw APIError(status, L10n::t(failureMessage(status, answer, path)), answer);
    }
}

QString API::codeText(const QString &message)
{
    // A code is lower-case words joined by "_", or one of the single-word codes the service
    // is known to send; a text with blanks, capitals or punctuation is the service's sentence
    // for people and stays as it is, and so does a lone word that is not a known code.
    static const QRegularExpression code(QStringLiteral("^[a-z][a-z0-9]*(_[a-z0-9]+)+$"));
    static const QString general = QStringLiteral("Roadbrindle could not do this. Please try again later.");
    static const QHash<QString, QString> known{
        {QStringLiteral("invalid_credentials"), QStringLiteral("Email or password is wrong.")},
        {QStringLiteral("too_many_attempts"), QStringLiteral("Too many attempts. Please wait a moment.")},
        {QStringLiteral("not_found"), QStringLiteral("This no longer exists. It may have been deleted.")},
        {QStringLiteral("link_expired"), QStringLiteral("This sign-in link has expired. Ask for a new one.")},
        {QStringLiteral("unknown_artist"), QStringLiteral("This artist is not known.")},
        {QStringLiteral("too_large"), QStringLiteral("This is too large.")},
        {QStringLiteral("unauthorized"), QStringLiteral("Please sign in again.")},
        {QStringLiteral("forbidden"), QStringLiteral("You don't have access to this.")},
        {QStringLiteral("internal"), general},
        // A feature the service has switched off (the help chat answers so with a 503).
        {QStringLiteral("off"), QStringLiteral("This is switched off right now.")},
    };
    if (!known.contains(message) && !code.match(message).hasMatch())
        return message;
    return known.value(message, general);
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
    QString message = codeText(serviceText(body).value_or(reasonPhrase(status)));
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
