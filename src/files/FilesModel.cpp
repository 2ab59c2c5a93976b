#include "files/FilesModel.h"

#include "core/Answers.h"
#include "core/API.h"
#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/KeptAhead.h"
#include "core/L10n.h"
#include "core/OffScreen.h"

#include <QtCore/QFileInfo>

#include <utility>

namespace {

QString listingKey(const QString &tour)
{
    return QStringLiteral("files-") + tour;
}

// The kept listing of a stored session's tour, decoded ahead; lives for the whole run.
KeptAhead<FilesListing> &keptAhead()
{
    static auto *copy = new KeptAhead<FilesListing>;
    return *copy;
}

} // namespace

FilesModel &FilesModel::shared()
{
    static FilesModel *model = OffScreen::lettingGo(SignOut::resetting(new FilesModel)); // lives for the whole run
    return *model;
}

void FilesModel::setSelection(const std::optional<QString> &value)
{
    m_selection = value;
    emit changed();
}

void FilesModel::setQuery(const QString &value)
{
    m_query = value;
    emit changed();
}

void FilesModel::setPending(const QStringList &value)
{
    m_pending = value;
    emit changed();
}

void FilesModel::setUploadDay(const QString &value)
{
    m_uploadDay = value;
    emit changed();
}

void FilesModel::setError(const std::optional<QString> &value)
{
    m_error = value;
    emit changed();
}

QCoro::Task<> FilesModel::load(AppStore &store)
{
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour) {
        m_listing.reset();
        m_selection.reset();
        m_tourID.reset();
        emit changed();
        co_return;
    }
    followTour(tour);
    const QString key = listingKey(*tour);
    // While the service is out of reach the read below ends with the kept copy anyway: it shows
    // at once, so that the list opens with its files instead of the loading figure.
    readKept(store, *tour);
    keptAhead().drop(); // taken, or the service answers and its answer is read instead
    m_loading = true;
    emit changed();
    QPointer<AppStore> guard = &store;
    // The screen's own read and a refresh can be out at once: only the last one asked is
    // applied, so that an older answer that comes last never puts older files back.
    const AnswerGate::Ticket ticket = m_loadGate.ask(store);
    auto answer = co_await store.fetch<FilesListing>(QStringLiteral("/api/v1/tours/") + API::segment(*tour) + QStringLiteral("/files"), key);
    if (!guard)
        co_return;
    const bool latest = m_loadGate.isLatest(ticket);
    if (latest || !m_loadGate.isCurrent(ticket))
        m_loading = false; // else the newer read, still out, ends the loading
    if (!latest || !answer) {
        emit changed();
        co_return;
    }
    // The same listing again (the kept copy read anew while the service is out of reach, a
    // refresh that brings no change) keeps the one shown: the screens see at a glance that
    // nothing changed.
    if (m_listing != answer)
        m_listing = std::move(answer);
    m_held.kept = true;
    if (m_selection) {
        const bool listed = std::any_of(m_listing->files.cbegin(), m_listing->files.cend(),
                                        [&](const FilesDoc &doc) { return doc.id == *m_selection; });
        if (!listed)
            m_selection.reset();
    }
    emit changed();
}

void FilesModel::followTour(const std::optional<QString> &tour)
{
    if (m_tourID != tour) {
        m_listing.reset();
        m_selection.reset();
        m_tourID = tour;
        m_held = {};
    }
}

void FilesModel::readKept(AppStore &store, const QString &tour)
{
    // Let go of while no screen showed it: read back whatever the service's state.
    OffScreen::takeBack(store, m_listing, m_held, listingKey(tour), [&] { return keptAhead().takeOrRead(store, tour, listingKey(tour)); });
}

void FilesModel::letGo()
{
    // An upload under way or waiting keeps what it is filed against, and a listing with no
    // copy on disk to come back from stays.
    if (m_tourID && !m_loading && !m_uploading && m_pending.isEmpty())
        OffScreen::letGoOf(m_listing, m_held, listingKey(*m_tourID));
}

void FilesModel::takeKeptCopy(AppStore &store)
{
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour || (m_tourID == tour && m_listing) || !(m_held.letGo || store.offlineSince() || store.restoring()))
        return;
    followTour(tour);
    readKept(store, *tour);
    keptAhead().drop();
    if (m_listing)
        emit changed();
}

void FilesModel::prepareKeptCopy()
{
    keptAhead().prepareForSession(listingKey);
}

void FilesModel::prepareKeptCopy(const QString &tour)
{
    keptAhead().prepare(tour, Cache::file(listingKey(tour)));
}

bool FilesModel::keptCopyPrepared()
{
    return keptAhead().isPrepared();
}

QList<FilesDoc> FilesModel::filtered() const
{
    if (!m_listing)
        return {};
    const QString needle = m_query.trimmed().toLower();
    if (needle.isEmpty())
        return m_listing->files;
    QList<FilesDoc> out;
    for (const FilesDoc &doc : m_listing->files) {
        const QString haystack =
            (doc.name + QLatin1Char(' ') + doc.note.value_or(QString()) + QLatin1Char(' ') + doc.kindLabel.value_or(QString())).toLower();
        if (haystack.contains(needle))
            out << doc;
    }
    return out;
}

std::optional<FilesDoc> FilesModel::selected() const
{
    if (!m_listing || !m_selection)
        return std::nullopt;
    for (const FilesDoc &doc : m_listing->files) {
        if (doc.id == *m_selection)
            return doc;
    }
    return std::nullopt;
}

QStringList FilesModel::tooLarge() const
{
    QStringList names;
    if (!m_listing || !m_listing->maxMb)
        return names;
    // Megabytes of 2^20 bytes: never stricter than the service.
    const qint64 limit = *m_listing->maxMb * 1024 * 1024;
    for (const QString &path : m_pending) {
        if (QFileInfo(path).size() > limit)
            names << QFileInfo(path).fileName();
    }
    return names;
}

QStringList FilesModel::large() const
{
    QStringList names;
    if (m_listing && m_listing->maxMb)
        return names;
    for (const QString &path : m_pending) {
        if (QFileInfo(path).size() > askAboveBytes)
            names << QFileInfo(path).fileName();
    }
    return names;
}

QCoro::Task<bool> FilesModel::upload(AppStore &store, PlanUpload::Fields fields)
{
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour) {
        setError(L10n::t("Select a tour"));
        co_return false;
    }
    QList<PlanUploadFile> parts;
    for (const QString &path : std::as_const(m_pending)) {
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable()) {
            setError(L10n::t("Could not open the file.") + QLatin1Char(' ') + info.fileName());
            co_return false;
        }
        parts << PlanUploadFile{QStringLiteral("file"), info.fileName(), path, {}};
    }
    // The service's limit is known: nothing is sent that it would refuse.
    if (const QStringList over = tooLarge(); !over.isEmpty()) {
        setError(L10n::t("Larger than {n} MB: {names}")
                     .replace(QStringLiteral("{n}"), QString::number(*m_listing->maxMb))
                     .replace(QStringLiteral("{names}"), over.join(QStringLiteral(", "))));
        co_return false;
    }

    QPointer<AppStore> guard = &store;
    m_uploading = true;
    m_progress = new PlanUploadProgress(this);
    QPointer<PlanUploadProgress> progress = m_progress;
    emit changed();
    std::optional<QString> failure;
    try {
        co_await PlanUpload::send(store, QStringLiteral("/api/v1/tours/") + API::segment(*tour) + QStringLiteral("/files"),
                                  QStringLiteral("POST"), fields, parts, progress);
    } catch (const std::exception &e) {
        failure = describeError(e);
    }
    if (progress)
        progress->deleteLater();
    if (failure) {
        m_error = failure;
        m_uploading = false;
        emit changed();
        co_return false;
    }
    m_pending.clear();
    m_error.reset();
    emit changed();
    if (guard) {
        co_await load(store);
        if (guard && store.selectedDate())
            co_await store.loadDay();
    }
    m_uploading = false;
    emit changed();
    co_return true;
}

void FilesModel::reset()
{
    keptAhead().drop(); // another session's copy is not kept around
    m_listing.reset();
    m_selection.reset();
    m_loading = false;
    m_query.clear();
    m_pending.clear();
    m_uploadDay.clear();
    m_uploading = false;
    m_error.reset();
    m_tourID.reset();
    m_held = {};
    if (m_progress)
        m_progress->cancel();
    emit changed();
}
