#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <QCoroTask>

#include <optional>

class AppStore;

// The outcome of a write whose answer the caller reads: the answer's bytes on success, else the
// text to show (the service's message, or the error's description). A 401 has signed out.
struct GuestsSent {
    QByteArray answer;
    std::optional<QString> failure;
};

QCoro::Task<GuestsSent> guestsSend(AppStore &store, QString path, QString method, QJsonObject body);
