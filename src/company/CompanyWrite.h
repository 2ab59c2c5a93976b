#pragma once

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
    std::optional<QString> error; // the text for the error line: the request failed, or its
                                  // answer could not be read
    bool undecodable = false;     // a 2xx answer that is no T: the write has happened all the same,
                                  // so the screen reloads and says so, never "Saved"
    bool stale = false;           // the user signed out meanwhile: apply nothing

    bool succeeded() const { return !error && !stale; }
};

// Sends one write through the store and decodes its answer as T. The error text is the
// service's message (or the connection's), else the failure's own description; an answer that
// cannot be read says that the change was made but its answer could not be read.
template <class T>
QCoro::Task<CompanyAnswer<T>> companySend(AppStore &store, QString path, QString method,
                                          std::optional<QJsonObject> body = std::nullopt)
{
    QPointer<AppStore> guard = &store;
    const quint64 session = store.session();
    AppStore::Written<T> written = co_await store.write<T>(path, method, body);
    CompanyAnswer<T> answer{std::move(written.value), std::move(written.error), written.unreadable, false};
    if (!guard || session != guard->session()) {
        answer.value.reset();
        answer.stale = true;
    }
    co_return answer;
}
