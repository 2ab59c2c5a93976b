#pragma once

#include "core/API.h"
#include "core/APIError.h"
#include "core/Cache.h"
#include "core/DayDetail.h"
#include "core/DaySummary.h"
#include "core/DecodeFile.h"
#include "core/Json.h"
#include "core/Keychain.h"
#include "core/Tour.h"
#include "core/TourAccess.h"
#include "core/AppArea.h"
#include "core/SessionResponse.h"
#include "core/TourSection.h"
#include "core/User.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <QCoroFuture>
#include <QCoroTask>

#include <any>
#include <type_traits>
#include <coroutine>
#include <functional>
#include <memory>
#include <typeinfo>
#include <optional>

// The one application state: who is signed in, the tours, the open tour with its days, rights
// and day sheet, the section or area on screen, whether what shows comes from stored copies,
// and the status-bar message. It lives on the main thread; screens read its values and redraw
// on its signals, and change the open tour and day only through setSelectedTourID() and
// setSelectedDate().
//
// Every write of a published value emits that value's signal and changed(), also when the value
// did not change. The writes of selectedTourID, selectedDate and showOffDays run their
// observers afterwards.
//
// Sessions: sign-out starts a new session. An answer that arrives for an earlier session is
// dropped: it is neither published nor written to the cache, so a signed-out user's data never
// comes back on screen or on disk. Sign-out also resets every model that registered with
// SignOut (core/Answers.h). Models decide with an AnswerGate whether an answer still belongs on
// screen, and sheets that write bind a TourScope (core/TourScope.h).
class AppStore : public QObject {
    Q_OBJECT

public:
    explicit AppStore(QObject *parent = nullptr);
    ~AppStore() override;

    // --- Published values -----------------------------------------------------------------
    const std::optional<User> &user() const { return m_user; }
    const QList<Tour> &tours() const { return m_tours; }
    const QList<DaySummary> &days() const { return m_days; }
    bool hideOffDays() const { return m_hideOffDays; }
    bool showOffDays() const { return m_showOffDays; }
    const std::optional<DayDetail> &day() const { return m_day; }
    const std::optional<QString> &selectedTourID() const { return m_selectedTourID; }
    const std::optional<QString> &selectedDate() const { return m_selectedDate; }
    bool loading() const { return m_loading; }
    bool daysLoaded() const { return m_daysLoaded; }
    TourSection section() const { return m_section; }
    const std::optional<AppArea> &appArea() const { return m_appArea; }
    bool showNewTour() const { return m_showNewTour; }
    bool showTourSwitcher() const { return m_showTourSwitcher; }
    const std::optional<TourAccess> &access() const { return m_access; }
    const std::optional<QDateTime> &offlineSince() const { return m_offlineSince; }
    const std::optional<QDateTime> &lastUpdate() const { return m_lastUpdate; }
    const std::optional<QString> &banner() const { return m_banner; }
    // What shows is a kept copy that could not be renewed: a refresh of it was answered with
    // an error or an answer that does not read (out of reach is offlineSince instead). The
    // time the oldest such copy was kept; none once each was read again, the tour changed or
    // the session ended.
    const std::optional<QDateTime> &notCurrentSince() const { return m_notCurrentSince; }
    // A read's failure in the user's words: a read that finds nothing (404) tells what
    // happened to that read, not that the user deleted something.
    static QString readFailureMessage(int status, const QString &message);
    // Why the selected day is not shown: its load failed and no stored copy was at hand.
    // Cleared when the date or tour changes and when a load of the day starts.
    const std::optional<QString> &dayError() const { return m_dayError; }
    // True from construction until the stored session has been read from the keyring.
    bool restoring() const { return m_restoring; }
    // The service is out of reach and the tours' copy on disk could not be read (the tours
    // home says so instead of "No tours yet"). Said with the banner.
    bool toursCopyUnreadable() const { return m_toursCopyUnreadable; }
    // A failure's message, with the reason the copy kept under `cacheKey` is not shown when
    // there is a file that could not be read.
    static QString withUnreadableCopy(const QString &message, const std::optional<QString> &cacheKey);

    void setUser(const std::optional<User> &value);
    void setTours(const QList<Tour> &value);
    void setDays(const QList<DaySummary> &value);
    void setHideOffDays(bool value);
    void setShowOffDays(bool value);
    void setDay(const std::optional<DayDetail> &value);
    void setSelectedTourID(const std::optional<QString> &value);
    void setSelectedDate(const std::optional<QString> &value);
    void setLoading(bool value);
    void setDaysLoaded(bool value);
    void setSection(TourSection value);
    void setAppArea(const std::optional<AppArea> &value);
    void setShowNewTour(bool value);
    void setShowTourSwitcher(bool value);
    void setAccess(const std::optional<TourAccess> &value);
    void setOfflineSince(const std::optional<QDateTime> &value);
    void setLastUpdate(const std::optional<QDateTime> &value);
    void setBanner(const std::optional<QString> &value);
    void setRestoring(bool value);
    void setDayError(const std::optional<QString> &value);
    // How long the stored session waits for the keyring; tests shorten it.
    static void setKeychainTimeoutForTesting(std::chrono::milliseconds value);
    // Decodes ahead the copies on disk that a stored session opens with (the tour list, the
    // last tour's rights and day list, its sheet for today), on the start-up thread while the
    // application object is made. The store takes each one instead of reading its file again,
    // as long as the file is still the one that was decoded. Safe off the main thread, before
    // the store exists, and beside a store that has begun without them (what they would have
    // spared it is then done, and they are not kept).
    static void prepareKeptCopies();
    // Asks the keyring for the stored session's token now, before the store exists: the start
    // (the application object, the window) goes on meanwhile, and the store's own read takes
    // the answer. Call once, before the application object.
    static void readSessionAhead();
    // The keyring account that holds the token of a server: one item per origin, so that a
    // token is only ever read for the server that handed it out, and signing in to one server
    // leaves another's session alone.
    static QString sessionAccount(const QUrl &server);

    // The request client; replaced when a sign-in applies a server address.
    std::shared_ptr<API> api() const { return m_api; }
    // Grows at every sign-out; work started in an earlier session drops its answer.
    quint64 session() const { return m_session; }
    bool refreshTimerActive() const { return m_timer && m_timer->isActive(); }

    // --- Derived values -------------------------------------------------------------------
    std::optional<Tour> selectedTour() const;
    QList<DaySummary> visibleDays() const;
    bool can(const QString &area) const;

    // --- Reading and sending --------------------------------------------------------------
    // GET of one record, decoded off the main thread. With a cache key the raw answer is kept
    // on disk, and when no answer arrives the kept copy is returned instead (offlineSince is
    // then the copy's date). Failures go to the status bar; a 401 signs out. A renewal of what
    // shows (`renew`) joins the same renewal still under way (API::renew).
    template <class T>
    QCoro::Task<std::optional<T>> fetch(QString path, std::optional<QString> cacheKey = std::nullopt, bool renew = false);
    // The same read for a screen that says some of its refusals itself (a 403 shown as the
    // area's locked page): a failure with a status in `handBack` is given back in `refused`
    // and `message` instead of the status bar. While the service is out of reach,
    // `remembered`, when given, may hand over the kept copy as it read it before (with its
    // file's time) instead of the file being decoded again; a copy decoded from the disk says
    // its time in `keptSince`.
    template <class T>
    struct Read {
        std::optional<T> value;
        std::optional<int> refused;
        QString message;
        std::optional<QDateTime> keptSince;
    };
    template <class T>
    using Remembered = std::function<std::optional<std::pair<T, QDateTime>>(const QString &cacheKey)>;
    template <class T>
    QCoro::Task<Read<T>> read(QString path, std::optional<QString> cacheKey, QList<int> handBack = {},
                              Remembered<T> remembered = {}, bool renew = false);
    // The read of an answer kept only while a screen shows it, never on disk (the console's
    // lists, a plan page's settings, a pane's record): when a refresh fails, the answer that
    // came before stays on screen, marked as not current since it came, until the read named
    // `shownKey` is answered again.
    template <class T>
    QCoro::Task<std::optional<T>> fetchShown(QString path, QString shownKey);
    // The copy kept on disk under `cacheKey`, while copies show before the service answers (it
    // is out of reach, or the stored session is still being read): a screen shows it at once
    // instead of waiting for its fetch to end with the same copy. Nothing otherwise, or when
    // there is no copy that decodes.
    template <class T>
    std::optional<T> keptCopy(const QString &cacheKey) const
    {
        if (!keptFirst())
            return std::nullopt;
        auto kept = readCached<T>(cacheKey);
        if (!kept)
            return std::nullopt;
        // The fetch that follows ends with this same copy while the service stays out of
        // reach: it takes it from here instead of decoding the file a second time.
        keepForFetch(Cache::file(cacheKey), std::any(kept->first), kept->second);
        return std::optional<T>(std::move(kept->first));
    }

    // Any request with an optional JSON body; throws the request's error (after signing out
    // on a 401).
    QCoro::Task<QByteArray> send(QString path, QString method, std::optional<QJsonObject> json = std::nullopt,
                                 API::Progress progress = {});
    // The same for editors: nothing on success, else the text for the sheet's error line.
    QCoro::Task<std::optional<QString>> trySend(QString path, QString method,
                                                std::optional<QJsonObject> json = std::nullopt);

    // The outcome of a write whose answer the screen reads (a new record, a link to pass on).
    // A 2xx answer that does not decode still means the service made the change: `unreadable`
    // is then set and `error` says so ("The change was made, but its answer could not be
    // read."). The screen reloads to show the service's truth, never says "Saved", and never
    // invites the user to send again.
    // Written<QByteArray> gives the answer's bytes as they came, for a screen that reads a
    // free-form answer itself. `stale`: the session the write was sent in has ended meanwhile,
    // and the screen applies nothing of it.
    template <class T>
    struct Written {
        std::optional<T> value;       // the decoded answer
        std::optional<QString> error; // the text for the sheet's error line or notice
        bool unreadable = false;      // the write happened; its answer could not be read
        bool stale = false;           // sent in a session that has ended since
        bool succeeded() const { return value.has_value(); }
        bool happened() const { return value.has_value() || unreadable; }
    };
    template <class T>
    QCoro::Task<Written<T>> write(QString path, QString method, std::optional<QJsonObject> json = std::nullopt,
                                  API::Progress progress = {});
    // What is on screen: a read's failure is said over the screen that asked for it, and only
    // there. Said after the user has moved on (a notification's click chose another tour and its
    // day sheet while merch was still showing), it would sit over a screen it is not about.
    struct Shown {
        std::optional<QString> tour;
        TourSection section = TourSection::days;
        std::optional<AppArea> area;
        bool operator==(const Shown &) const = default;
    };
    Shown shown() const { return Shown{m_selectedTourID, m_section, m_appArea}; }
    // The status-bar message of a read asked for on `askedOn`: nothing when that screen has
    // gone; else said, and withdrawn again when the screen goes. fetch() says its
    // failures so; a screen's read of its own says them here too.
    void sayReadFailure(const Shown &askedOn, const QString &message);
    static QString unreadableAnswerMessage();
    // A read whose answer does not decode.
    static QString unreadableReadMessage();
    // Where the service points to another server (a document store, say), the file is
    // fetched from there without the token; the books and money papers are only ever the
    // service's own, and a path to elsewhere is refused.
    enum class Elsewhere { withoutToken, refused };
    // Fetches a document into the downloads folder (downloadToDownloads) and opens it: a
    // document type with its application, anything else in the file manager. Returns the
    // saved file's path, or nothing when it failed (the status bar says why). `progress`
    // hears the bytes received and the whole (-1 when unknown).
    QCoro::Task<std::optional<QString>> downloadAndOpen(QString path, QString name, API::Progress progress = {});
    // Fetches a document into the downloads folder under the first free name made from the
    // cleaned `name` (never replacing a file there), written as it arrives under a temporary
    // name. The status bar says where it went, or why it failed; the path, or nothing.
    // `refusal`, when given, reads the whole file before it takes its name: a reason it gives
    // is said instead and the file goes.
    using Refusal = std::function<std::optional<QString>(const QString &file)>;
    QCoro::Task<std::optional<QString>> downloadToDownloads(QString path, QString name, API::Progress progress = {},
                                                            Elsewhere elsewhere = Elsewhere::withoutToken,
                                                            Refusal refusal = {});
    // Fetches `path` into the file `target`, written as it arrives and put in place only when
    // whole. Nothing when it worked; else why not (said on the status bar too, and a 401 has
    // signed out). A file that arrives after a sign-out is removed again.
    QCoro::Task<std::optional<QString>> download(QString path, QString target, API::Progress progress = {},
                                                 Elsewhere elsewhere = Elsewhere::withoutToken);

    // --- Sign-in and session --------------------------------------------------------------
    QCoro::Task<std::optional<QString>> login(QString email, QString password, QString server);
    QCoro::Task<std::optional<QString>> requestLoginLink(QString email, QString server);
    QCoro::Task<std::optional<QString>> loginWithLink(QString link, QString server);
    void logout();
    // The service no longer takes the session's token (a 401): the session ends as at
    // sign-out, and the sign-in screen says so with the user's e-mail kept. sessionEnding() is
    // said first, while the session's screens still hold what was typed into them.
    void endSession();
    // Whose session a 401 ended last: the sign-in screen fills in the e-mail, and what was
    // typed meanwhile is offered again only to the same user on the same server. Cleared by a
    // sign-out by hand.
    struct EndedSession {
        QString userID;
        QString email;
        QString origin;
    };
    const std::optional<EndedSession> &endedSession() const { return m_endedSession; }
    static QString sessionEndedMessage();

    // --- Tours and days -------------------------------------------------------------------
    QCoro::Task<> loadTours();
    QCoro::Task<> loadDays();
    QCoro::Task<> loadDay();
    QCoro::Task<> refresh(bool quiet);
    void goToToday(const std::optional<Tour> &tour = std::nullopt);

    // --- Web pages and documents ----------------------------------------------------------
    void openWeb(const QString &path);
    void openInBrowser();
    QCoro::Task<> openDaySheet();
    QCoro::Task<std::optional<QString>> quickAdd(QString text);

    // The error sink of reads: a 401 signs out, anything else goes to the status bar.
    void handle(const std::exception &error);
    void handleFailure(int status, const QString &message);
    // The same for a refresh of what is kept under `cacheKey`: said in a read's words, and
    // the copy on screen marked as not current until readRenewed(cacheKey).
    void handleReadFailure(int status, const QString &message, const std::optional<QString> &cacheKey);
    void readRenewed(const QString &cacheKey);

    // The server address a text names, as sign-in applies it; nothing when it is unusable.
    static std::optional<QString> normalisedServer(const QString &text);
    // The refresh interval of a signed-in session.
    static constexpr int refreshIntervalMs = 300 * 1000;

signals:
    void changed(); // any published value was written

    void userChanged();
    void toursChanged();
    void daysChanged();
    void hideOffDaysChanged();
    void showOffDaysChanged();
    void dayChanged();
    void selectedTourIDChanged();
    void selectedDateChanged();
    void loadingChanged();
    void daysLoadedChanged();
    void sectionChanged();
    void appAreaChanged();
    void showNewTourChanged();
    void showTourSwitcherChanged();
    void accessChanged();
    void offlineSinceChanged();
    void lastUpdateChanged();
    void bannerChanged();
    void notCurrentSinceChanged();
    void restoringChanged();
    void dayErrorChanged();
    void sessionEnding();

public:
    // The copy kept on disk under `key` (a cache key) and the time it was kept, decoded off the
    // main thread (or the copy decoded ahead, taken); nothing without one that decodes. A large
    // kept answer must not hold up the interface while the service is out of reach.
    template <class T>
    static QCoro::Task<std::optional<std::pair<T, QDateTime>>> readCachedOffMain(QString key);

private:
    // The outcome of one GET decoded as T, before any state is touched.
    template <class T>
    struct Answer {
        std::optional<T> value;
        QByteArray bytes;
        bool answered = false; // a decoded fresh answer
        int status = 0;        // of a failed request; 0 = no answer
        QString message;       // of any failure
        bool isAPIError = false;
    };

    template <class T>
    QCoro::Task<Answer<T>> get(std::shared_ptr<API> api, QString path, bool renew = false);
    template <class T>
    std::optional<std::pair<T, QDateTime>> readCached(const QString &key) const;
    // The file decoded as T, with its modification time; nothing when it cannot be read or
    // does not decode.
    template <class T>
    static std::optional<std::pair<T, QDateTime>> decodeFile(const QString &path);
    // Decodes the copy of a key ahead, for readCached to take, unless the copies of `round`
    // have been dropped meanwhile.
    template <class T>
    static void keepDecoded(const QString &key, quint64 round);
    // The copy of this file decoded ahead as `type`, taken once, if the file is still the one
    // decoded; its modification time goes to `modified`.
    static std::any takeKeptCopy(const QString &path, const std::type_info &type, QDateTime *modified);
    // Keeps a copy already decoded (by keptCopy) for the fetch of the same file to take, as
    // long as the file stays the one decoded.
    static void keepForFetch(const QString &path, std::any value, const QDateTime &modified);
    static void forgetKeptCopy(const QString &path);
    static void dropKeptCopies();

    bool useServer(const QString &text);
    // Lets the current client's answers end the offline line.
    void hearAnswers();
    QCoro::Task<std::optional<QString>> finishSignIn(QByteArray answer);
    QCoro::Task<> start();
    QCoro::Task<> restoreSession(std::optional<User> user);
    bool openKept(const User &user);
    void closeKept();
    void chooseTour();
    // Copies on disk show before the service answers: while it is out of reach, and while the
    // stored session's token is still being read.
    bool keptFirst() const { return m_offlineSince.has_value() || m_restoring; }
    void applyDays(const DaysResponse &response, const QString &tourID);
    void onSelectedTourChanged(const std::optional<QString> &previous);
    void onSelectedDateChanged(const std::optional<QString> &previous);
    void later(std::function<void()> work);
    bool showCachedDay();
    // The selected tour's rights and day list from their copies on disk; true when the day list
    // was there.
    bool showCachedTour();
    // Withdraws the message of a read whose screen has gone.
    void withdrawReadFailure();
    void announce(void (AppStore::*signal)());
    // Marks the kept copy of a read whose refresh failed as not current.
    void markNotCurrent(const std::optional<QString> &cacheKey);
    // The same for an answer kept only on screen (fetchShown): `answered` says whether the read
    // was answered; the mark carries the time its last answer came.
    void shownRead(const QString &shownKey, bool answered);
    void updateNotCurrent();
    void forgetNotCurrent();
    // Sets the field and announces it, unless it already held the value.
    template <class T>
    void announceChange(T &field, const T &value, void (AppStore::*signal)());

    std::optional<User> m_user;
    QList<Tour> m_tours;
    QList<DaySummary> m_days;
    bool m_hideOffDays = true;
    bool m_showOffDays = false;
    std::optional<DayDetail> m_day;
    QString m_dayFromCache; // the cache key of the day on screen while it came from the disk
    std::optional<QString> m_selectedTourID;
    std::optional<QString> m_selectedDate;
    bool m_loading = false;
    bool m_daysLoaded = false;
    TourSection m_section = TourSection::days;
    std::optional<AppArea> m_appArea;
    bool m_showNewTour = false;
    bool m_showTourSwitcher = false;
    std::optional<TourAccess> m_access;
    std::optional<QDateTime> m_offlineSince;
    std::optional<QDateTime> m_lastUpdate;
    std::optional<QString> m_banner;
    std::optional<Shown> m_bannerShown; // the screen whose read the message is about
    QMap<QString, QDateTime> m_notCurrent; // cache key → when its shown copy was kept
    QMap<QString, QDateTime> m_shownAnswered; // fetchShown's key → when its answer last came
    std::optional<QDateTime> m_notCurrentSince;

    bool m_restoring = false;
    std::optional<QString> m_dayError;
    std::optional<EndedSession> m_endedSession;
    bool m_toursCopyUnreadable = false;

    bool m_pendingDate = false;
    std::shared_ptr<API> m_api;
    QPointer<QTimer> m_timer;
    quint64 m_session = 0;
    // The sessions the open tour's days and the open day were last asked for in.
    quint64 m_daysSession = 0;
    quint64 m_daySession = 0;
};

// --- A request whose store has gone ------------------------------------------------------------
//
// Whoever awaits a request goes on with the store that asked: it reloads through it, reads the
// tour's paths, shows the answer in the store's windows. When the store is gone by the time the
// answer comes (its window closed, or the program ends, with a write still out), that caller must
// not run on. So the request ends there: it suspends for good and is never resumed, and neither
// are the coroutines awaiting it. Their frames are not freed; this happens only as a store goes
// away, and callers need no guard of their own against it.
struct StoreGone {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

// --- Templates -----------------------------------------------------------------------------

template <class T>
QCoro::Task<AppStore::Answer<T>> AppStore::get(std::shared_ptr<API> api, QString path, bool renew)
{
    Answer<T> answer;
    bool failed = false;
    try {
        if (renew)
            answer.bytes = co_await api->renew(path);
        else
            answer.bytes = co_await api->data(path, QStringLiteral("GET"));
    } catch (const APIError &e) {
        failed = true;
        answer.status = e.status();
        answer.message = e.message();
        answer.isAPIError = true;
    } catch (const std::exception &e) {
        failed = true;
        answer.message = describeError(e);
    }
    if (failed)
        co_return answer;

    // Decoding a large answer must not hold up the interface.
    struct Decoded {
        std::optional<T> value;
        QString error;
    };
    const QByteArray bytes = answer.bytes;
    QFuture<Decoded> decoding = QtConcurrent::run([bytes]() -> Decoded {
        try {
            return Decoded{Json::decode<T>(bytes), QString()};
        } catch (const Json::DecodeError &e) {
            return Decoded{std::nullopt, e.message()};
        }
    });
    // Wait for the future, then take its result: awaiting the future's value directly loses
    // the frame's locals with this QCoro and GCC.
    co_await qCoro(decoding).waitForFinished();
    const Decoded decoded = decoding.result();
    if (decoded.value) {
        answer.value = decoded.value;
        answer.answered = true;
    } else {
        // The decoder's own words ("…isn't valid JSON.") say nothing to the user.
        answer.status = -2;
        answer.message = unreadableReadMessage();
    }
    co_return answer;
}

template <class T>
std::optional<std::pair<T, QDateTime>> AppStore::readCached(const QString &key) const
{
    const QString path = Cache::file(key);
    QDateTime modified;
    if (std::any kept = takeKeptCopy(path, typeid(T), &modified); kept.has_value())
        return std::make_pair(std::any_cast<T>(std::move(kept)), modified);
    return decodeFile<T>(path);
}

template <class T>
QCoro::Task<std::optional<std::pair<T, QDateTime>>> AppStore::readCachedOffMain(QString key)
{
    const QString path = Cache::file(key);
    QDateTime modified;
    if (std::any kept = takeKeptCopy(path, typeid(T), &modified); kept.has_value())
        co_return std::make_pair(std::any_cast<T>(std::move(kept)), modified);
    // A large kept answer (the travel bookings, the crew) must not hold up the interface.
    QFuture<std::optional<std::pair<T, QDateTime>>> decoding = QtConcurrent::run([path] { return decodeFile<T>(path); });
    co_await qCoro(decoding).waitForFinished();
    co_return decoding.result();
}

template <class T>
std::optional<std::pair<T, QDateTime>> AppStore::decodeFile(const QString &path)
{
    std::optional<T> value = ::decodeFile<T>(path);
    if (!value)
        return std::nullopt;
    return std::make_pair(std::move(*value), Cache::modificationTime(path));
}

template <class T>
QCoro::Task<AppStore::Written<T>> AppStore::write(QString path, QString method, std::optional<QJsonObject> json,
                                                  API::Progress progress)
{
    QPointer<AppStore> self = this;
    const quint64 session = m_session;
    Written<T> written;
    QByteArray bytes;
    try {
        bytes = co_await send(path, method, json, std::move(progress));
    } catch (const std::exception &e) {
        written.error = describeError(e);
        written.stale = !self || session != m_session;
        co_return written;
    }
    written.stale = !self || session != m_session;
    if constexpr (std::is_same_v<T, QByteArray>) {
        written.value = std::move(bytes);
    } else {
        try {
            written.value = Json::decode<T>(bytes);
        } catch (const Json::DecodeError &) {
            written.unreadable = true;
            written.error = unreadableAnswerMessage();
        }
    }
    co_return written;
}

template <class T>
QCoro::Task<std::optional<T>> AppStore::fetch(QString path, std::optional<QString> cacheKey, bool renew)
{
    Read<T> outcome = co_await read<T>(std::move(path), std::move(cacheKey), QList<int>(), Remembered<T>(), renew);
    co_return std::move(outcome.value);
}

template <class T>
QCoro::Task<std::optional<T>> AppStore::fetchShown(QString path, QString shownKey)
{
    const quint64 session = m_session;
    std::optional<T> value = co_await fetch<T>(std::move(path));
    // A 401 ended the session meanwhile, or another user signed in: nothing of before shows.
    if (session == m_session)
        shownRead(shownKey, value.has_value());
    co_return value;
}

template <class T>
QCoro::Task<AppStore::Read<T>> AppStore::read(QString path, std::optional<QString> cacheKey, QList<int> handBack,
                                              Remembered<T> remembered, bool renew)
{
    QPointer<AppStore> self = this;
    const quint64 session = m_session;
    const Shown askedOn = shown();
    Read<T> outcome;
    Answer<T> answer = co_await get<T>(m_api, path, renew);
    if (!self)
        co_await StoreGone{};
    if (session != m_session)
        co_return outcome;

    if (answer.answered) {
        if (cacheKey) {
            forgetKeptCopy(Cache::path(*cacheKey));
            Cache::keep(*cacheKey, answer.bytes);
            readRenewed(*cacheKey);
        }
        // The service answers again: what shows is no longer only a stored copy.
        if (m_offlineSince)
            setOfflineSince(std::nullopt);
        outcome.value = std::move(answer.value);
        co_return outcome;
    }
    if (answer.isAPIError && answer.status == 0) {
        if (cacheKey) {
            std::optional<std::pair<T, QDateTime>> cached;
            if (remembered)
                cached = remembered(*cacheKey);
            if (!cached) {
                cached = co_await readCachedOffMain<T>(*cacheKey);
                if (!self)
                    co_await StoreGone{};
                if (session != m_session)
                    co_return outcome;
                if (cached)
                    outcome.keptSince = cached->second;
            }
            if (cached) {
                setOfflineSince(cached->second);
                outcome.value = std::move(cached->first);
                co_return outcome;
            }
        }
        sayReadFailure(askedOn, withUnreadableCopy(answer.message, cacheKey));
        co_return outcome;
    }
    if (answer.isAPIError && answer.status == 401) {
        handleFailure(answer.status, answer.message);
    } else if (answer.isAPIError && handBack.contains(answer.status)) {
        outcome.refused = answer.status;
        outcome.message = answer.message;
    } else {
        const int status = answer.isAPIError ? answer.status : -2;
        markNotCurrent(cacheKey);
        sayReadFailure(askedOn, readFailureMessage(status, answer.message));
    }
    co_return outcome;
}
