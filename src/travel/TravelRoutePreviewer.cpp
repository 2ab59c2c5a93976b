/*
 * Fetches the route preview in a coroutine that waits, asks and polls, while schedule decides
 * whether there is anything to ask. Each schedule or cancel raises m_generation, and a run stops
 * after its next wait once its own number is no longer the current one. State is written before
 * changed is emitted, so listeners read the new values.
 */
#include "travel/TravelRoutePreviewer.h"

#include "core/AppStore.h"
#include "travel/TravelModel.h"

#include <QCoroTimer>

TravelRoutePreviewer::TravelRoutePreviewer(QObject *parent) : QObject(parent) {}

void TravelRoutePreviewer::setIntervalsForTesting(int debounce, int poll)
{
    m_debounce = debounce;
    m_poll = poll;
}

void TravelRoutePreviewer::schedule(AppStore &store, const TravelTransferDraft &draft, int delayMs)
{
    ++m_generation; // the request before is replaced
    // Recorded before the early returns, so key() names the last scheduled route even when no
    // request went out for it.
    m_key = draft.routeKey();
    if (draft.isTrain() || !TravelModel::shared().canTravel())
        return;
    const std::optional<QString> base = TravelModel::base(store);
    if (!base)
        return;
    // Without a previewable route the old result is cleared at once, with no delay and no failure
    // shown.
    if (!draft.canPreview()) {
        m_preview.reset();
        m_busy = false;
        m_failed = false;
        emit changed();
        return;
    }
    run(this, &store, draft.previewPath(*base), m_generation, delayMs);
}

QCoro::Task<> TravelRoutePreviewer::run(QPointer<TravelRoutePreviewer> self, QPointer<AppStore> store, QString path, quint64 generation,
                                        int delayMs)
{
    // The pointers are tested before m_generation is read, because the previewer or the store may
    // be destroyed during a wait. This has to be asked again after every co_await.
    auto current = [&] { return self && store && self->m_generation == generation; };
    if (delayMs > 0)
        co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
    if (!current())
        co_return;
    self->m_busy = true;
    self->m_failed = false;
    emit self->changed();
    bool shown = false;
    for (int request = 1;; ++request) {
        const std::optional<TravelRoutePreview> reply = co_await store->fetch<TravelRoutePreview>(path);
        if (!current())
            co_return; // replaced or closed meanwhile: the answer is dropped
        if (!reply) {
            self->m_preview.reset();
            self->m_failed = true;
            self->m_busy = false;
            emit self->changed();
            co_return;
        }
        // A reply can carry a distance and still be pending; it is shown at once while the polling
        // goes on.
        if (reply->ok.value_or(false) && reply->dist) {
            self->m_preview = reply;
            shown = true;
            emit self->changed();
        }
        // With maxRequests at 7 there are at most six waits, about 9 seconds at 1500 ms each; the
        // seventh reply ends the loop even if it is still pending.
        if (reply->pending.value_or(false) && request < maxRequests) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(self->m_poll));
            if (!current())
                co_return;
            continue;
        }
        break;
    }
    // A route shown in an earlier round stays if the last reply had none; failure is set only if
    // no round brought one.
    if (!shown) {
        self->m_preview.reset();
        self->m_failed = true;
    }
    self->m_busy = false;
    emit self->changed();
}
