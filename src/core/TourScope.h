#pragma once

#include "core/API.h"
#include "core/AppStore.h"

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <QCoroTask>

#include <functional>
#include <optional>

// What a sheet, editor or page that writes belongs to: the session, the tour (and the record)
// that were open when it opened. Its reads and writes go to that tour's paths, whatever is
// selected later, and never outlive the session: a notification click or a jump may select
// another tour while a sheet is open, and the sheet must not write its fields into that tour.
//
//     MerchSettingsSheet::MerchSettingsSheet(AppStore &store, QWidget *parent)
//         : QDialog(parent), m_scope(store)              // bound now
//     {
//         m_scope.onLeave(this, [this] { reject(); });    // another tour or sign-out: close
//     }
//     QCoro::Task<> MerchSettingsSheet::save() {
//         QPointer self = this;
//         auto error = co_await m_scope.trySend(u"/merch/settings"_s, u"POST"_s, body());
//         if (!self) co_return;                          // closed meanwhile: the models reload
//         ...
//     }
class TourScope {
public:
    // Unbound: no tour.
    TourScope() = default;
    // The store's session and selected tour now (unbound when no tour is selected).
    explicit TourScope(AppStore &store, std::optional<QString> record = std::nullopt);
    // A given tour of the store's session.
    static TourScope ofTour(AppStore &store, const QString &tourID, std::optional<QString> record = std::nullopt);

    bool isBound() const { return !m_tour.isEmpty(); }
    const QString &tourID() const { return m_tour; }
    const std::optional<QString> &record() const { return m_record; }
    TourScope withRecord(std::optional<QString> record) const;
    AppStore *store() const { return m_store.data(); }
    quint64 session() const { return m_session; }

    // "/api/v1/tours/<tour>" followed by `rest` ("/merch/settings"), the tour as one segment.
    QString path(const QString &rest = {}) const;

    // The store is there, its session is the bound one and the bound tour is still selected.
    bool isCurrent() const;
    // The store is there and its session is the bound one (the tour may have changed).
    bool isSessionAlive() const;

    // Calls `left` once, while `context` lives, when the bound tour stops being the selected
    // one or the session ends (at once when that has happened already).
    void onLeave(QObject *context, std::function<void()> left) const;

    // The store's roads, on this tour's paths. A scope whose session has ended sends nothing:
    // send() throws, trySend() and write() answer "Please sign in again.".
    QCoro::Task<QByteArray> send(QString rest, QString method, std::optional<QJsonObject> json = std::nullopt,
                                 API::Progress progress = {}) const;
    QCoro::Task<std::optional<QString>> trySend(QString rest, QString method,
                                                std::optional<QJsonObject> json = std::nullopt) const;
    template <class T>
    QCoro::Task<AppStore::Written<T>> write(QString rest, QString method, std::optional<QJsonObject> json = std::nullopt) const;

    bool operator==(const TourScope &other) const
    {
        return m_store == other.m_store && m_session == other.m_session && m_tour == other.m_tour
               && m_record == other.m_record;
    }

private:
    static APIError endedSession();

    QPointer<AppStore> m_store;
    quint64 m_session = 0;
    QString m_tour;
    std::optional<QString> m_record;
};

template <class T>
QCoro::Task<AppStore::Written<T>> TourScope::write(QString rest, QString method, std::optional<QJsonObject> json) const
{
    if (!isSessionAlive() || !isBound()) {
        AppStore::Written<T> refused;
        refused.error = endedSession().message();
        co_return refused;
    }
    co_return co_await m_store->write<T>(path(rest), method, json);
}
