#include "core/AppStore.h"

#include "core/Answers.h"
#include "core/AppInfo.h"
#include "core/DayFormat.h"
#include "core/Desktop.h"
#include "core/HeapTrim.h"
#include "core/Keychain.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "core/Text.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QScopeGuard>
#include <QtCore/QJsonDocument>


namespace {

// Where the token was kept before each server had an item of its own.
const QString legacySessionAccount = QStringLiteral("session");

std::chrono::milliseconds keychainTimeout = Keychain::readTimeout;

// The store whose session the service is ending right now: its sign-out keeps whose session it
// was, which a sign-out by hand forgets.
const AppStore *endingStore = nullptr;


QUrl serviceAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return AppInfo::isUsableServiceAddress(url) ? url : QUrl();
}

} // namespace

AppStore::AppStore(QObject *parent) : QObject(parent)
{
    m_showOffDays = Settings::value(QStringLiteral("showOffDays"), false).toBool();

    QUrl base;
    if (Settings::contains(QStringLiteral("server")))
        base = serviceAddress(Settings::value(QStringLiteral("server")).toString());
    if (!base.isValid())
        base = QUrl(AppInfo::defaultServer());
    m_api = std::make_shared<API>(base, std::nullopt);
    hearAnswers();
    // What the screens show follows the published values: after each burst of changes the
    // memory freed by the screens and answers they replaced goes back to the system.
    connect(this, &AppStore::changed, new HeapTrim(this), &HeapTrim::changed);

    std::optional<User> user;
    if (const QVariant stored = Settings::value(QStringLiteral("user")); stored.isValid()) {
        try {
            user = User::fromStoredJson(stored.toByteArray());
        } catch (const Json::DecodeError &) {
        }
    }
    // The keyring may take its time (or ask to be unlocked): the window shows meanwhile, and
    // the session is restored once the token is read.
    m_restoring = user.has_value();
    restoreSession(user);
}

void AppStore::hearAnswers()
{
    // Any answer of the service, to any request of any screen, ends the offline line: what
    // is shown is no longer only what was kept on disk.
    m_api->setAnswerHandler([self = QPointer<AppStore>(this), api = std::weak_ptr<API>(m_api)] {
        if (self && self->m_api == api.lock() && self->m_offlineSince)
            self->setOfflineSince(std::nullopt);
    });
}

void AppStore::setKeychainTimeoutForTesting(std::chrono::milliseconds value)
{
    keychainTimeout = value;
}

namespace {

using Cache::FileStamp;
using Cache::stampOf;

struct KeptCopy {
    std::any value;
    QDateTime modified;
    FileStamp stamp;
};

struct KeptCopies {
    QMutex mutex;
    QHash<QString, KeptCopy> byPath;
    // Grows whenever the copies are dropped: a copy decoded for an earlier round (a start that
    // went on without waiting for it) is not kept.
    quint64 round = 0;

    static KeptCopies &instance()
    {
        static KeptCopies copies;
        return copies;
    }
};

} // namespace

template <class T>
void AppStore::keepDecoded(const QString &key, quint64 round)
{
    const QString path = Cache::file(key);
    const std::optional<FileStamp> before = stampOf(path);
    if (!before)
        return;
    auto decoded = decodeFile<T>(path);
    if (!decoded || stampOf(path) != before) // written anew meanwhile: the store reads it itself
        return;
    KeptCopies &copies = KeptCopies::instance();
    QMutexLocker lock(&copies.mutex);
    if (copies.round == round)
        copies.byPath.insert(path, KeptCopy{std::move(decoded->first), decoded->second, *before});
}

void AppStore::prepareKeptCopies()
{
    // Only a stored session opens with its copies, and it opens the tour it had open last, on
    // today's date when the tour runs today (else the store reads what it needs itself).
    const quint64 round = [] {
        KeptCopies &copies = KeptCopies::instance();
        QMutexLocker lock(&copies.mutex);
        return copies.round;
    }();
    if (!Settings::contains(QStringLiteral("user")))
        return;
    keepDecoded<ToursResponse>(QStringLiteral("tours"), round);
    const QString tour = Settings::value(QStringLiteral("lastTour")).toString();
    if (tour.isEmpty())
        return;
    keepDecoded<TourAccess>(QStringLiteral("access-") + tour, round);
    keepDecoded<DaysResponse>(QStringLiteral("days-") + tour, round);
    keepDecoded<DayDetail>(QStringLiteral("day-") + tour + QLatin1Char('-') + DayFormat::todayISO(), round);
}

std::any AppStore::takeKeptCopy(const QString &path, const std::type_info &type, QDateTime *modified)
{
    KeptCopies &copies = KeptCopies::instance();
    QMutexLocker lock(&copies.mutex);
    const auto found = copies.byPath.find(path);
    if (found == copies.byPath.end())
        return {};
    KeptCopy kept = std::move(*found);
    copies.byPath.erase(found);
    if (kept.value.type() != type || stampOf(path) != kept.stamp)
        return {};
    *modified = kept.modified;
    return std::move(kept.value);
}

void AppStore::keepForFetch(const QString &path, std::any value, const QDateTime &modified)
{
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp)
        return;
    KeptCopies &copies = KeptCopies::instance();
    QMutexLocker lock(&copies.mutex);
    copies.byPath.insert(path, KeptCopy{std::move(value), modified, *stamp});
}

void AppStore::forgetKeptCopy(const QString &path)
{
    KeptCopies &copies = KeptCopies::instance();
    QMutexLocker lock(&copies.mutex);
    copies.byPath.remove(path);
}

void AppStore::dropKeptCopies()
{
    KeptCopies &copies = KeptCopies::instance();
    QMutexLocker lock(&copies.mutex);
    copies.byPath.clear();
    ++copies.round;
}

QString AppStore::sessionAccount(const QUrl &server)
{
    return legacySessionAccount + QLatin1Char(' ') + API::origin(server);
}

QCoro::Task<> AppStore::restoreSession(std::optional<User> user)
{
    QPointer<AppStore> self = this;
    // The last state kept on disk shows at once, while the keyring is asked for the token.
    const bool kept = user && openKept(*user);
    const quint64 session = m_session;
    const std::shared_ptr<API> api = m_api;
    const QString account = sessionAccount(api->base());
    Keychain::Read read = co_await Keychain::load(account, keychainTimeout);
    if (self && !read.value && !read.timedOut) {
        // A token kept before each server had an item of its own belongs to the server the
        // settings name: it moves to that server's item, once.
        read = co_await Keychain::load(legacySessionAccount, keychainTimeout);
        if (read.value) {
            Keychain::save(*read.value, account);
            Keychain::remove(legacySessionAccount);
        }
    }
    if (!self)
        co_return;
    // Signed in or out by hand meanwhile, or another server applied: a token read for one
    // server never goes to another.
    if (session != m_session || api != m_api || (m_user && !kept)) {
        if (m_restoring)
            setRestoring(false);
        co_return;
    }
    if (read.timedOut && user)
        setBanner(L10n::t("The keyring did not answer. Please sign in again."));
    if (read.value)
        m_api->setToken(read.value);
    if (!read.value || !user) {
        if (kept)
            closeKept();
        if (m_restoring)
            setRestoring(false);
        co_return;
    }
    if (!kept)
        setUser(user);
    setRestoring(false);
    m_api->release(); // what the kept screens asked for goes out now, with the token
    co_await start();
}

void AppStore::readSessionAhead()
{
    QUrl server = serviceAddress(Settings::value(QStringLiteral("server")).toString());
    if (!server.isValid())
        server = QUrl(AppInfo::defaultServer());
    Keychain::readAhead(sessionAccount(server));
}

bool AppStore::openKept(const User &user)
{
    // Copies decoded ahead that the start did not ask for are not kept around.
    const auto drop = qScopeGuard([] { dropKeptCopies(); });
    auto tours = readCached<ToursResponse>(QStringLiteral("tours"));
    if (!tours)
        return false;
    m_api->hold();
    setUser(user);
    setTours(tours->first.tours);
    chooseTour();
    // The chosen tour and day from their copies, before the window is first drawn; the loads
    // queued by the choice only confirm them once the token is there.
    if (m_selectedTourID && !m_daysLoaded) {
        showCachedTour();
        if (!m_day)
            showCachedDay();
    }
    return true;
}

bool AppStore::showCachedTour()
{
    const QString tour = *m_selectedTourID;
    if (auto access = readCached<TourAccess>(QStringLiteral("access-") + tour))
        setAccess(access->first);
    auto days = readCached<DaysResponse>(QStringLiteral("days-") + tour);
    if (!days)
        return false;
    applyDays(days->first, tour);
    setDaysLoaded(true);
    return true;
}

void AppStore::closeKept()
{
    // No token after all: back to the sign-in screen. The copies stay on disk for the next
    // sign-in, and so does the tour to open then.
    const QVariant lastTour = Settings::value(QStringLiteral("lastTour"));
    ++m_session;
    m_api->release(true);
    forgetNotCurrent();
    setUser(std::nullopt);
    setTours({});
    setSelectedTourID(std::nullopt);
    setDays({});
    setDay(std::nullopt);
    setDayError(std::nullopt);
    if (lastTour.isValid())
        Settings::setValue(QStringLiteral("lastTour"), lastTour);
    // The models showed the kept copies meanwhile.
    SignOut::happened();
}

AppStore::~AppStore() = default;

void AppStore::later(std::function<void()> work)
{
    QTimer::singleShot(0, this, std::move(work));
}

void AppStore::announce(void (AppStore::*signal)())
{
    (this->*signal)();
    emit changed();
}

// A value set again unchanged (a refresh that brought nothing new, the copy on disk again while
// offline) says nothing: the screens would only build and paint the same again.
template <class T>
void AppStore::announceChange(T &field, const T &value, void (AppStore::*signal)())
{
    if (field == value)
        return;
    field = value;
    announce(signal);
}

// --- Published values ---------------------------------------------------------------------


void AppStore::setUser(const std::optional<User> &value) { m_user = value; announce(&AppStore::userChanged); }
void AppStore::setTours(const QList<Tour> &value) { announceChange(m_tours, value, &AppStore::toursChanged); }
void AppStore::setDays(const QList<DaySummary> &value) { announceChange(m_days, value, &AppStore::daysChanged); }
void AppStore::setHideOffDays(bool value) { m_hideOffDays = value; announce(&AppStore::hideOffDaysChanged); }
void AppStore::setDay(const std::optional<DayDetail> &value)
{
    m_day = value;
    m_dayFromCache.clear();
    announce(&AppStore::dayChanged);
}
void AppStore::setLoading(bool value) { announceChange(m_loading, value, &AppStore::loadingChanged); }
void AppStore::setDaysLoaded(bool value) { m_daysLoaded = value; announce(&AppStore::daysLoadedChanged); }
void AppStore::setSection(TourSection value)
{
    m_section = value;
    withdrawReadFailure();
    announce(&AppStore::sectionChanged);
}
void AppStore::setAppArea(const std::optional<AppArea> &value)
{
    m_appArea = value;
    withdrawReadFailure();
    announce(&AppStore::appAreaChanged);
}
void AppStore::setShowNewTour(bool value) { m_showNewTour = value; announce(&AppStore::showNewTourChanged); }
void AppStore::setShowTourSwitcher(bool value) { m_showTourSwitcher = value; announce(&AppStore::showTourSwitcherChanged); }
void AppStore::setAccess(const std::optional<TourAccess> &value) { announceChange(m_access, value, &AppStore::accessChanged); }
// Said again at every request while out of reach: the same date again redraws nothing.
void AppStore::setOfflineSince(const std::optional<QDateTime> &value)
{
    announceChange(m_offlineSince, value, &AppStore::offlineSinceChanged);
}
void AppStore::setLastUpdate(const std::optional<QDateTime> &value) { m_lastUpdate = value; announce(&AppStore::lastUpdateChanged); }
void AppStore::setBanner(const std::optional<QString> &value)
{
    m_bannerShown.reset();
    announceChange(m_banner, value, &AppStore::bannerChanged);
}

void AppStore::sayReadFailure(const Shown &askedOn, const QString &message)
{
    if (askedOn != shown())
        return;
    setBanner(message);
    m_bannerShown = askedOn;
}

void AppStore::withdrawReadFailure()
{
    if (m_bannerShown && *m_bannerShown != shown())
        setBanner(std::nullopt);
}
void AppStore::setDayError(const std::optional<QString> &value) { announceChange(m_dayError, value, &AppStore::dayErrorChanged); }
void AppStore::setRestoring(bool value) { m_restoring = value; announce(&AppStore::restoringChanged); }

void AppStore::setShowOffDays(bool value)
{
    m_showOffDays = value;
    announce(&AppStore::showOffDaysChanged);
    Settings::setValue(QStringLiteral("showOffDays"), value);
}

void AppStore::setSelectedTourID(const std::optional<QString> &value)
{
    const std::optional<QString> previous = m_selectedTourID;
    m_selectedTourID = value;
    withdrawReadFailure();
    announce(&AppStore::selectedTourIDChanged);
    onSelectedTourChanged(previous);
}

void AppStore::setSelectedDate(const std::optional<QString> &value)
{
    const std::optional<QString> previous = m_selectedDate;
    m_selectedDate = value;
    announce(&AppStore::selectedDateChanged);
    onSelectedDateChanged(previous);
}

void AppStore::onSelectedTourChanged(const std::optional<QString> &previous)
{
    if (previous == m_selectedTourID)
        return;
    // Written only when it changes: opening the kept tour at start would otherwise write the
    // settings file again with what it already says.
    const QString lastTour = QStringLiteral("lastTour");
    if (m_selectedTourID) {
        if (Settings::value(lastTour).toString() != *m_selectedTourID)
            Settings::setValue(lastTour, *m_selectedTourID);
    } else if (Settings::contains(lastTour)) {
        Settings::remove(lastTour);
    }
    // The marks were for the copies of the tour before.
    forgetNotCurrent();
    setDays({});
    setDaysLoaded(false);
    setAccess(std::nullopt);
    setDay(std::nullopt);
    setDayError(std::nullopt);
    if (m_pendingDate)
        m_pendingDate = false;
    else
        setSelectedDate(std::nullopt);
    later([this] { loadDays(); });
}

void AppStore::onSelectedDateChanged(const std::optional<QString> &previous)
{
    if (previous == m_selectedDate)
        return;
    setDayError(std::nullopt);
    // Out of reach of the service, a day kept on disk shows at once, in the same turn as the
    // new date: no loading state, and the request that follows only confirms it.
    if (!showCachedDay())
        setDay(std::nullopt);
    later([this] { loadDay(); });
}

bool AppStore::showCachedDay()
{
    // The tour's day list comes first, so the sheet is not laid out again when it arrives.
    if (!keptFirst() || !m_daysLoaded || !m_selectedTourID || !m_selectedDate || !m_user)
        return false;
    const QString key = QStringLiteral("day-") + *m_selectedTourID + QLatin1Char('-') + *m_selectedDate;
    auto cached = readCached<DayDetail>(key);
    if (!cached)
        return false;
    setDay(std::move(cached->first));
    m_dayFromCache = key;
    return true;
}

// --- Derived values -----------------------------------------------------------------------

std::optional<Tour> AppStore::selectedTour() const
{
    if (!m_selectedTourID)
        return std::nullopt;
    for (const Tour &tour : m_tours) {
        if (tour.id == *m_selectedTourID)
            return tour;
    }
    return std::nullopt;
}

QList<DaySummary> AppStore::visibleDays() const
{
    if (!m_hideOffDays || m_showOffDays)
        return m_days;
    QList<DaySummary> out;
    for (const DaySummary &day : m_days) {
        if (!isTrue(day.hidden))
            out.append(day);
    }
    return out;
}

bool AppStore::can(const QString &area) const
{
    if (!m_access)
        return false;
    if (m_access->edit)
        return true;
    return m_access->areas.value(area, false);
}

// --- Reading and sending ------------------------------------------------------------------

void AppStore::handleFailure(int status, const QString &message)
{
    if (status == 401) {
        endSession();
        return;
    }
    setBanner(message);
}

QString AppStore::readFailureMessage(int status, const QString &message)
{
    // Only the generic words of a 404 are replaced; the service's own sentence says more.
    if (status == 404 && (message.isEmpty() || message == L10n::t("This no longer exists. It may have been deleted.")
                          || message == L10n::t("Not Found")))
        return L10n::t("This isn't available from the server right now.");
    // A server's trouble named only by its status line is no sentence for the user.
    if (status >= 500 && message == L10n::t(API::reasonPhrase(status)))
        return L10n::t("Roadbrindle could not do this. Please try again later.");
    return message;
}

void AppStore::handleReadFailure(int status, const QString &message, const std::optional<QString> &cacheKey)
{
    if (status == 401) {
        handleFailure(status, message);
        return;
    }
    markNotCurrent(cacheKey);
    handleFailure(status, readFailureMessage(status, message));
}

void AppStore::markNotCurrent(const std::optional<QString> &cacheKey)
{
    if (!cacheKey)
        return;
    const QString file = Cache::file(*cacheKey);
    if (QFileInfo::exists(file)) {
        m_notCurrent.insert(*cacheKey, Cache::modificationTime(file));
        updateNotCurrent();
    }
}

void AppStore::shownRead(const QString &shownKey, bool answered)
{
    // Kept apart from the cache keys, which may be spelt alike.
    const QString key = QStringLiteral("shown ") + shownKey;
    if (answered) {
        m_shownAnswered.insert(shownKey, QDateTime::currentDateTime());
        readRenewed(key);
        return;
    }
    const auto came = m_shownAnswered.constFind(shownKey);
    if (came == m_shownAnswered.cend())
        return; // nothing answered before: no answer of old on screen
    m_notCurrent.insert(key, *came);
    updateNotCurrent();
}

void AppStore::readRenewed(const QString &cacheKey)
{
    if (m_notCurrent.remove(cacheKey))
        updateNotCurrent();
}

void AppStore::updateNotCurrent()
{
    std::optional<QDateTime> oldest;
    for (const QDateTime &kept : std::as_const(m_notCurrent)) {
        if (!oldest || kept < *oldest)
            oldest = kept;
    }
    announceChange(m_notCurrentSince, oldest, &AppStore::notCurrentSinceChanged);
}

void AppStore::forgetNotCurrent()
{
    m_notCurrent.clear();
    m_shownAnswered.clear();
    updateNotCurrent();
}

void AppStore::handle(const std::exception &error)
{
    if (const auto *api = dynamic_cast<const APIError *>(&error))
        handleFailure(api->status(), api->message());
    else
        handleFailure(-2, describeError(error));
}

QCoro::Task<QByteArray> AppStore::send(QString path, QString method, std::optional<QJsonObject> json, API::Progress progress)
{
    QPointer<AppStore> self = this;
    std::shared_ptr<API> api = m_api;
    const quint64 session = m_session;
    std::optional<APIError> failure;
    QByteArray bytes;
    try {
        bytes = co_await api->data(path, method, json, progress);
    } catch (const APIError &e) {
        failure = e;
    }
    if (!self) {
        // The network layer goes with its store, once the reply that brought us here is done.
        QTimer::singleShot(0, [api = std::move(api)] {});
        co_await StoreGone{};
    }
    if (failure) {
        if (failure->status() == 401 && session == m_session)
            endSession();
        throw *failure;
    }
    // Any answer shows the service is reachable again.
    if (session == m_session && m_offlineSince)
        setOfflineSince(std::nullopt);
    co_return bytes;
}

QCoro::Task<std::optional<QString>> AppStore::trySend(QString path, QString method, std::optional<QJsonObject> json)
{
    std::optional<QString> error;
    try {
        co_await send(path, method, json);
    } catch (const std::exception &e) {
        error = describeError(e);
    }
    co_return error;
}

QString AppStore::withUnreadableCopy(const QString &message, const std::optional<QString> &cacheKey)
{
    if (!cacheKey || !QFileInfo::exists(Cache::file(*cacheKey)))
        return message;
    return message + QLatin1Char('\n') + L10n::t("The copy kept on this computer can't be read.");
}

QString AppStore::unreadableReadMessage()
{
    return L10n::t("Could not read the answer from the server.");
}

QString AppStore::unreadableAnswerMessage()
{
    return L10n::t("The change was made, but its answer could not be read.");
}

QCoro::Task<std::optional<QString>> AppStore::downloadAndOpen(QString path, QString name, API::Progress progress)
{
    QPointer<AppStore> self = this;
    const std::optional<QString> file = co_await downloadToDownloads(path, name, std::move(progress));
    if (!self || !file)
        co_return std::nullopt;
    if (!Desktop::openDocument(*file))
        setBanner(L10n::t("Could not open the file.") + QLatin1Char(' ') + Cache::savedMessage(*file));
    co_return file;
}

QCoro::Task<std::optional<QString>> AppStore::downloadToDownloads(QString path, QString name, API::Progress progress,
                                                                  Elsewhere elsewhere, Refusal refusal)
{
    QPointer<AppStore> self = this;
    // Written under a hidden name of its own and given its name only when whole, so a
    // half-written file never carries it and a file of the user's is never replaced.
    const QString folder = Cache::downloads();
    const QString part = Cache::partFile(folder);
    if (part.isEmpty()) {
        setBanner(L10n::t("Could not save the file."));
        co_return std::nullopt;
    }
    const std::optional<QString> failure = co_await download(path, part, std::move(progress), elsewhere);
    if (!self || failure) {
        QFile::remove(part);
        co_return std::nullopt;
    }
    if (const std::optional<QString> refused = refusal ? refusal(part) : std::nullopt) {
        QFile::remove(part);
        setBanner(*refused);
        co_return std::nullopt;
    }
    const std::optional<QString> file = Cache::placeFreely(part, folder, name);
    setBanner(file ? Cache::savedMessage(*file) : L10n::t("Could not save the file."));
    co_return file;
}

QCoro::Task<std::optional<QString>> AppStore::download(QString path, QString target, API::Progress progress,
                                                       Elsewhere elsewhere)
{
    QPointer<AppStore> self = this;
    std::shared_ptr<API> api = m_api;
    // A document's address may come from the service. The token only ever goes to the
    // configured server (the network layer's rule); where the caller takes only the service's
    // own files, another server is not asked at all.
    if (const QUrl url = api->resolve(path);
        !url.isValid() || (elsewhere == Elsewhere::refused && !api->isSameOrigin(url))) {
        const QString message = L10n::t("This file is not on the Roadbrindle server, so it was not opened.");
        setBanner(message);
        co_return message;
    }
    const quint64 session = m_session;
    std::optional<APIError> failure;
    std::optional<QString> otherFailure;
    try {
        co_await api->download(path, target, std::move(progress));
    } catch (const APIError &e) {
        failure = e;
    } catch (const std::exception &e) {
        otherFailure = describeError(e);
    }
    if (!self || session != m_session) {
        // Signed out meanwhile: the old session's file does not stay on the disk.
        if (!failure && !otherFailure)
            QFile::remove(target);
        if (!self) {
            // The network layer goes with its store, once the reply that brought us here is done.
            QTimer::singleShot(0, [api = std::move(api)] {});
            co_await StoreGone{};
        }
        co_return L10n::t("Please sign in again.");
    }
    if (failure) {
        handle(*failure);
        co_return failure->message();
    }
    if (otherFailure) {
        handleFailure(-2, *otherFailure);
        co_return otherFailure;
    }
    co_return std::nullopt;
}

// --- Sign-in and session ------------------------------------------------------------------

std::optional<QString> AppStore::normalisedServer(const QString &text)
{
    QString server = Text::trimBlanksAndBreaks(text);
    if (server.isEmpty())
        server = AppInfo::defaultServer();
    // An address of another kind ("ftp://…") is not the service's: refused, not read as a host
    // named "ftp".
    static const QRegularExpression otherScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (otherScheme.match(server).hasMatch() && !server.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !server.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return std::nullopt;
    // The scheme test ignores case, so "HTTPS://host" keeps its own scheme.
    if (!server.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !server.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        server.prepend(QStringLiteral("https://"));
    if (!serviceAddress(server).isValid())
        return std::nullopt;
    return server;
}

bool AppStore::useServer(const QString &text)
{
    const std::optional<QString> server = normalisedServer(text);
    if (!server)
        return false;
    Settings::setValue(QStringLiteral("server"), *server);
    m_api->release(true); // requests held for a stored session go nowhere now
    m_api = std::make_shared<API>(QUrl(*server, QUrl::StrictMode), std::nullopt);
    hearAnswers();
    return true;
}

QCoro::Task<std::optional<QString>> AppStore::finishSignIn(QByteArray answer)
{
    SessionResponse response;
    try {
        response = Json::decode<SessionResponse>(answer);
    } catch (const Json::DecodeError &) {
        co_return unreadableReadMessage();
    }
    m_api->setToken(response.token);
    QPointer<AppStore> self = this;
    // A new session: whatever the one before it still awaits (a stored session being
    // restored, its loads) is dropped.
    const quint64 session = ++m_session;
    // The stored session's token may still be on its way from a slow keyring: this session
    // takes its place now, so the kept copies no longer show first for it.
    if (m_restoring)
        setRestoring(false);
    co_await Keychain::save(response.token, sessionAccount(m_api->base()));
    if (!self || session != m_session)
        co_return std::nullopt;
    Settings::setValue(QStringLiteral("user"), response.user.toStoredJson());
    setUser(response.user);
    co_await start();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> AppStore::login(QString email, QString password, QString server)
{
    if (!useServer(server))
        co_return QStringLiteral("Bad server address");
    QPointer<AppStore> self = this;
    const std::shared_ptr<API> api = m_api;
    QJsonObject body;
    body.insert(QStringLiteral("email"), Text::trimBlanks(email));
    body.insert(QStringLiteral("password"), password);
    QByteArray answer;
    std::optional<QString> error;
    try {
        answer = co_await api->data(QStringLiteral("/api/v1/session"), QStringLiteral("POST"), body);
    } catch (const std::exception &e) {
        error = describeError(e);
    }
    if (error)
        co_return error;
    if (!self || api != m_api) // another sign-in or server took over meanwhile
        co_return std::nullopt;
    co_return co_await finishSignIn(answer);
}

QCoro::Task<std::optional<QString>> AppStore::requestLoginLink(QString email, QString server)
{
    if (!useServer(server))
        co_return QStringLiteral("Bad server address");
    const std::shared_ptr<API> api = m_api;
    QJsonObject body;
    body.insert(QStringLiteral("email"), Text::trimBlanks(email));
    std::optional<QString> error;
    try {
        co_await api->data(QStringLiteral("/api/v1/session/link"), QStringLiteral("POST"), body);
    } catch (const std::exception &e) {
        error = describeError(e);
    }
    co_return error;
}

QCoro::Task<std::optional<QString>> AppStore::loginWithLink(QString link, QString server)
{
    if (!useServer(server))
        co_return QStringLiteral("Bad server address");
    QPointer<AppStore> self = this;
    const std::shared_ptr<API> api = m_api;
    QJsonObject body;
    body.insert(QStringLiteral("link"), Text::trimBlanksAndBreaks(link));
    QByteArray answer;
    std::optional<QString> error;
    try {
        answer = co_await api->data(QStringLiteral("/api/v1/session/token"), QStringLiteral("POST"), body);
    } catch (const APIError &e) {
        error = e.status() == 401 ? L10n::t("This link has expired or was already used.") : e.message();
    } catch (const std::exception &e) {
        error = describeError(e);
    }
    if (error)
        co_return error;
    if (!self || api != m_api)
        co_return std::nullopt;
    co_return co_await finishSignIn(answer);
}

QCoro::Task<> AppStore::start()
{
    QPointer<AppStore> self = this;
    const quint64 session = m_session;
    co_await loadTours();
    if (!self || session != m_session)
        co_return;

    if (!m_selectedTourID) {
        chooseTour();
    } else {
        // A tour that stayed open across a new sign-in: what it had asked for went with the
        // session before, unanswered.
        if (m_daysSession != session)
            later([this] { loadDays(); });
        if (m_selectedDate && m_daySession != session)
            later([this] { loadDay(); });
    }

    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
    m_timer = new QTimer(this);
    m_timer->setInterval(refreshIntervalMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (!m_user)
            return;
        [](AppStore *store) -> QCoro::Task<> {
            QPointer<AppStore> guard = store;
            co_await store->loadTours();
            if (!guard)
                co_return;
            co_await store->loadDays();
            if (!guard)
                co_return;
            co_await store->loadDay();
        }(this);
    });
    m_timer->start();
}

void AppStore::chooseTour()
{
    const QString today = DayFormat::todayISO();
    std::optional<Tour> running;
    for (const Tour &tour : m_tours) {
        if (tour.startDate <= today && tour.endDate >= today) {
            running = tour;
            break;
        }
    }
    QList<Tour> unfinished;
    for (const Tour &tour : m_tours) {
        if (tour.endDate >= today)
            unfinished.append(tour);
    }
    const QString lastTour = Settings::value(QStringLiteral("lastTour")).toString();
    if (running) {
        goToToday(running);
    } else if (unfinished.size() == 1) {
        setSection(TourSection::days);
        setSelectedTourID(unfinished.first().id);
    } else if (!lastTour.isEmpty()
               && std::any_of(m_tours.begin(), m_tours.end(), [&](const Tour &t) { return t.id == lastTour; })) {
        setSelectedTourID(lastTour);
    }
}

QString AppStore::sessionEndedMessage()
{
    return L10n::t("Your session has ended. Please sign in again.");
}

void AppStore::endSession()
{
    if (!m_user) {
        logout();
        return;
    }
    m_endedSession = EndedSession{m_user->id, m_user->email, API::origin(m_api->base())};
    emit sessionEnding();
    // The sign-in screen reads the message and the e-mail as it comes up.
    setBanner(sessionEndedMessage());
    endingStore = this;
    const auto ended = qScopeGuard([] { endingStore = nullptr; });
    logout();
}

void AppStore::logout()
{
    if (endingStore != this)
        m_endedSession.reset();
    m_toursCopyUnreadable = false;
    ++m_session;
    m_api->release(true);
    forgetNotCurrent();
    Keychain::remove(sessionAccount(m_api->base()));
    setRestoring(false);
    Settings::remove(QStringLiteral("user"));
    Cache::clear();
    m_api->setToken(std::nullopt);
    setUser(std::nullopt);
    setTours({});
    setDays({});
    setDay(std::nullopt);
    setDayError(std::nullopt);
    setSelectedTourID(std::nullopt);
    if (m_timer)
        m_timer->stop();
    // Every model forgets the old session's records, whatever screen showed them.
    SignOut::happened();
}

// --- Tours and days -----------------------------------------------------------------------

QCoro::Task<> AppStore::loadTours()
{
    QPointer<AppStore> self = this;
    const quint64 session = m_session;
    setLoading(true);
    Answer<ToursResponse> answer = co_await get<ToursResponse>(m_api, QStringLiteral("/api/v1/tours"), true);
    if (!self)
        co_return;
    if (session == m_session) {
        if (answer.answered) {
            m_toursCopyUnreadable = false;
            Cache::keep(QStringLiteral("tours"), answer.bytes);
            readRenewed(QStringLiteral("tours"));
            setTours(answer.value->tours);
            setOfflineSince(std::nullopt);
            setLastUpdate(QDateTime::currentDateTime());
        } else if (answer.isAPIError && answer.status == 0) {
            auto cached = readCached<ToursResponse>(QStringLiteral("tours"));
            if (cached) {
                setTours(cached->first.tours);
                setOfflineSince(cached->second);
            }
            m_toursCopyUnreadable = !cached && m_tours.isEmpty() && QFileInfo::exists(Cache::file(QStringLiteral("tours")));
            setBanner(m_toursCopyUnreadable ? withUnreadableCopy(answer.message, QStringLiteral("tours")) : answer.message);
        } else {
            // A service that answers with an error or garbage must not hide the tours kept on
            // disk behind "No tours yet"; the status bar shows the error beside them.
            if (m_tours.isEmpty() && answer.status != 401) {
                if (auto cached = readCached<ToursResponse>(QStringLiteral("tours")))
                    setTours(cached->first.tours);
            }
            handleReadFailure(answer.isAPIError ? answer.status : -2, answer.message,
                              m_tours.isEmpty() ? std::nullopt : std::optional<QString>(QStringLiteral("tours")));
        }
    }
    setLoading(false);
}

void AppStore::applyDays(const DaysResponse &response, const QString &tourID)
{
    if (m_selectedTourID != tourID)
        return;
    setDays(response.days);
    setHideOffDays(response.hideOffDays ? response.hideOffDays->isTrue() : true);
}

QCoro::Task<> AppStore::loadDays()
{
    if (!m_selectedTourID)
        co_return;
    QPointer<AppStore> self = this;
    const quint64 session = m_session;
    m_daysSession = session;
    const QString tour = *m_selectedTourID;
    const QString base = QStringLiteral("/api/v1/tours/") + API::segment(tour);
    const QString key = QStringLiteral("days-") + tour;

    // Out of reach of the service, the tour opens from its copies on disk at once; the
    // requests below only confirm (or renew) them.
    bool shownFromCache = m_daysLoaded && keptFirst();
    if (keptFirst() && !m_daysLoaded && showCachedTour())
        shownFromCache = true;

    std::optional<TourAccess> access =
        co_await fetch<TourAccess>(base + QStringLiteral("/access"), QStringLiteral("access-") + tour, true);
    if (!self || session != m_session)
        co_return;
    // The same rights again (the copy on disk shown above, or a refresh) rebuild nothing.
    if (access && m_selectedTourID == tour && access != m_access)
        setAccess(access);

    Answer<DaysResponse> answer = co_await get<DaysResponse>(m_api, base + QStringLiteral("/days"), true);
    if (!self || session != m_session)
        co_return;
    if (answer.answered) {
        // An answer for a tour that is no longer open is kept on disk under its own key but
        // not shown; it still proves that the service answers.
        Cache::keep(key, answer.bytes);
        readRenewed(key);
        applyDays(*answer.value, tour);
        setOfflineSince(std::nullopt);
    } else if (answer.isAPIError && answer.status == 0) {
        if (shownFromCache && m_selectedTourID == tour) {
            // The copy is on screen already: only its date is new (a 365-day list takes a
            // while to read again).
            const QString file = Cache::file(key);
            if (QFileInfo::exists(file))
                setOfflineSince(Cache::modificationTime(file));
        } else if (auto cached = readCached<DaysResponse>(key); cached && m_selectedTourID == tour) {
            applyDays(cached->first, tour);
            setOfflineSince(cached->second);
        }
    } else {
        handleReadFailure(answer.isAPIError ? answer.status : -2, answer.message,
                          m_selectedTourID == tour && !m_days.isEmpty() ? std::optional<QString>(key) : std::nullopt);
    }
    // Said once per tour: the day list redraws all its rows at every word of it.
    if (m_selectedTourID == tour && !m_daysLoaded)
        setDaysLoaded(true);
}

QCoro::Task<> AppStore::loadDay()
{
    if (!m_selectedTourID || !m_selectedDate)
        co_return;
    QPointer<AppStore> self = this;
    const quint64 session = m_session;
    m_daySession = session;
    const QString tour = *m_selectedTourID;
    const QString date = *m_selectedDate;
    const QString path = QStringLiteral("/api/v1/tours/") + API::segment(tour) + QStringLiteral("/days/") + API::segment(date);
    const QString key = QStringLiteral("day-") + tour + QLatin1Char('-') + date;
    setDayError(std::nullopt);
    if (!m_day)
        showCachedDay();
    Answer<DayDetail> answer = co_await get<DayDetail>(m_api, path, true);
    if (!self || session != m_session)
        co_return;
    const bool current = m_selectedTourID == tour && m_selectedDate == date;
    if (answer.answered) {
        Cache::keep(key, answer.bytes);
        readRenewed(key);
        if (current)
            setDay(answer.value);
        setOfflineSince(std::nullopt);
        setLastUpdate(QDateTime::currentDateTime());
        co_return;
    }
    if (answer.isAPIError && answer.status == 0) {
        if (current && m_day && m_dayFromCache == key) { // already on screen from the disk
            setOfflineSince(Cache::modificationTime(Cache::file(key)));
            co_return;
        }
        if (auto cached = readCached<DayDetail>(key); cached && current) {
            setDay(std::move(cached->first));
            m_dayFromCache = key;
            setOfflineSince(cached->second);
            co_return;
        }
    } else {
        handleReadFailure(answer.isAPIError ? answer.status : -2, answer.message,
                          current && m_day ? std::optional<QString>(key) : std::nullopt);
    }
    // Nothing to show for the day: say so where the day would be, with a way to try again.
    if (current && !m_day && m_user)
        setDayError(answer.message.isEmpty() ? L10n::t("This could not be loaded.")
                    : answer.status == 0         ? withUnreadableCopy(answer.message, key)
                                                 : readFailureMessage(answer.status, answer.message));
}

QCoro::Task<> AppStore::refresh(bool quiet)
{
    if (!m_user)
        co_return;
    if (!quiet)
        setBanner(std::nullopt);
    QPointer<AppStore> self = this;
    co_await loadTours();
    if (!self)
        co_return;
    co_await loadDays();
    if (!self)
        co_return;
    co_await loadDay();
}

void AppStore::goToToday(const std::optional<Tour> &given)
{
    const QString today = DayFormat::todayISO();
    std::optional<Tour> tour = given;
    if (!tour) {
        for (const Tour &t : m_tours) {
            if (t.startDate <= today && t.endDate >= today) {
                tour = t;
                break;
            }
        }
    }
    if (!tour) {
        setBanner(L10n::t("No tour today"));
        return;
    }
    if (m_selectedTourID == tour->id) {
        setSelectedDate(today);
        return;
    }
    m_pendingDate = true;
    setSelectedTourID(tour->id);
    if (m_selectedDate == today)
        later([this] { loadDay(); });
    else
        setSelectedDate(today);
}

// --- Web pages and documents --------------------------------------------------------------

void AppStore::openWeb(const QString &path)
{
    const QString server = Settings::value(QStringLiteral("server"), AppInfo::defaultServer()).toString();
    const QUrl base(server, QUrl::StrictMode);
    if (!base.isValid())
        return;
    const QUrl reference(path, QUrl::StrictMode);
    if (!reference.isValid())
        return;
    if (!Desktop::openUrl(base.resolved(reference)))
        setBanner(L10n::t("Could not open the web page."));
}

void AppStore::openInBrowser()
{
    QString path = QStringLiteral("/");
    if (m_selectedTourID) {
        path = QStringLiteral("/t/") + API::segment(*m_selectedTourID);
        if (m_selectedDate)
            path += QStringLiteral("/day/") + API::segment(*m_selectedDate);
    }
    const QUrl url = m_api->base().resolved(QUrl(path, QUrl::StrictMode));
    if (!Desktop::openUrl(url))
        setBanner(L10n::t("Could not open the web page."));
}

QCoro::Task<> AppStore::openDaySheet()
{
    const std::optional<Tour> tour = selectedTour();
    if (!tour || !m_selectedDate)
        co_return;
    const QString date = *m_selectedDate;
    const QString path = QStringLiteral("/t/") + API::segment(tour->id) + QStringLiteral("/day/") + API::segment(date)
        + QStringLiteral("/sheet.pdf");
    co_await downloadAndOpen(path, QStringLiteral("Day Sheet ") + tour->name + QLatin1Char(' ') + date + QStringLiteral(".pdf"));
}

QCoro::Task<std::optional<QString>> AppStore::quickAdd(QString text)
{
    if (!m_selectedTourID || !m_selectedDate)
        co_return std::nullopt;
    QPointer<AppStore> self = this;
    const QString path = QStringLiteral("/api/v1/tours/") + API::segment(*m_selectedTourID) + QStringLiteral("/days/")
        + API::segment(*m_selectedDate) + QStringLiteral("/events");
    // (Built before the co_await: GCC 12 cannot keep an initializer list across a suspension.)
    QJsonObject body;
    body.insert(QStringLiteral("quick"), text);
    const std::optional<QString> error = co_await trySend(path, QStringLiteral("POST"), body);
    if (error || !self)
        co_return error;
    co_await loadDay();
    co_return std::nullopt;
}
