/*
 * Holds what an import page needs around its requests: the tour and session they belong to, the
 * busy flag and the error line. A request takes a ticket before it goes out and compares it with
 * current() when the answer arrives. followTour() has to be called once before tour changes reach
 * tourChanged().
 */
#include "plan/PlanImportState.h"

#include "core/AppStore.h"
#include "plan/PlanImportRecords.h"
#include "plan/PlanModel.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

PlanImportState::PlanImportState(AppStore &store, QObject *parent) : QObject(parent), m_store(&store)
{
}

std::optional<PlanImportState::Ticket> PlanImportState::ticket() const
{
    if (!m_store || !m_store->selectedTourID())
        return std::nullopt;
    return Ticket{*m_store->selectedTourID(), m_store->session()};
}

// The session is compared too, so an answer from before signing out does not pass just because the
// same tour is selected again.
bool PlanImportState::current(const Ticket &ticket) const
{
    return m_store && m_store->session() == ticket.session && m_store->selectedTourID() == ticket.tour;
}

// Reads the store without checking it and yields the bare suffix when there is no base, so a
// ticket must be held first.
QString PlanImportState::path(const QString &suffix) const
{
    return PlanModel::base(*m_store).value_or(QString()) + suffix;
}

std::optional<PlanUploadFile> PlanImportState::filePart(const QString &path)
{
    // Only tried here, so that a file that cannot be read is said before anything is sent;
    // the upload streams it from the disk.
    QFile source(path);
    if (QFileInfo(path).isDir() || !source.open(QIODevice::ReadOnly))
        return std::nullopt;
    return PlanUploadFile{QStringLiteral("file"), QFileInfo(path).fileName(), path, QByteArray()};
}

void PlanImportState::followTour()
{
    // The starting point is noted before connecting, so that the first signal is compared with the
    // right tour.
    m_tour = m_store->selectedTourID();
    m_session = m_store->session();
    connect(m_store, &AppStore::selectedTourIDChanged, this, &PlanImportState::selectionChanged);
}

void PlanImportState::selectionChanged()
{
    // Worked out before m_session is overwritten below. A signal with the same tour and session is
    // ignored and does not discard the open job.
    const bool signedOut = m_store->session() != m_session;
    if (m_store->selectedTourID() == m_tour && !signedOut)
        return;
    m_tour = m_store->selectedTourID();
    m_session = m_store->session();
    tourChanged(signedOut);
}

void PlanImportState::setBusy(bool busy)
{
    m_busy = busy;
    emit changed();
}

void PlanImportState::startBusy()
{
    m_busy = true;
    m_error.reset();
    emit changed();
}

void PlanImportState::setError(std::optional<QString> error)
{
    m_error = std::move(error);
    emit changed();
}

QCoro::Task<> PlanImportState::reloadPlan(AppStore &store)
{
    QPointer<AppStore> guard = &store;
    co_await PlanModel::shared().load(store);
    // The store may go during either wait, so it is checked after each.
    if (!guard)
        co_return;
    co_await store.loadDays();
    if (guard && store.selectedDate())
        co_await store.loadDay();
}

// The inner try keeps an unreadable answer apart from a failed request; only the latter returns an
// error text.
QCoro::Task<std::pair<qint64, std::optional<QString>>> PlanImportState::undone(QCoro::Task<QByteArray> write)
{
    try {
        const QByteArray bytes = co_await std::move(write);
        try {
            co_return std::pair<qint64, std::optional<QString>>(Json::decode<PlanRemoved>(bytes).removed, std::nullopt);
        } catch (const Json::DecodeError &) {
            // The undo happened; only its count is unknown.
            co_return std::pair<qint64, std::optional<QString>>(0, std::nullopt);
        }
    } catch (const std::exception &e) {
        co_return std::pair<qint64, std::optional<QString>>(0, describeError(e));
    }
}
