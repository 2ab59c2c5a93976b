#pragma once

#include "core/APIError.h"

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkRequest>

#include <QCoroTask>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;

// The one road to the service's REST interface: a base address, the signed-in user's bearer
// token and one network session. Every request of the client goes here; nothing else makes a
// network session. data() sends one request and gives the answer's body (for the store alone,
// whose road adds the session's rules), download() writes
// the answer into a file as it arrives, upload() sends a multipart body over a session of its
// own. Each throws APIError with a message ready for the user.
//
// The rules hold for all three: the token goes only to the base's origin; a redirect is
// followed only within the origin that sent it (a redirect elsewhere fails, so neither the
// token nor the body ever travels on); and a transfer ends when no byte has moved either way
// for a while. An answer of data() also ends when it takes longer as a whole than its kind may
// (a read, a write): an answer that trickles in a byte at a time would otherwise hold its
// connection for ever. Downloads and uploads keep only the idle rule.
//
// Reads share the network session's few connections to the service: at most maxReads GETs of
// data() run at once (the others wait their turn), so that a write, a download or an upload
// always finds a connection free; and a renewal (renew()) joins the same one under way.
//
// The client is shared (std::shared_ptr): a request in flight keeps the client it started
// with, even when the application state replaces it meanwhile.
class API : public std::enable_shared_from_this<API> {
public:
    API(const QUrl &base, const std::optional<QString> &token);
    ~API();

    API(const API &) = delete;
    API &operator=(const API &) = delete;

    const QUrl &base() const { return m_base; }
    const std::optional<QString> &token() const { return m_token; }
    void setToken(const std::optional<QString> &token) { m_token = token; }

    // While the token of a stored session is still being read, the screens already show the
    // copies kept on disk, and what they ask for waits here: sent without the token it would
    // come back 401 and end the session. release() lets the waiting requests go with the token
    // set meanwhile; with `cancel` they fail instead (status cancelledStatus), the session
    // they waited for being over.
    void hold();
    void release(bool cancel = false);
    bool isHolding() const { return m_gate != nullptr; }
    static constexpr int cancelledStatus = -3;

    // Hears every answer of the service with a status from 200 to 299, of any kind of request:
    // the service is reachable.
    void setAnswerHandler(std::function<void()> handler) { m_onAnswer = std::move(handler); }

    // Bytes moved so far and the whole (-1 when unknown): of the body sent (data(), upload())
    // or of the answer received (download()).
    using Progress = std::function<void(qint64 done, qint64 total)>;

    // GET of `path` into the file `target`. The bytes go to a temporary file beside it, readable
    // by the user alone, as they arrive; it takes the place of `target` only once the whole
    // answer is in, so a failed download leaves nothing behind. Throws APIError as data() does,
    // std::runtime_error when the file cannot be written.
    QCoro::Task<> download(QString path, QString target, Progress progress = {});

    // Makes the multipart body of an upload; called again for each send (a redirect within
    // the service sends the body again). May throw APIError (a file that cannot be opened).
    using Multipart = std::function<QHttpMultiPart *()>;
    // Hears each network reply of an upload as it starts, to be able to stop it.
    using Started = std::function<void(QNetworkReply *)>;
    // Sends a multipart body to the configured server only (another origin: -1 "Bad URL") and
    // gives the answer's body. Each upload has a network session of its own that keeps nothing,
    // and it ends only after uploadStallMs without a byte either way.
    QCoro::Task<QByteArray> upload(QString path, QString method, Multipart body, Started started = {});

    // The request for an address with the standard headers: Accept, User-Agent and, only
    // when the address has the service's own origin, Authorization.
    QNetworkRequest request(const QUrl &url) const;

    // The address a path resolves to, or an invalid QUrl when it gives none the client may use.
    QUrl resolve(const QString &path) const;

    // Whether a resolved address has the base's scheme, host and port: only there does the
    // bearer token go.
    bool isSameOrigin(const QUrl &url) const;

    // Puts an identifier into a request path as one segment: every character outside the
    // unreserved set is percent-encoded, so "/", "?", "#" and "." segments cannot change which
    // resource is asked for. Every identifier in a path goes through here.
    static QString segment(const QString &identifier);

    // The message of a failed answer (before the text lookup) as the service sent it.
    static QString failureMessage(int status, const QByteArray &body, const QString &path);
    // The "message" text of a failed answer's body, else its "error" text, as sent.
    static std::optional<QString> serviceText(const QByteArray &body);
    // The words for a code the service sends in place of a message ("not_found"): every code
    // reads as a sentence, a code the client does not know as a general one; a message for
    // people comes back as it is.
    static QString codeText(const QString &message);
    static QString reasonPhrase(int status);

    // No byte either way for this long: the transfer has stalled and fails. A download or an
    // upload has no limit on the whole: one that keeps moving, however slowly, is never cut off.
    static constexpr int stallMs = 20000;
    static constexpr int uploadStallMs = 180000; // uploads: the service may take its time to answer
    // The whole of a data() exchange, redirects included: a GET, any other method.
    static constexpr int readLimitMs = 60000;
    static constexpr int writeLimitMs = 120000;
    static constexpr int maxRedirects = 10;
    // Reads in flight at once; Qt opens at most six connections to one server.
    static constexpr int maxReads = 4;
    // Shorter limits, for tests that wait for a stall.
    void setStallTimeouts(int transferMs, int uploadMs = uploadStallMs);
    void setTotalLimits(int readMs, int writeMs = writeLimitMs);

    // The origin of an address as one text, "scheme://host:port" with the default port
    // written out and scheme and host in lower case: what a token is bound to.
    static QString origin(const QUrl &url);

private:
    // Only the store sends the service's requests (and the tests of this road, through their
    // probe): its road signs out on a 401, says when the service is out of reach and drops an
    // answer of a session that has ended. A screen or a shell file sends through the store.
    friend class AppStore;
    friend struct APIProbe;

    // Sends one request. `path` is resolved against base (a path beginning with "/" replaces
    // the base's path; a query stays with it). Throws APIError; throws std::invalid_argument
    // when the body holds a number JSON cannot write (NaN, infinity), before anything is sent.
    QCoro::Task<QByteArray> data(QString path, QString method = QStringLiteral("GET"),
                                 std::optional<QJsonObject> json = std::nullopt, Progress progress = {});
    // A GET as data() sends it, for a read that only renews what shows (the refresh timer and
    // the Refresh command ask for the same again while the last one may still run): it joins
    // a renewal of the same address with the same token that is still under way, and gets its
    // answer or its failure, instead of asking again. A write sent since starts a new one.
    QCoro::Task<QByteArray> renew(QString path);

    struct Send;
    QCoro::Task<QByteArray> exchange(QString path, QByteArray verb, std::shared_ptr<Send> send);

    int m_stallMs = stallMs;
    int m_uploadStallMs = uploadStallMs;
    int m_readLimitMs = readLimitMs;
    int m_writeLimitMs = writeLimitMs;
    struct Shared;
    QHash<QString, std::shared_ptr<Shared>> m_renewals; // under way, by token and address

    QUrl m_base;
    std::optional<QString> m_token;
    struct Gate;
    std::unique_ptr<Gate> m_gate; // the requests held until release()
    bool m_releaseCancels = false;
    std::function<void()> m_onAnswer;
    std::unique_ptr<QNetworkAccessManager> m_network;
    struct ReadTurns;
    std::unique_ptr<ReadTurns> m_turns; // after the network: a read's turn ends before it goes
};
