/*
 * Polls the unread count and passes the results on to the badge, the inbox model and the desktop.
 * start() binds a store and sets up the timer; each tick runs poll(), which fetches the list
 * through postNew() only when the newest id has changed or nothing was polled yet. A click comes
 * back through handleClick() and open(), or waits as the pending target until start() has a store.
 * Coroutines may resume after a stop or a sign-out, so they compare m_generation or the store's
 * session before they touch shared state.
 */
#include "comms/CommsNotifier.h"

#include "comms/CommsDate.h"
#include "comms/CommsModel.h"
#include "comms/CommsNavigation.h"
#include "comms/CommsSession.h"
#include "comms/FreedesktopNotifications.h"
#include "core/L10n.h"
#include "core/Settings.h"

#include <QtGui/QGuiApplication>

namespace {

const QString kHandled = QStringLiteral("commsNotifiedIDs");
const QString kAsked = QStringLiteral("commsAskedAuthorization");
const QString kMacOn = QStringLiteral("commsMacNotifications");

QString lang()
{
    return L10n::isGerman() ? QStringLiteral("de") : QStringLiteral("en");
}

} // namespace

CommsNotifier &CommsNotifier::shared()
{
    static CommsNotifier *notifier = new CommsNotifier; // lives for the whole run
    return *notifier;
}

CommsNotifier::CommsNotifier()
{
    setCenter(new FreedesktopNotifications(QDBusConnection::sessionBus(), this));
}

// The earlier center is disconnected but not deleted; its owner keeps that duty.
void CommsNotifier::setCenter(CommsNotificationCenter *center)
{
    if (m_center)
        disconnect(m_center, nullptr, this, nullptr);
    m_center = center;
    if (m_center) {
        connect(m_center, &CommsNotificationCenter::clicked, this, &CommsNotifier::handleClick);
        // The desktop's answer arrives later than the question.
        connect(m_center, &CommsNotificationCenter::authorizationChanged, this, [this] { refreshAuthorization(false); });
    }
}

// The center and the connections stay, as do m_observing and m_sessionStore, which record them, so
// a later start() does not connect twice.
void CommsNotifier::resetForTesting()
{
    stop();
    m_store = nullptr;
    m_polling = false;
    m_hasPending = false;
    m_pendingTarget.reset();
    m_pendingItemID.reset();
    m_authorization = Authorization::NotDetermined;
}

bool CommsNotifier::canUseCenter() const
{
    return m_center && m_center->isAvailable();
}

bool CommsNotifier::macNotificationsOn()
{
    const QVariant value = Settings::value(kMacOn);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // The settings file keeps flags as text.
    const QString text = value.toString();
    if (text == u"false")
        return false;
    return true;
}

void CommsNotifier::setMacNotificationsOn(bool on)
{
    Settings::setValue(kMacOn, on);
}

void CommsNotifier::setUnread(int count)
{
    if (count != m_unread) {
        m_unread = count;
        emit changed();
    }
    if (m_center)
        m_center->setBadge(std::max(0, count));
}

void CommsNotifier::bindSession(AppStore &store)
{
    // Each bind adds a connection, so a second one for the same store would run the sign-out reset
    // twice.
    if (m_sessionStore == &store)
        return;
    m_sessionStore = &store;
    CommsSession::bind(store);
}

void CommsNotifier::start(AppStore &store)
{
    bindSession(store);
    if (m_store == &store && m_timer) {
        poll();
        return;
    }
    // Another application state: what the earlier one polled (count, newest item, a poll still
    // on its way) says nothing about this one.
    if (m_store != &store) {
        m_latestID.reset();
        m_polledOnce = false;
        setUnread(0);
    }
    m_store = &store;
    // A poll begun under generation 4 finds 5 when it resumes and returns without touching
    // m_polling, which by then belongs to the new run.
    ++m_generation;
    m_polling = false;
    if (m_timer)
        m_timer->deleteLater();
    m_timer = new QTimer(this);
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, this, [this] { poll(); });
    m_timer->start();
    // Connected once for the whole run, as the handler reads m_store through poll() and so follows
    // a change of store.
    if (!m_observing) {
        m_observing = true;
        if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    poll();
            });
    }
    // The lambda captures nothing and takes `self` as a parameter: the lambda object is gone after
    // this statement, while parameters live on in the coroutine's frame.
    [](CommsNotifier *self) -> QCoro::Task<> {
        self->refreshAuthorization(true);
        co_await self->poll();
        if (self->m_hasPending) {
            // Copied and cleared before open() is awaited, so that a click kept earlier is opened
            // once.
            const auto target = self->m_pendingTarget;
            const auto item = self->m_pendingItemID;
            self->m_hasPending = false;
            self->m_pendingTarget.reset();
            self->m_pendingItemID.reset();
            co_await self->open(target, item);
        }
    }(this);
}

void CommsNotifier::stop()
{
    ++m_generation;
    m_polling = false;
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    m_latestID.reset();
    m_polledOnce = false;
    setUnread(0);
}

QCoro::Task<> CommsNotifier::poll()
{
    QPointer<AppStore> store = m_store;
    if (!store || m_polling)
        co_return;
    if (!store->user()) {
        stop();
        co_return;
    }
    m_polling = true;
    const quint64 generation = m_generation;
    const quint64 session = store->session();
    std::optional<CommsCount> count;
    try {
        const QString path = QStringLiteral("/api/v1/notifications/count");
        // A failed request or an undecodable answer leaves `count` empty; the poll then ends
        // without changing the count, and the next tick tries again.
        const QByteArray bytes = co_await store->send(path, QStringLiteral("GET"));
        count = Json::decode<CommsCount>(bytes);
    } catch (const std::exception &) {
    }
    // This return must not clear m_polling: another poll may already hold it under the new
    // generation.
    if (generation != m_generation)
        co_return;
    // An answer for a session that has ended since tells nothing about the current user.
    if (!count || !store || store->session() != session || !store->user()) {
        m_polling = false;
        co_return;
    }
    setUnread(count->n);
    // If the count falls from 3 to 2 while the newest id stays the same, only the number is
    // updated. The first poll counts as fresh even when there is no newest id, where both sides of
    // the comparison are empty.
    const bool fresh = count->latestId != m_latestID || !m_polledOnce;
    m_latestID = count->latestId;
    m_polledOnce = true;
    if (fresh) {
        if (CommsModel::shared().loaded())
            co_await CommsModel::shared().load(*store);
        // The reload above may have taken long enough for a stop or a new store, so both are
        // checked again.
        if (store && generation == m_generation && count->n >= 1)
            co_await postNew(*store);
    }
    if (generation == m_generation)
        m_polling = false;
}

void CommsNotifier::refreshAuthorization(bool ask)
{
    if (!canUseCenter())
        return;
    const Authorization before = m_authorization;
    m_authorization = m_center->authorization();
    if (ask && m_authorization == Authorization::NotDetermined && macNotificationsOn()) {
        if (!Settings::value(kAsked).toBool()) {
            // Recorded before asking, so the automatic question is not repeated in later runs
            // whatever the answer. With the freedesktop center the answer is usually still
            // NotDetermined here and follows through authorizationChanged().
            Settings::setValue(kAsked, true);
            m_authorization = m_center->requestAuthorization();
        }
    }
    if (m_authorization != before)
        emit authorizationChanged();
}

// Unlike the automatic question, this one looks neither at the record of having asked nor at the
// setting.
void CommsNotifier::requestAuthorization()
{
    if (!canUseCenter())
        return;
    const Authorization before = m_authorization;
    m_authorization = m_center->requestAuthorization();
    if (m_authorization != before)
        emit authorizationChanged();
}

QCoro::Task<> CommsNotifier::postNew(AppStore &given)
{
    QPointer<AppStore> store = &given;
    const quint64 session = given.session();
    std::optional<CommsInbox> inbox;
    try {
        const QString path = QStringLiteral("/api/v1/notifications?unread=1&limit=20&lang=") + lang();
        const QByteArray bytes = co_await given.send(path, QStringLiteral("GET"));
        inbox = Json::decode<CommsInbox>(bytes);
    } catch (const std::exception &) {
    }
    if (!inbox || !store || store->session() != session)
        co_return;

    // Has to be read before the list is written below, since writing creates the key that tells a
    // first pass from later ones.
    const bool recordedBefore = Settings::contains(kHandled);
    QStringList handled = Settings::value(kHandled).toStringList();
    QList<CommsItem> fresh;
    for (const CommsItem &item : inbox->items)
        if (!handled.contains(item.id))
            fresh << item;
    if (fresh.isEmpty())
        co_return;
    for (const CommsItem &item : fresh)
        handled << item.id;
    // Drops the oldest ids from the front: 495 known and 20 new make 515, so mid(15) keeps the
    // last 500.
    if (handled.size() > handledLimit)
        handled = handled.mid(handled.size() - handledLimit);
    // Saved before the checks below, so items that arrive while notifications are off count as
    // handled and do not pop up once they are turned on.
    Settings::setValue(kHandled, handled);

    if (!recordedBefore || !macNotificationsOn() || !canUseCenter())
        co_return;
    refreshAuthorization(false);
    if (m_authorization != Authorization::Authorized && m_authorization != Authorization::Provisional)
        co_return;
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addSecs(-172800);
    // The limit counts items looked at, not items posted: with two old ones among the first five,
    // three are posted. An item whose date cannot be parsed is not held to be old.
    for (qsizetype i = 0; i < fresh.size() && i < 5; ++i) {
        const auto created = CommsDate::parse(fresh[i].created);
        if (created && *created < cutoff)
            continue;
        post(fresh[i]);
    }
}

// The fields written to `info` are the ones handleClick() reads back, so the keys must match. An
// absent field gets no key and returns as nullopt, not as an empty string.
CommsLocalNotification CommsNotifier::notification(const CommsItem &item)
{
    CommsLocalNotification n;
    n.identifier = QStringLiteral("rb-") + item.id;
    n.title = item.displayTitle();
    n.body = item.body.value_or(QString());
    const QString tour = item.tourLine();
    if (!tour.isEmpty() && tour != n.title)
        n.subtitle = tour;
    n.thread = item.tourId.value_or(QStringLiteral("roadbrindle"));
    n.info.insert(QStringLiteral("id"), item.id);
    if (item.target) {
        const CommsTarget &t = *item.target;
        const auto put = [&](const char *key, const std::optional<QString> &value) {
            if (value)
                n.info.insert(QString::fromLatin1(key), *value);
        };
        put("tourId", t.tourId);
        put("section", t.section);
        put("date", t.date);
        put("area", t.area);
        put("path", t.path);
    }
    return n;
}

void CommsNotifier::post(const CommsItem &item)
{
    if (canUseCenter())
        m_center->post(notification(item));
}

void CommsNotifier::removeDelivered(const QStringList &ids)
{
    if (!canUseCenter())
        return;
    QStringList identifiers;
    // Must build the same identifier as notification(), or the center finds nothing to withdraw:
    // item 42 is "rb-42" in both.
    for (const QString &id : ids)
        identifiers << QStringLiteral("rb-") + id;
    m_center->remove(identifiers);
}

void CommsNotifier::removeAllDelivered()
{
    if (canUseCenter())
        m_center->removeAll();
}

void CommsNotifier::handleClick(const QMap<QString, QString> &info)
{
    const auto field = [&](const char *key) -> std::optional<QString> {
        const auto it = info.constFind(QString::fromLatin1(key));
        if (it == info.constEnd())
            return std::nullopt;
        return *it;
    };
    // Filled by position, so the order has to follow the fields of CommsTarget. With no target
    // keys the result is a target with empty fields, which CommsNavigation turns down, and open()
    // then shows the inbox.
    const CommsTarget target{field("tourId"), field("section"), field("date"), field("area"), field("path")};
    const std::optional<QString> item = field("id");
    // A click before start() is kept for it; a further click replaces the one waiting.
    if (!m_store) {
        m_hasPending = true;
        m_pendingTarget = target;
        m_pendingItemID = item;
        return;
    }
    open(target, item);
}

QCoro::Task<> CommsNotifier::open(std::optional<CommsTarget> target, std::optional<QString> itemID)
{
    QPointer<AppStore> store = m_store;
    if (!store)
        co_return;
    CommsNavigation::bringToFront();
    if (itemID) {
        const QStringList ids(*itemID);
        // Marking as read also refreshes the count and withdraws the notification. If it fails,
        // the navigation below goes on all the same.
        co_await CommsModel::shared().setRead(*store, ids, true);
    }
    if (!store)
        co_return;
    const bool shown = co_await CommsNavigation::open(*store, target);
    if (!shown && store) {
        store->setAppArea(AppArea::inbox);
        if (itemID)
            CommsModel::shared().setSelection(*itemID);
    }
}
