#pragma once

#include "core/API.h"
#include "core/Answers.h"
#include "core/AppStore.h"
#include "core/OffScreen.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <QCoroTask>

#include <functional>
#include <optional>

// The cache key a document of a tour is kept under: "<resource>-<tour>".
inline QString planTourDocumentKey(const QString &resource, const QString &tour)
{
    return resource + QLatin1Char('-') + tour;
}

// The read of a document of the selected tour that the bunk plan and the gear list share:
// GET "/api/v1/tours/<tour>/<resource>", kept under planTourDocumentKey. A document of another
// tour is emptied when the read starts, no tour empties it at once, and an answer for a tour no
// longer selected, or of an earlier session, is dropped (`gate`). A document let go off screen
// (`held`) is read back from its copy at once, and the read renews it. The state lives in the
// calling model, which lives for the whole run.
template <class T>
QCoro::Task<> planLoadTourDocument(AppStore &store, AnswerGate &gate, QString resource, std::optional<T> &data,
                                   std::optional<QString> &tourID, bool &loading, OffScreen::Held &held,
                                   std::function<void()> changed)
{
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour) {
        data.reset();
        tourID.reset();
        held = {};
        changed();
        co_return;
    }
    if (tourID != tour) {
        data.reset();
        tourID = tour;
        held = {};
    }
    const QString key = planTourDocumentKey(resource, *tour);
    OffScreen::takeBack(store, data, held, key);
    loading = true;
    changed();
    QPointer<AppStore> guard = &store;
    const AnswerGate::Ticket ticket = gate.ask(store);
    const QString path = QStringLiteral("/api/v1/tours/") + API::segment(*tour) + QLatin1Char('/') + resource;
    auto answer = co_await store.fetch<T>(path, key);
    if (!guard || store.session() != ticket.session())
        co_return; // the sign-out's reset has already emptied the model
    loading = false;
    if (answer && gate.isCurrent(ticket) && tourID == tour) {
        data = std::move(answer);
        held.kept = true;
    }
    changed();
}

// At a quiet point where no screen shows the document: it goes when it is its read's and its
// copy gives it back, never while a load or a write (`busy`) works on it.
template <class T>
void planLetGoOfTourDocument(const QString &resource, std::optional<T> &data, const std::optional<QString> &tourID,
                             bool busy, OffScreen::Held &held)
{
    if (tourID && !busy)
        OffScreen::letGoOf(data, held, planTourDocumentKey(resource, *tourID));
}
