/*
 * Runs a local HTTP server for tests, which records each request and answers it from a reply set
 * by the test or else from the router. httplib's worker threads enter through Impl::handle, while
 * the test calls the public methods from its own thread; one mutex guards the state, requests and
 * replies they share. Fixtures are loaded on construction, and start() refuses to run without
 * them. Stopping first wakes the replies that are waiting, then ends the listening thread, and
 * only then frees the HTTP server.
 */
#include "standin/StandinServer.h"

#include <QtCore/QDir>

#include "standin/HttpServer.h"
#include "standin/Router.h"
#include "standin/State.h"
#include "standin/routes/Routes.h"

#include <QtCore/QDebug>
#include <QtCore/QJsonDocument>

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifndef RB_STANDIN_FIXTURES
#error "RB_STANDIN_FIXTURES must name the fixtures folder"
#endif

namespace standin {

QJsonObject Request::json() const
{
    // A body that is not valid JSON, or whose top level is not an object, gives an empty object.
    return QJsonDocument::fromJson(body).object();
}

namespace {

QString fromStd(const std::string &s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// httplib adds these to the headers of every request it receives; the client never sent them.
bool isAddedByHttplib(const QString &lowerName)
{
    return lowerName == QLatin1String("remote_addr") || lowerName == QLatin1String("remote_port")
        || lowerName == QLatin1String("local_addr") || lowerName == QLatin1String("local_port");
}

// Path and query are cut from the raw target, not taken from httplib's decoded path, so that "%2F"
// reaches Router::segments() still encoded. "/a%2Fb?x=1" gives the path "/a%2Fb" and the query
// "x=1".
Request recordOf(const httplib::Request &in)
{
    Request r;
    r.method = fromStd(in.method);
    const std::string &target = in.target;
    const auto q = target.find('?');
    r.path = fromStd(target.substr(0, q));
    if (q != std::string::npos)
        r.query = fromStd(target.substr(q + 1));
    for (const auto &[name, value] : in.headers) {
        const QString key = fromStd(name).toLower();
        if (isAddedByHttplib(key))
            continue;
        const QString v = fromStd(value);
        // A header sent more than once is joined into one value: "a" and then "b" become "a, b".
        // Keys are lower case, so lookups must use lower-case names.
        r.headers.insert(key, r.headers.contains(key) ? r.headers.value(key) + QStringLiteral(", ") + v : v);
    }
    r.body = QByteArray(in.body.data(), static_cast<qsizetype>(in.body.size()));
    return r;
}

// A reply set by the test for one method and raw path. Its reply.times is the count still left and
// goes down as the reply is used.
struct Override {
    QString method;
    QString path;
    Reply reply;
};

} // namespace

// What the worker threads and the public methods share. The mutex is not recursive: tell(),
// pause() and answerWith() lock it themselves, so they must be called without it held.
struct Server::Impl {
    QString dataset;
    QString root;
    Router router;

    mutable std::mutex mutex;          // guards everything below but the HTTP machinery
    State state;
    bool loaded = false;
    QList<Request> requests;
    QList<Override> overrides;
    std::function<void(const QString &)> log;
    bool stopping = false;
    std::condition_variable wake;      // ends the delays of pending replies when stopping

    std::unique_ptr<HttpServer> http;
    std::thread thread;
    std::atomic<int> port{0};

    void load()
    {
        // Read into a local state without the lock, so requests are not held up by the reading and
        // a failed load leaves the previous state, and `loaded`, as they were.
        State fresh;
        QString error;
        if (!loadState(root, dataset, fresh, error)) {
            qWarning().noquote() << "Stand-in fixtures:" << error;
            return;
        }
        std::lock_guard lock(mutex);
        state = std::move(fresh);
        loaded = true;
    }

    // Takes no lock, because handle() calls it with the mutex already held; this is why the port
    // is atomic.
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port.load()); }

    void tell(const QString &line)
    {
        // The sink is copied under the lock and called after its release, so it may itself call
        // methods such as requests() or setReply() without a deadlock.
        std::function<void(const QString &)> sink;
        {
            std::lock_guard lock(mutex);
            sink = log;
        }
        if (sink)
            sink(line);
    }

    void handle(const httplib::Request &in, httplib::Response &out)
    {
        const Request request = recordOf(in);
        std::optional<Reply> reply;
        {
            std::lock_guard lock(mutex);
            // Recorded before anything is answered, so a request whose connection is then dropped
            // is listed too.
            requests.append(request);
            for (qsizetype i = 0; i < overrides.size(); ++i) {
                Override &o = overrides[i];
                if (o.method != request.method || o.path != request.path)
                    continue;
                // Copied before the count goes down and the entry may vanish, as the answer is
                // given outside the lock. With times = 2 the first request leaves 1 and the second
                // removes the entry; a negative count is never lowered, so that reply stays.
                reply = o.reply;
                if (o.reply.times > 0 && --o.reply.times == 0)
                    overrides.removeAt(i);
                break;
            }
        }
        const QString line = request.method + QLatin1Char(' ') + request.path
                           + (request.query.isEmpty() ? QString() : QLatin1Char('?') + request.query) + QStringLiteral(" -> ");
        if (reply) {
            answerWith(*reply, out, line);
            return;
        }

        Answer answer;
        QStringList notes;
        {
            std::lock_guard lock(mutex);
            // Handlers run with the mutex held, one at a time, and so may change the state freely.
            // Their notes are only collected here, because tell() needs the same mutex.
            Call call{request, state, baseUrl(), nullptr, {}, [&notes](const QString &n) { notes.append(n); }};
            answer = router.dispatch(call);
        }
        for (const QString &n : std::as_const(notes))
            tell(n);
        out.status = answer.status;
        if (!answer.body.isEmpty())
            out.set_content(answer.body.constData(), static_cast<size_t>(answer.body.size()), answer.contentType.toStdString());
        tell(line + QString::number(answer.status));
    }

    void answerWith(const Reply &reply, httplib::Response &out, const QString &line)
    {
        bool stopped = false;
        if (reply.delayMs > 0) {
            std::unique_lock lock(mutex);
            // The wait releases the mutex, so other requests go on during the delay. It returns
            // true only when the server is stopping, and the reply is then dropped instead of
            // sent.
            stopped = wake.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopping; });
        }
        if (reply.drop || stopped) {
            // This marks the current worker thread, so it has to be called on the thread that runs
            // the handler.
            HttpServer::dropConnection();
            out.status = 500;
            tell(line + QStringLiteral("dropped"));
            return;
        }
        out.status = reply.status;
        for (auto it = reply.headers.begin(); it != reply.headers.end(); ++it)
            out.set_header(it.key().toStdString(), it.value().toStdString());
        // For generatedBytes and stallAfterBytes 0 is a real value and a negative one means unset;
        // for bytesPerSecond 0 means no limit.
        if (reply.generatedBytes >= 0 || reply.bytesPerSecond > 0 || reply.stallAfterBytes >= 0)
            stream(reply, out);
        else if (!reply.body.isEmpty())
            out.set_content(reply.body.constData(), static_cast<size_t>(reply.body.size()), reply.contentType.toStdString());
        tell(line + QString::number(reply.status) + QStringLiteral(" (set by the test)"));
    }

    // Waits, unless the server stops meanwhile; true when it stops.
    bool pause(std::chrono::milliseconds time)
    {
        std::unique_lock lock(mutex);
        // The predicate is checked before waiting too, so a stop that came earlier ends the pause
        // at once.
        return wake.wait_for(lock, time, [this] { return stopping; });
    }

    // A body sent piece by piece as the client reads it: made on the fly, slowly, or stopping
    // halfway without closing the connection.
    void stream(const Reply &reply, httplib::Response &out)
    {
        const qint64 size = reply.generatedBytes >= 0 ? reply.generatedBytes : reply.body.size();
        // A limited rate is sent in ten pieces a second: 1000 bytes per second gives 100 bytes and
        // then a pause of 100 ms. The minimum of 1 keeps a rate below 10 from giving empty pieces.
        const qint64 piece = reply.bytesPerSecond > 0 ? std::max(1, reply.bytesPerSecond / 10) : 64 * 1024;
        // httplib calls the provider after handle() has returned, so the reply is captured by
        // value. The full size is announced even when the body will stall, which leaves the client
        // waiting for the rest.
        out.set_content_provider(
            static_cast<size_t>(size), reply.contentType.toStdString(),
            [this, reply, piece](size_t offset, size_t length, httplib::DataSink &sink) {
                const qint64 at = static_cast<qint64>(offset);
                if (reply.stallAfterBytes >= 0 && at >= reply.stallAfterBytes) {
                    // Holds this worker thread, with the connection open, until the server stops.
                    while (!pause(std::chrono::milliseconds(100))) {
                    }
                    return false;
                }
                qint64 n = std::min<qint64>(piece, static_cast<qint64>(length));
                if (reply.stallAfterBytes >= 0)
                    n = std::min(n, reply.stallAfterBytes - at);
                std::string bytes;
                if (reply.generatedBytes >= 0) {
                    bytes.resize(static_cast<size_t>(n));
                    // Each byte depends on its position in the whole body and not on the piece, so
                    // the content is the same however it is cut up.
                    for (qint64 i = 0; i < n; ++i)
                        bytes[static_cast<size_t>(i)] = Reply::generatedByte(at + i);
                } else {
                    bytes.assign(reply.body.constData() + at, static_cast<size_t>(n));
                }
                if (!sink.write(bytes.data(), bytes.size()))
                    return false;
                if (reply.bytesPerSecond > 0 && pause(std::chrono::milliseconds(100)))
                    return false;
                return true;
            });
    }
};

QString Server::defaultFixturesRoot()
{
    // A non-empty RB_FIXTURES in the environment wins over the folder compiled in.
    return qEnvironmentVariableIsEmpty("RB_FIXTURES") ? QStringLiteral(RB_STANDIN_FIXTURES) : qEnvironmentVariable("RB_FIXTURES");
}

Server::Server(const QString &dataset)
    : Server(dataset, defaultFixturesRoot())
{
}

Server::Server(const QString &dataset, const QString &fixturesRoot)
    : d(std::make_unique<Impl>())
{
    // Dataset and root must be set before load(), which reads both. A failed load only logs a
    // warning here; the caller learns of it when start() returns false.
    d->dataset = dataset;
    // A folder given relative to where the stand-in was started works like an absolute one.
    d->root = QDir(fixturesRoot).absolutePath();
    addAllRoutes(d->router);
    d->load();
}

Server::~Server()
{
    // The worker threads use Impl through a raw pointer, so they must have ended before it is
    // destroyed.
    stop();
}

bool Server::start(int port)
{
    // A second call does not move a running server to another port; stop() has to come first.
    if (d->http)
        return isRunning();
    {
        std::lock_guard lock(d->mutex);
        if (!d->loaded)
            return false;
        // Cleared for a start after a stop(); otherwise each delayed reply would be dropped at
        // once.
        d->stopping = false;
    }
    // Kept local until the bind has succeeded, so that after a failed one start() can be tried
    // again, for instance with another port.
    auto http = std::make_unique<HttpServer>();
    // Enough workers that clients keeping several connections alive never wait for one.
    http->new_task_queue = [] { return new httplib::ThreadPool(32); };
    // Address reuse only: a second stand-in on the same port must fail to bind, not share it.
    http->set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    const auto handler = [impl = d.get()](const httplib::Request &in, httplib::Response &out) { impl->handle(in, out); };
    // Bodies are read as they came, multipart ones too (httplib would otherwise take a
    // multipart body apart and lose the order of its parts, which the tests look at).
    const httplib::Server::HandlerWithContentReader reading = [impl = d.get()](const httplib::Request &in, httplib::Response &out,
                                                                               const httplib::ContentReader &reader) {
        // The request is const, so the body is gathered in a copy, which then goes the same way as
        // a request without a body.
        httplib::Request whole = in;
        if (in.is_multipart_form_data()) {
            // httplib hands the parts over one by one, in order; they are written back as one
            // body with the request's own boundary.
            std::string boundary = in.get_header_value("Content-Type");
            // Nine is the length of "boundary=". Quotes around the value are stripped next, as
            // they are not part of the delimiter: "\"abc\"" becomes "abc".
            boundary = boundary.substr(boundary.find("boundary=") + 9);
            if (boundary.size() > 1 && boundary.front() == '"')
                boundary = boundary.substr(1, boundary.size() - 2);
            std::vector<std::pair<std::string, std::string>> parts; // headers, content
            reader(
                [&parts](const httplib::MultipartFormData &part) {
                    std::string headers = "Content-Disposition: form-data; name=\"" + part.name + "\"";
                    if (!part.filename.empty())
                        headers += "; filename=\"" + part.filename + "\"";
                    if (!part.content_type.empty())
                        headers += "\r\nContent-Type: " + part.content_type;
                    // Opens a new part; the second callback may run several times for one part and
                    // appends to the latest.
                    parts.emplace_back(headers, std::string());
                    return true;
                },
                [&parts](const char *data, size_t length) {
                    if (!parts.empty())
                        parts.back().second.append(data, length);
                    return true;
                });
            // Part headers are rebuilt from name, file name and content type alone, so other
            // headers a client gave a part do not show in the recorded body.
            for (const auto &[headers, content] : parts)
                whole.body += "--" + boundary + "\r\n" + headers + "\r\n\r\n" + content + "\r\n";
            whole.body += "--" + boundary + "--\r\n";
        } else {
            reader([&whole](const char *data, size_t length) {
                whole.body.append(data, length);
                return true;
            });
        }
        impl->handle(whole, out);
    };
    // Matches any path, line breaks included, which "." would not; choosing the route is left to
    // Router.
    const std::string any = "[\\s\\S]*";
    http->Get(any, handler).Post(any, reading).Put(any, reading).Patch(any, handler).Delete(any, handler).Options(any, handler);
    // Reached when a handler throws. The lock in handle() is released by then, so tell() can take
    // it; the notes that handler had collected are lost.
    http->set_exception_handler([impl = d.get()](const httplib::Request &in, httplib::Response &out, std::exception_ptr error) {
        out.status = 500;
        out.set_content(R"({"error":"internal"})", "application/json");
        QString what = QStringLiteral("unknown");
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            what = QString::fromLocal8Bit(e.what());
        } catch (...) {
        }
        // Told as an answer like any other, so that whoever counts the answers sees it came.
        impl->tell(QString::fromStdString(in.method + ' ' + in.path) + QStringLiteral(" -> 500 (the route failed: %1)").arg(what));
    });

    // Port 0 lets the system choose a free port. Both ways of binding end in one value, the port
    // in use or something not above 0 on failure, and only the loopback address is served.
    const int bound = port == 0 ? http->bind_to_any_port("127.0.0.1") : (http->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0)
        return false;
    // Set before the thread starts, because the first request may already need baseUrl().
    d->port = bound;
    d->http = std::move(http);
    d->thread = std::thread([http = d->http.get()] { http->listen_after_bind(); });
    // Listening begins on the other thread, so this waits for it, about two seconds at most,
    // before the caller sends requests.
    for (int i = 0; i < 2000 && !d->http->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return d->http->is_running();
}

void Server::stop()
{
    if (!d->http)
        return;
    {
        // The flag is set under the mutex so that a reply between its check and its sleep cannot
        // miss the wake-up. Waiting replies must be released before the join below, since the
        // listening thread ends only after the workers have, and a stalled body would hold one
        // forever.
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->wake.notify_all();
    d->http->stop();
    if (d->thread.joinable())
        d->thread.join();
    d->http.reset();
}

bool Server::isRunning() const
{
    return d->http && d->http->is_running();
}

int Server::port() const
{
    // Keeps the last bound port after stop(), and is 0 before the first successful start().
    return d->port;
}

QString Server::baseUrl() const
{
    return d->baseUrl();
}

void Server::setReply(const QString &method, const QString &path, const Reply &reply)
{
    std::lock_guard lock(d->mutex);
    // At most one reply is kept for each method and path; a new one replaces the old with its
    // remaining count, and times = 0 only removes it. The path is compared with the raw request
    // path, still percent-encoded and without the query.
    d->overrides.removeIf([&](const Override &o) { return o.method == method && o.path == path; });
    if (reply.times != 0)
        d->overrides.append({method, path, reply});
}

void Server::clearReplies()
{
    std::lock_guard lock(d->mutex);
    d->overrides.clear();
}

QList<Request> Server::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->requests;
}

QList<Request> Server::requests(const QString &method, const QString &path) const
{
    std::lock_guard lock(d->mutex);
    QList<Request> out;
    for (const Request &r : d->requests) {
        // The path must be given as it was sent, percent-encoded and without the query.
        if (r.method == method && r.path == path)
            out.append(r);
    }
    return out;
}

void Server::clearRequests()
{
    std::lock_guard lock(d->mutex);
    d->requests.clear();
}

void Server::reset()
{
    // Only the state goes back to the fixtures; recorded requests, replies set by the test and the
    // log stay.
    d->load();
}

QString Server::tokenFor(const QString &email) const
{
    std::lock_guard lock(d->mutex);
    const User *user = d->state.userByEmail(email);
    // The token is copied while the lock is held, since load() may replace the state afterwards.
    // An unknown address gives an empty string.
    return user ? user->token : QString();
}

QString Server::lastLoginLink() const
{
    std::lock_guard lock(d->mutex);
    return d->state.lastLoginLink;
}

void Server::setLog(std::function<void(const QString &line)> log)
{
    std::lock_guard lock(d->mutex);
    // A tell() already under way may still call the previous sink once, as it works on a copy.
    d->log = std::move(log);
}

} // namespace standin
