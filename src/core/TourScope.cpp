/*
 * Pins a piece of work to the store, session and tour it began with. Constructing a scope records
 * the three; the state checks compare them with what the store holds now, and the sending calls
 * run those checks before handing a request to the store. A changed selection leaves the sending
 * open and only makes onLeave() fire, while a changed session stops both.
 */
#include "core/TourScope.h"

#include "core/L10n.h"

#include <memory>

TourScope::TourScope(AppStore &store, std::optional<QString> record)
    : m_store(&store), m_session(store.session()), m_tour(store.selectedTourID().value_or(QString())),
      m_record(std::move(record))
{
}

// The constructor binds the selected tour first and the given one then replaces it, so an empty
// `tourID` leaves the scope unbound whatever is selected.
TourScope TourScope::ofTour(AppStore &store, const QString &tourID, std::optional<QString> record)
{
    TourScope scope(store, std::move(record));
    scope.m_tour = tourID;
    return scope;
}

TourScope TourScope::withRecord(std::optional<QString> record) const
{
    TourScope scope = *this;
    scope.m_record = std::move(record);
    return scope;
}

QString TourScope::path(const QString &rest) const
{
    return QStringLiteral("/api/v1/tours/") + API::segment(m_tour) + rest;
}

// The pointer turns null when the store is destroyed, and a default-made scope never had one; both
// count as an ended session.
bool TourScope::isSessionAlive() const
{
    return m_store && m_store->session() == m_session;
}

bool TourScope::isCurrent() const
{
    return isSessionAlive() && isBound() && m_store->selectedTourID() == m_tour;
}

void TourScope::onLeave(QObject *context, std::function<void()> left) const
{
    if (!context)
        return;
    if (!isCurrent()) {
        // Posted, so that the caller finishes opening what it binds before it is closed.
        QMetaObject::invokeMethod(context, std::move(left), Qt::QueuedConnection);
        return;
    }
    // Shared by both connections, so that whichever signal finds the scope left can cut the other
    // one too and `left` runs once.
    struct Watch {
        QMetaObject::Connection tour, user;
        std::function<void()> left;
        bool done = false;
    };
    auto watch = std::make_shared<Watch>();
    watch->left = std::move(left);
    const TourScope scope = *this;
    auto check = [watch, scope] {
        if (watch->done || scope.isCurrent())
            return;
        watch->done = true;
        QObject::disconnect(watch->tour);
        QObject::disconnect(watch->user);
        // Run after the disconnects: the callback may delete the context.
        auto left = std::move(watch->left);
        left();
    };
    watch->tour = QObject::connect(m_store.data(), &AppStore::selectedTourIDChanged, context, check);
    watch->user = QObject::connect(m_store.data(), &AppStore::userChanged, context, check);
}

APIError TourScope::endedSession()
{
    return APIError(API::cancelledStatus, L10n::t("Please sign in again."));
}

QCoro::Task<QByteArray> TourScope::send(QString rest, QString method, std::optional<QJsonObject> json,
                                        API::Progress progress) const
{
    if (!isSessionAlive() || !isBound())
        throw endedSession();
    co_return co_await m_store->send(path(rest), method, json, progress);
}

// Hands the refusal back as text where send() throws, so a caller treats an ended session like any
// other failed write.
QCoro::Task<std::optional<QString>> TourScope::trySend(QString rest, QString method,
                                                       std::optional<QJsonObject> json) const
{
    if (!isSessionAlive() || !isBound())
        co_return endedSession().message();
    co_return co_await m_store->trySend(path(rest), method, json);
}
