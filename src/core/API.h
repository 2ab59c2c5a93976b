#pragma once

#include "core/APIError.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkRequest>

#include <QCoroTask>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

// The one road to the service's REST interface: a base address, the signed-in user's bearer
// token and one network session. data() sends one request and gives the answer's body, or
// throws APIError with a message ready for the user.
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

    // Sends one request. `path` is resolved against base (a path beginning with "/" replaces
    // the base's path; a query stays with it). Throws APIError; throws std::invalid_argument
    // when the body holds a number JSON cannot write (NaN, infinity), before anything is sent.
    // `progress` hears the bytes of the body sent so far (large bodies: a receipt's file).
    using Progress = std::function<void(qint64 sent, qint64 total)>;
    QCoro::Task<QByteArray> data(QString path, QString method = QStringLiteral("GET"),
                                 std::optional<QJsonObject> json = std::nullopt, Progress progress = {});

    // The request for an address with the standard headers: Accept, User-Agent and, only
    // when the address has the service's own origin, Authorization. For the few requests
    // that other areas build themselves (uploads).
    QNetworkRequest request(const QUrl &url) const;
    QNetworkAccessManager *network() const { return m_network.get(); }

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

    static constexpr int transferTimeoutMs = 20000; // no data for this long: the transfer fails
    static constexpr int requestTimeoutMs = 60000;  // the whole request
    static constexpr int maxRedirects = 10;
    // Shorter limits, for tests that wait for a time-out.
    void setTimeouts(int transferMs, int requestMs);

private:
    int m_transferTimeoutMs = transferTimeoutMs;
    int m_requestTimeoutMs = requestTimeoutMs;
    QUrl m_base;
    std::optional<QString> m_token;
    struct Gate;
    std::unique_ptr<Gate> m_gate; // the requests held until release()
    bool m_releaseCancels = false;
    std::unique_ptr<QNetworkAccessManager> m_network;
};
