/*
 * Carries one file import from upload to undo for the selected tour. Uploaded or pasted rows come
 * back as a job. A new kind or column assignment is sent to the service, and the job it answers
 * with replaces the one held here. Applying and undoing then reload the plan, because both change
 * entries shown outside this page. Requests may outlive the page, so each checks after waiting
 * that the page still exists and that the tour and session are unchanged before its answer touches
 * the job. Views learn of new state through changed().
 */
#include "plan/PlanImportModel.h"

#include "core/API.h"
#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/PlanUpload.h"
#include "plan/PlanImportFormat.h"
#include "plan/PlanModel.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>

PlanImportModel::PlanImportModel(AppStore &store, QObject *parent) : PlanImportState(store, parent)
{
}

// The tour is followed before anything is requested, so that a switch during the first load is
// noticed. A job id set before the connection is picked up by the direct call of takeOpenJob at
// the end, a later one through the signal.
void PlanImportModel::start()
{
    followTour();
    connect(&PlanModel::shared(), &PlanModel::changed, this, &PlanImportModel::takeOpenJob);
    load();
    takeOpenJob();
}

// Leaves m_serial alone on purpose: a choice or a typed text must not make the views rebuild their
// cards.
template <class T>
void PlanImportModel::choose(T &field, T value)
{
    field = std::move(value);
    emit changed();
}

void PlanImportModel::setChosenKind(const QString &kind)
{
    choose(m_kind, kind);
}

void PlanImportModel::setPasted(const QString &text)
{
    choose(m_pasted, text);
}

void PlanImportModel::setExtend(bool on)
{
    choose(m_extend, on);
}

void PlanImportModel::setReplace(bool on)
{
    choose(m_replace, on);
}

void PlanImportModel::setInvite(bool on)
{
    choose(m_invite, on);
}

// m_busy is not reset here: a request still under way lowers it itself when its answer arrives,
// even if that answer is then dropped.
void PlanImportModel::tourChanged(bool signedOut)
{
    // Nothing of the tour before stays: its job is closed so that no later change of it
    // goes out under the new tour's path. The pasted rows stay for another tour, not for
    // another session.
    m_overview.reset();
    ++m_serial;
    m_loaded = false;
    m_job.reset();
    ++m_serial;
    m_error.reset();
    m_kind.clear();
    m_extend = m_replace = m_invite = false;
    if (signedOut)
        m_pasted.clear();
    // Needed besides the signal in load(), which returns without one when no tour is selected; the
    // cleared page would otherwise not be shown.
    emit changed();
    load();
}

void PlanImportModel::takeOpenJob()
{
    const std::optional<QString> id = PlanModel::shared().openJobID();
    if (!id)
        return;
    // The request is used up before the job is opened, so that a further changed signal of the
    // plan model finds no id and does not open the same job again.
    PlanModel::shared().setOpenJobID(std::nullopt);
    open(*id);
}

void PlanImportModel::setJob(std::optional<PlanImportJob> job)
{
    m_job = std::move(job);
    ++m_serial;
    emit changed();
}

// Without a selected tour nothing is requested and the state stays as it is.
QCoro::Task<> PlanImportModel::load()
{
    if (!ticket())
        co_return;
    QPointer<PlanImportModel> self = this;
    m_loaded = false;
    emit changed();
    // An answer for an earlier tour or session ends here and leaves m_loaded alone, since that
    // flag by then belongs to the load that tourChanged began. A failed request passes this check
    // and comes through as an empty inner value.
    std::optional<std::optional<PlanImportOverview>> answer = co_await fetchHere<PlanImportOverview>(QStringLiteral("/import"));
    if (!self || !answer)
        co_return;
    // A failed reload replaces the overview too: the page offers to try again.
    m_overview = std::move(*answer);
    ++m_serial;
    m_loaded = true;
    emit changed();
}

// The id is taken by value because the coroutine can outlive the string it was called with, such
// as the id inside m_job. If the request fails, the job on screen stays.
QCoro::Task<> PlanImportModel::open(QString id)
{
    QPointer<PlanImportModel> self = this;
    std::optional<std::optional<PlanImportJob>> answer =
        co_await fetchHere<PlanImportJob>(QStringLiteral("/import/") + API::segment(id));
    if (self && answer && *answer)
        setJob(std::move(*answer));
}

QCoro::Task<> PlanImportModel::upload(std::optional<QString> file)
{
    const std::optional<Ticket> t = ticket();
    if (!t)
        co_return;
    QPointer<PlanImportModel> self = this;
    AppStore &store = *m_store;
    startBusy();

    PlanUpload::Fields fields;
    // The kind is sent only when one was chosen; leaving the field out is what lets the service
    // find it out.
    if (!m_kind.isEmpty())
        fields.append({QStringLiteral("kind"), m_kind});
    QList<PlanUploadFile> files;
    if (!file) {
        fields.append({QStringLiteral("pasted"), m_pasted});
    } else {
        std::optional<PlanUploadFile> part = filePart(*file);
        if (!part) {
            // startBusy has already cleared the last error, so this text stands alone; the signal
            // of setBusy shows it together with the end of the busy state.
            m_error = L10n::t("Could not open the file.");
            setBusy(false);
            co_return;
        }
        files.append(*part);
    }

    Written<PlanImportJob> answer = co_await written<PlanImportJob>(
        PlanUpload::send(store, path(QStringLiteral("/import")), QStringLiteral("POST"), fields, files));
    if (!self)
        co_return;
    // An answer for another tour is ignored, but the busy flag below still has to fall or the page
    // would stay blocked.
    if (current(*t)) {
        if (answer.record) {
            m_job = std::move(answer.record);
            ++m_serial;
            // These options were chosen for the job before; carried over, they could extend the
            // tour or clear days for a file the user has not checked yet.
            m_extend = m_replace = m_invite = false;
        } else {
            m_error = answer.failure;
        }
    }
    setBusy(false);
}

// Picking the kind the job already has sends nothing. Otherwise the body carries no mapping,
// unlike the one setMapping sends.
QCoro::Task<> PlanImportModel::setKind(QString kind)
{
    if (!m_job || kind == m_job->kind)
        co_return;
    QJsonObject body;
    body.insert(QStringLiteral("kind"), kind);
    co_await put(body);
}

QCoro::Task<> PlanImportModel::setMapping(int column, QString field)
{
    if (!m_job)
        co_return;
    // Works on a copy: the job keeps its old mapping until the service answers, so a failed change
    // leaves the page showing what was there before.
    QMap<QString, QString> mapping = m_job->mapping;
    const QString position = QString::number(column);
    if (!field.isEmpty()) {
        // Takes the field away from whichever column had it. With {"0": "date", "2": "city"},
        // giving "city" to column 1 erases "2" and yields {"0": "date", "1": "city"}. erase()
        // returns the next entry, so the iterator advances by hand only when nothing was removed.
        for (auto it = mapping.begin(); it != mapping.end();) {
            if (it.value() == field)
                it = mapping.erase(it);
            else
                ++it;
        }
        mapping.insert(position, field);
    } else {
        mapping.remove(position);
    }
    QJsonObject sent;
    for (auto it = mapping.constBegin(); it != mapping.constEnd(); ++it)
        sent.insert(it.key(), it.value());
    QJsonObject body;
    body.insert(QStringLiteral("kind"), m_job->kind);
    body.insert(QStringLiteral("mapping"), sent);
    co_await put(body);
}

// Shared by setKind and setMapping. An error line from before stays while the request runs and
// goes once a job comes back.
QCoro::Task<> PlanImportModel::put(QJsonObject body)
{
    const std::optional<Ticket> t = ticket();
    if (!t || !m_job)
        co_return;
    QPointer<PlanImportModel> self = this;
    AppStore &store = *m_store;
    // Copied because m_job can be closed or replaced during the wait, while the id is still needed
    // for the reopening at the end.
    const QString id = m_job->id;
    setBusy(true);
    Written<PlanImportJob> answer = co_await written<PlanImportJob>(
        store.send(path(QStringLiteral("/import/") + API::segment(id)), QStringLiteral("PUT"), body));
    if (!self)
        co_return;
    const bool read = answer.record.has_value();
    if (current(*t)) {
        if (answer.record) {
            m_job = std::move(answer.record);
            ++m_serial;
            m_error.reset();
        } else {
            m_error = answer.failure;
        }
    }
    setBusy(false);
    // The change went through although its answer could not be read: show the job as it now is.
    if (answer.sent && !read && current(*t))
        co_await open(id);
}

QCoro::Task<> PlanImportModel::apply()
{
    const std::optional<Ticket> t = ticket();
    if (!t || !m_job)
        co_return;
    QPointer<PlanImportModel> self = this;
    AppStore &store = *m_store;
    QPointer<AppStore> guard = m_store;
    const QString id = m_job->id;
    // Kept for the reload after the wait: m_extend is out of reach once the page has gone, and a
    // tour change resets it.
    const bool extend = m_extend;
    QJsonObject mapping;
    for (auto it = m_job->mapping.constBegin(); it != m_job->mapping.constEnd(); ++it)
        mapping.insert(it.key(), it.value());
    QJsonObject body;
    body.insert(QStringLiteral("mapping"), mapping);
    body.insert(QStringLiteral("extend"), m_extend);
    body.insert(QStringLiteral("replace"), m_replace);
    body.insert(QStringLiteral("invite"), m_invite);
    startBusy();

    Written<PlanImportJob> answer = co_await written<PlanImportJob>(
        store.send(path(QStringLiteral("/import/") + API::segment(id) + QStringLiteral("/apply")), QStringLiteral("POST"), body));
    const bool sent = answer.sent;
    const bool read = answer.record.has_value();
    // The store is guarded separately from the page, since the plan is reloaded even when the page
    // was left while the rows were being imported.
    if (!self) {
        // The page has gone; what the rows changed is still reloaded.
        if (sent && guard)
            co_await PlanModel::shared().afterChange(*guard, extend);
        co_return;
    }
    if (!current(*t)) {
        setBusy(false);
        co_return;
    }
    if (read)
        setJob(std::move(answer.record));
    else
        setError(answer.failure);
    if (sent) {
        // Rows were imported even when the answer could not be read: fetch the job as it now
        // stands instead of inviting a second import, and reload what the rows changed.
        if (!read)
            co_await open(id);
        if (guard)
            co_await PlanModel::shared().afterChange(store, extend);
    }
    // Checked once more, because the page can also go during the two waits above.
    if (self)
        setBusy(false);
}

// Works for any import by its id, whether or not its job is open. The store is guarded as well as
// the page, because the banner and the plan reload do not depend on the page.
QCoro::Task<> PlanImportModel::undo(QString id)
{
    const std::optional<Ticket> t = ticket();
    if (!t)
        co_return;
    QPointer<PlanImportModel> self = this;
    QPointer<AppStore> guard = m_store;
    AppStore &store = *m_store;
    setBusy(true);
    const auto [removed, failure] = co_await undone(
        store.send(path(QStringLiteral("/import/") + API::segment(id) + QStringLiteral("/undo")), QStringLiteral("POST"), QJsonObject()));
    if (!guard)
        co_return;
    if (failure) {
        if (self && current(*t))
            setError(failure);
        if (self)
            setBusy(false);
        co_return;
    }
    // A count of 1 has its own sentence; any other goes into the plural one, so 5 gives "Import
    // undone: 5 entries removed."
    store.setBanner(removed == 1 ? L10n::t("Import undone: 1 entry removed.")
                                 : planFill("Import undone: %d entries removed.", {QString::number(removed)}));
    if (self && current(*t)) {
        // The open job is fetched again only if it is the one undone; another one stays untouched.
        // The overview is reloaded either way, so that its recent imports reflect the undo.
        if (m_job && m_job->id == id)
            co_await open(id);
        if (self)
            co_await load();
    }
    if (guard)
        co_await reloadPlan(store);
    if (self)
        setBusy(false);
}

void PlanImportModel::cancel()
{
    m_job.reset();
    ++m_serial;
    m_error.reset();
    emit changed();
}

void PlanImportModel::another()
{
    setJob(std::nullopt);
    load();
}

// With 12 ready rows and 3 outside the tour this gives 12, or 15 while extending. Counts the
// service left out are taken as 0.
qint64 PlanImportModel::importCount() const
{
    if (!m_job)
        return 0;
    return m_job->nOk.value_or(0) + (m_extend ? m_job->nOut.value_or(0) : 0);
}

bool PlanImportModel::canImport() const
{
    if (!m_job || m_busy)
        return false;
    // A list that is absent and one that is empty both mean that no required column is missing.
    if (m_job->missing && !m_job->missing->isEmpty())
        return false;
    return m_job->nOk.value_or(0) != 0 || m_job->nOut.value_or(0) != 0;
}

std::optional<QString> PlanImportModel::samplePath(const QString &kind) const
{
    if (!m_store || !m_store->selectedTourID())
        return std::nullopt;
    return QStringLiteral("/t/") + API::segment(*m_store->selectedTourID()) + QStringLiteral("/import/sample/") +
           API::segment(kind) + QStringLiteral(".csv");
}

QString PlanImportModel::sampleName(const QString &kind)
{
    return QStringLiteral("roadbrindle-") + kind + QStringLiteral("-sample.csv");
}
