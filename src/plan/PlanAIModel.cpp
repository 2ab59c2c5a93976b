/*
 * Carries a source through review to saved plan changes: create sends text and file, take puts the
 * returned import under review, apply sends the chosen suggestions with their values, and undo
 * removes what was saved and opens the import again. Typed values live apart in m_edits and are
 * laid over the suggestions by value. The model can be destroyed or the tour changed during a
 * request, so the coroutines hold a guard, and those that save compare the ticket taken at their
 * start. m_serial goes up whenever the information or the import is replaced.
 */
#include "plan/PlanAIModel.h"

#include "core/API.h"
#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/Text.h"
#include "design/PlanUpload.h"
#include "plan/PlanImportFormat.h"
#include "plan/PlanImportRecords.h"
#include "plan/PlanModel.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

PlanAIModel::PlanAIModel(AppStore &store, QObject *parent) : PlanImportState(store, parent)
{
}

void PlanAIModel::start()
{
    followTour();
    load();
}

void PlanAIModel::setText(const QString &text)
{
    m_text = text;
    emit changed();
}

void PlanAIModel::setFile(const std::optional<QString> &file)
{
    m_file = file;
    emit changed();
}

void PlanAIModel::setSelected(const QString &id, bool on)
{
    if (on)
        m_selected.insert(id);
    else
        m_selected.remove(id);
    emit changed();
}

// A typed text wins even when it is empty, so a field the user cleared does not fall back to the
// suggestion. Looking up with constFind adds no entry to the edits.
QString PlanAIModel::value(const PlanAIProposal &proposal, const QString &key) const
{
    const auto edited = m_edits.constFind(proposal.id);
    if (edited != m_edits.constEnd()) {
        const auto typed = edited->constFind(key);
        if (typed != edited->constEnd())
            return *typed;
    }
    return planVal(proposal.values, key).value_or(QString());
}

void PlanAIModel::setValue(const QString &id, const QString &key, const QString &text)
{
    m_edits[id][key] = text;
    emit changed();
}

// The choice also contains suggestions already saved, because take adds them, so these are not
// counted: with a, b and c selected and a done, 2 are pending.
int PlanAIModel::pending() const
{
    int n = 0;
    for (const QString &id : m_selected) {
        if (!m_imp || !m_imp->done.contains(id))
            ++n;
    }
    return n;
}

// Text of only blanks and line breaks is no source, while a file is enough by itself.
bool PlanAIModel::canRead() const
{
    return !m_busy && (!Text::trimBlanksAndBreaks(m_text).isEmpty() || m_file);
}

void PlanAIModel::tourChanged(bool signedOut)
{
    // The review of the tour before closes, so that its suggestions can never be saved into
    // the new tour. The source the user gave stays for another tour, not for another session.
    m_info.reset();
    ++m_serial;
    m_loaded = false;
    m_imp.reset();
    ++m_serial;
    m_selected.clear();
    m_edits.clear();
    m_error.reset();
    if (signedOut) {
        m_text.clear();
        m_file.reset();
    }
    emit changed();
    // Fetches the information for the new tour; without a ticket it returns at once and m_info
    // stays empty.
    load();
}

QCoro::Task<> PlanAIModel::load()
{
    if (!ticket())
        co_return;
    QPointer<PlanAIModel> self = this;
    m_loaded = false;
    emit changed();
    // The two optionals mean different things. An empty outer one ends the load with m_loaded
    // still false; an empty inner one is a failed fetch, after which the page counts as loaded
    // with the information it had.
    std::optional<std::optional<PlanImportOverview>> answer =
        co_await fetchHere<PlanImportOverview>(QStringLiteral("/import"), true);
    if (!self || !answer)
        co_return;
    // A failed reload keeps what is on screen.
    if (*answer) {
        m_info = (*answer)->ai;
        ++m_serial;
    }
    m_loaded = true;
    emit changed();
}

// Takes the import as fresh, which drops typed values and rebuilds the choice. Without an answer
// the present review stays as it is.
QCoro::Task<> PlanAIModel::open(QString id)
{
    QPointer<PlanAIModel> self = this;
    std::optional<std::optional<PlanAIImport>> answer =
        co_await fetchHere<PlanAIImport>(QStringLiteral("/ai-import/") + API::segment(id));
    if (self && answer && *answer)
        take(std::move(**answer), true);
}

QCoro::Task<> PlanAIModel::create()
{
    const std::optional<Ticket> t = ticket();
    if (!t)
        co_return;
    QPointer<PlanAIModel> self = this;
    AppStore &store = *m_store;
    startBusy();

    QList<PlanUploadFile> files;
    // The file is read before anything is sent, so one that cannot be opened ends here with an
    // error and no request.
    if (m_file) {
        std::optional<PlanUploadFile> part = filePart(*m_file);
        if (!part) {
            m_error = L10n::t("Could not open the file.");
            setBusy(false);
            co_return;
        }
        files.append(*part);
    }
    PlanUpload::Fields fields;
    fields.append(qMakePair(QStringLiteral("text"), m_text)); // always, also when empty
    Written<PlanAIImport> answer = co_await written<PlanAIImport>(
        PlanUpload::send(store, path(QStringLiteral("/ai-import")), QStringLiteral("POST"), fields, files));
    if (!self)
        co_return;
    // An answer for an earlier tour is dropped, error included, but the busy flag is still cleared
    // below.
    if (current(*t)) {
        if (answer.record)
            take(std::move(*answer.record), true);
        else
            m_error = answer.failure;
    }
    setBusy(false);
}

void PlanAIModel::take(PlanAIImport imp, bool fresh)
{
    if (fresh) {
        m_selected = QSet<QString>(imp.done.cbegin(), imp.done.cend());
        // With a done, b carrying a problem and c without one, an import not yet applied starts
        // with a and c chosen, an applied one with a alone.
        if (!imp.applied) {
            for (const PlanAIProposal &p : imp.proposals) {
                if (!p.problem)
                    m_selected.insert(p.id);
            }
        }
        m_edits.clear();
    } else {
        // Only adds to the choice, so suggestions that were not saved stay selected for another
        // try.
        for (const QString &id : imp.done)
            m_selected.insert(id);
    }
    // Comes after the loops, which still read imp; the move empties it.
    m_imp = std::move(imp);
    ++m_serial;
    emit changed();
}

// Clears the source as well, which a change of tour without signing out does not. The old
// information stays until load brings the new.
void PlanAIModel::reset()
{
    m_imp.reset();
    ++m_serial;
    m_selected.clear();
    m_edits.clear();
    m_text.clear();
    m_file.reset();
    m_error.reset();
    emit changed();
    load();
}

QCoro::Task<> PlanAIModel::apply()
{
    const std::optional<Ticket> t = ticket();
    if (!t || !m_imp)
        co_return;
    QPointer<PlanAIModel> self = this;
    AppStore &store = *m_store;
    startBusy();

    // This reference points into m_imp, which a tour change or reset can clear during a wait. It
    // is used only before the first one; what is needed later, the identifier and the number done,
    // is copied.
    const PlanAIImport &imp = *m_imp;
    const QString id = imp.id;
    QJsonArray chosen;
    QJsonObject values;
    for (const QString &pick : m_selected) {
        // Saved suggestions remain in the selection and would otherwise be sent again.
        if (imp.done.contains(pick))
            continue;
        chosen.append(pick);
        const auto proposal = std::find_if(imp.proposals.cbegin(), imp.proposals.cend(),
                                           [&](const PlanAIProposal &p) { return p.id == pick; });
        if (proposal == imp.proposals.cend())
            continue;
        QJsonObject entry;
        // Sends every field listed for the kind, not just the edited ones: the typed text, else
        // the suggested value, else an empty text.
        for (const QString &key : imp.fields.value(proposal->kind))
            entry.insert(key, value(*proposal, key));
        values.insert(pick, entry);
    }
    // A local guard, because the store is still needed for the reload when the model, and m_store
    // with it, is gone.
    QPointer<AppStore> guard = m_store;
    QJsonObject body;
    body.insert(QStringLiteral("selected"), chosen);
    body.insert(QStringLiteral("values"), values);
    const qsizetype doneBefore = imp.done.size();
    const QString importPath = path(QStringLiteral("/ai-import/") + API::segment(id));

    Written<PlanAIImport> reply = co_await written<PlanAIImport>(
        store.send(importPath + QStringLiteral("/apply"), QStringLiteral("POST"), body));
    const bool sent = reply.sent;
    std::optional<PlanAIImport> answer = std::move(reply.record);
    const std::optional<QString> failure = reply.failure;
    if (!self) {
        // The page has gone; what the save changed is still reloaded.
        if (sent && guard)
            co_await reloadPlan(*guard);
        co_return;
    }
    // Another tour or import may be on screen by now; the answer must not replace it.
    if (!current(*t) || !m_imp || m_imp->id != id) {
        setBusy(false);
        co_return;
    }
    if (!answer) {
        m_error = failure;
        emit changed();
        if (sent) {
            // Saved although the answer could not be read: show the import as it now stands,
            // keeping the choice and what was typed, and reload what the save changed.
            std::optional<PlanAIImport> now = co_await store.fetch<PlanAIImport>(importPath);
            if (self && now && current(*t) && m_imp && m_imp->id == id)
                take(std::move(*now), false);
            if (guard)
                co_await reloadPlan(store);
        }
        if (self)
            setBusy(false);
        co_return;
    }
    take(std::move(*answer), false);
    // The service returns the whole list of saved suggestions, so the banner counts the growth: 2
    // before and 5 now make "3 changes saved".
    const qsizetype added = m_imp->done.size() - doneBefore;
    if (added > 0) {
        store.setBanner(added == 1 ? L10n::t("1 change saved. You can undo it below.")
                                   : planFill("%d changes saved. You can undo them below.", {QString::number(added)}));
    }
    if (guard)
        co_await reloadPlan(store);
    if (self)
        setBusy(false);
}

QCoro::Task<> PlanAIModel::undo()
{
    const std::optional<Ticket> t = ticket();
    if (!t || !m_imp)
        co_return;
    QPointer<PlanAIModel> self = this;
    QPointer<AppStore> guard = m_store;
    AppStore &store = *m_store;
    const QString id = m_imp->id;
    setBusy(true);
    const auto [removed, failure] = co_await undone(
        store.send(path(QStringLiteral("/ai-import/") + API::segment(id) + QStringLiteral("/undo")), QStringLiteral("POST"), QJsonObject()));
    // The store is checked before the model, since banner and reload are due even if the page has
    // closed.
    if (!guard)
        co_return;
    if (failure) {
        if (self && current(*t)) {
            m_error = failure;
            emit changed();
        }
        if (self)
            setBusy(false);
        co_return;
    }
    store.setBanner(removed == 1 ? L10n::t("Undone: 1 change removed.")
                                 : planFill("Undone: %d changes removed.", {QString::number(removed)}));
    // Fetches the import again, as its done list and applied flag may differ after the undo.
    if (self && current(*t))
        co_await open(id);
    if (guard)
        co_await reloadPlan(store);
    if (self)
        setBusy(false);
}
