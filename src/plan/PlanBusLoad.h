#pragma once

#include "core/API.h"
#include "core/Answers.h"
#include "core/AppStore.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <QCoroTask>

#include <functional>
#include <optional>

// The read of a document of the selected tour that the bunk plan and the gear list share:
// GET "/api/v1/tours/<tour>/<resource>", kept under the cache key "<resource>-<tour>". A
// document of another tour is emptied when the read starts, no tour empties it at once, and an
// answer for a tour no longer selected, or of an earlier session, is dropped (`gate`). The state
// lives in the calling model, which lives for the whole run.
template <class T>
QCoro::Task<> planLoadTourDocument(AppStore &store, AnswerGate &gate, QString resource, std::optional<T> &data,
                                   std::optional<QString> &tourID, bool &loading, std::function<void()> changed)
{
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour) {
        data.reset();
        tourID.reset();
        changed();
        co_return;
    }
    if (tourID != tour) {
        data.reset();
        tourID = tour;
    }
    loading = true;
    changed();
    QPointer<AppStore> guard = &store;
    const AnswerGate::Ticket ticket = gate.ask(store);
    const QString path = QStringLiteral("/api/v1/tours/") + API::segment(*tour) + QLatin1Char('/') + resource;
    const QString key = resource + QLatin1Char('-') + *tour;
    auto answer = co_await store.fetch<T>(path, key);
    if (!guard || store.session() != ticket.session())
        co_return; // the sign-out's reset has already emptied the model
    loading = false;
    if (answer && gate.isCurrent(ticket) && tourID == tour)
        data = std::move(answer);
    changed();
}
