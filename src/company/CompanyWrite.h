#pragma once

#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/Json.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>

#include <QCoroTask>

#include <optional>

// The outcome of one write of the company screens whose answer is a record.
template <class T>
struct CompanyAnswer {
    std::optional<T> value;       // the decoded answer
    std::optional<QString> error; // the text for the error line: the request failed
    bool undecodable = false;     // a 2xx answer that is no T: the write has happened all the same
    bool stale = false;           // the user signed out meanwhile: apply nothing

    bool succeeded() const { return !error && !stale; }
};

// Sends one write and decodes its answer as T. The error text is the service's message (or
// the connection's), else the failure's own description.
template <class T>
QCoro::Task<CompanyAnswer<T>> companySend(AppStore &store, QString path, QString method,
                                          std::optional<QJsonObject> body = std::nullopt)
{
    QPointer<AppStore> guard = &store;
    const quint64 session = store.session();
    CompanyAnswer<T> answer;
    try {
        const QByteArray bytes = co_await store.send(path, method, body);
        try {
            answer.value = Json::decode<T>(bytes);
        } catch (const Json::DecodeError &) {
            answer.undecodable = true;
        }
    } catch (const std::exception &e) {
        answer.error = describeError(e);
    }
    if (!guard || session != guard->session()) {
        answer.value.reset();
        answer.stale = true;
    }
    co_return answer;
}
