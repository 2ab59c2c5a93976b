/*
 * Holds the selected tour's day options and drops them once they no longer fit the store. Both
 * loading calls go through follow first, which ties the model to one store's signals; the handlers
 * then clear the state through reset. load fetches and publishes, while loadOnce puts a per-tour
 * guard in front of it.
 */
#include "core/DayEditModel.h"

#include "core/Answers.h"
#include "core/API.h"
#include "core/AppStore.h"

DayEditModel &DayEditModel::shared()
{
    static DayEditModel *model = SignOut::resetting(new DayEditModel); // lives for the whole run
    return *model;
}

void DayEditModel::follow(AppStore &store)
{
    if (m_store == &store)
        return;
    // Otherwise the former store's signals would still run the handlers, which look only at
    // m_store.
    disconnect(m_tourConnection);
    disconnect(m_userConnection);
    // Options learnt through another store say nothing about this one's tour.
    if (m_store || m_options)
        reset();
    m_store = &store;
    m_tourConnection = connect(&store, &AppStore::selectedTourIDChanged, this, &DayEditModel::onTourChanged);
    m_userConnection = connect(&store, &AppStore::userChanged, this, &DayEditModel::onUserChanged);
}

void DayEditModel::onTourChanged()
{
    // Needed apart from the reset below: after a failed load m_tourID is empty and that reset is
    // not reached. Going from tour A to B and back to A thus lets loadOnce try A again.
    if (m_store && m_attemptedTour && m_store->selectedTourID() != m_attemptedTour)
        m_attemptedTour.reset();
    if (!m_store || !m_tourID)
        return;
    if (m_store->selectedTourID() != m_tourID)
        reset();
}

void DayEditModel::onUserChanged()
{
    if (m_store && !m_store->user())
        reset();
}

void DayEditModel::reset()
{
    const bool had = m_options || m_tourID;
    m_options.reset();
    m_tourID.reset();
    m_attemptedTour.reset();
    if (had)
        emit changed();
}

QCoro::Task<> DayEditModel::load(AppStore &store, bool force)
{
    follow(store);
    if (!store.selectedTourID())
        co_return;
    const QString tour = *store.selectedTourID();
    if (!force && m_tourID == tour && m_options)
        co_return;

    // The store can be destroyed while the fetch is suspended, so after co_await it is reached
    // only through this pointer.
    QPointer<AppStore> alive = &store;
    const quint64 session = store.session();
    std::optional<DayOptions> answer = co_await store.fetch<DayOptions>(
        QStringLiteral("/api/v1/tours/") + API::segment(tour) + QStringLiteral("/day-options"),
        QStringLiteral("dayopts-") + tour);
    // The model outlives every store; an answer for a store that is gone, an earlier session
    // or a tour that is no longer open is dropped.
    if (!answer || !alive || m_store != alive || alive->session() != session || alive->selectedTourID() != tour)
        co_return;
    m_options = std::move(answer);
    m_tourID = tour;
    emit changed();
}

QCoro::Task<> DayEditModel::loadOnce(AppStore &store)
{
    follow(store);
    if (!store.selectedTourID() || m_attemptedTour == store.selectedTourID())
        co_return;
    // Set before the wait, so a second call during the fetch returns at once.
    m_attemptedTour = store.selectedTourID();
    co_await load(store);
}
