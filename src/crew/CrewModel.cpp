/*
 * Holds the crew of the selected tour, the options its sheets offer, the selection and the fresh
 * invitations, and sends changes of the crew to the service. Reading goes through load: it moves
 * the model to the selected tour, shows a kept copy where there is one, then fetches the crew and,
 * for users who may manage or add, the options. The crew writes send their request for the tour
 * the caller names and then await load instead of editing the crew in place. As the store or the
 * tour can change during a co_await, answers are checked by ticket, and later steps check the
 * store pointer or m_tourID.
 */
#include "crew/CrewModel.h"

#include "core/Answers.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/KeptAhead.h"
#include "core/L10n.h"
#include "core/OffScreen.h"
#include "crew/CrewName.h"

#include <QtCore/QJsonArray>
#include <QtCore/QPointer>

#include <utility>

namespace {

const QString kApi = QStringLiteral("/api/v1/tours/");

QString post()
{
    return QString::fromLatin1("POST");
}

QString memberPath(const QString &base, const QString &memberId, const char *rest)
{
    // Only the id is encoded; `rest` is appended as it is, so it must be "" or begin with "/".
    // Base "/api/v1/tours/5", member "7" and "/invite" give "/api/v1/tours/5/crew/7/invite".
    return base + QLatin1String("/crew/") + API::segment(memberId) + QLatin1String(rest);
}

QJsonObject flagBody(const char *key, bool value)
{
    return QJsonObject{{QLatin1String(key), value}};
}

QString selectATour()
{
    return L10n::t("Select a tour");
}

QString crewKey(const QString &tour)
{
    // The fetch, the copy read ahead and the copy taken back after letting go use this one key. If
    // one of them built it differently, it would not find what the others stored.
    return QLatin1String("crew-") + tour;
}

QString optionsKey(const QString &tour)
{
    return QLatin1String("crew-options-") + tour;
}

// The kept crew and options of a stored session's tour, decoded ahead; each lives for the whole run.
KeptAhead<CrewResponse> &crewAhead()
{
    // Made on first use and never deleted, so no destructor runs at exit, when other statics it
    // uses could already be gone.
    static auto *copy = new KeptAhead<CrewResponse>;
    return *copy;
}

KeptAhead<CrewOptions> &optionsAhead()
{
    static auto *copy = new KeptAhead<CrewOptions>;
    return *copy;
}

void dropKeptAhead()
{
    crewAhead().drop();
    optionsAhead().drop();
}

} // namespace

CrewModel &CrewModel::shared()
{
    static CrewModel *model = OffScreen::lettingGo(SignOut::resetting(new CrewModel)); // lives for the whole run
    return *model;
}

void CrewModel::setSelection(const std::optional<CrewSelection> &value)
{
    // Announced even when the value is the same as before, unlike the search and the toast below.
    m_selection = value;
    emit changed();
}

void CrewModel::setSheet(const std::optional<CrewSheet> &value)
{
    m_sheet = value;
    emit changed();
}

void CrewModel::setSearch(const QString &value)
{
    // An unchanged text stays silent, so a field that writes its own text back when it hears
    // changed() does not start a loop.
    if (m_search == value)
        return;
    m_search = value;
    emit changed();
}

void CrewModel::setToast(const std::optional<QString> &value)
{
    if (m_toast == value)
        return;
    m_toast = value;
    emit changed();
}

void CrewModel::reset()
{
    dropKeptAhead(); // another session's copies are not kept around
    m_data.reset();
    m_options.reset();
    m_selection.reset();
    m_sheet.reset();
    m_loading = false;
    m_loaded = false;
    m_search.clear();
    m_invites.clear();
    m_toast.reset();
    m_tourID.reset();
    m_pendingSelection.reset();
    m_held = {};
    m_optionsHeld = {};
    // The counters go up instead of back to 0: a view that remembers the last revision it drew
    // would otherwise take a later, equal number for the content it already shows.
    ++m_revision;
    ++m_optionsRevision;
    emit changed();
}

// The crew's letGoOf stands last in the condition because it does the letting go as well as the
// test: it must run only once the other reasons to stay are ruled out, the options' copy on disk
// among them. The tour, selection and search are kept, so readKept can bring the same view back.
// Nothing is emitted.
void CrewModel::letGo()
{
    // What a sheet or a load under way works on stays, and so does an answer with no copy on
    // disk to come back from; the options go with the crew or not at all.
    if (!m_tourID || m_sheet || m_loading || (m_options && !OffScreen::givesBack(optionsKey(*m_tourID)))
        || !OffScreen::letGoOf(m_data, m_held, crewKey(*m_tourID)))
        return;
    OffScreen::letGoOf(m_options, m_optionsHeld, optionsKey(*m_tourID));
    // Cleared with the data, so optionsFailed does not report a failure for options that were only
    // let go of; readKept sets it again when the crew comes back.
    m_loaded = false;
    ++m_revision;
    ++m_optionsRevision;
}

bool CrewModel::optionsFailed() const
{
    // True only when options were due and did not come: the load has ended and the user may manage
    // or add. For a user with neither right, null options are the normal state.
    return m_loaded && !m_loading && m_data && (m_data->canManage || m_data->canAdd) && !m_options;
}

QString CrewModel::tourPath(const QString &tour)
{
    return kApi + API::segment(tour);
}

std::optional<QString> CrewModel::base(const AppStore &store)
{
    if (!store.selectedTourID())
        return std::nullopt;
    return tourPath(*store.selectedTourID());
}

std::optional<QString> CrewModel::writeBase(const AppStore &store, const std::optional<QString> &tour)
{
    // The selected tour is only a condition here; the path is built from the tour passed in. A
    // sheet opened on tour 5 therefore still writes to tour 5 when the user has moved to tour 8
    // meanwhile. Null means that nothing may be sent, and the writes then answer with selectATour.
    if (!tour || !store.selectedTourID())
        return std::nullopt;
    return tourPath(*tour);
}

void CrewModel::follow(AppStore &store)
{
    if (m_store == &store)
        return;
    m_store = &store;
}

// Calls may overlap, as each write ends in one. Returning does not promise new data: when the
// fetch brings nothing or a newer read is out, m_data stays as it was, so callers must check
// m_data and m_tourID again afterwards.
QCoro::Task<> CrewModel::load(AppStore &store)
{
    follow(store);
    if (!store.selectedTourID()) {
        // With the tour forgotten, choosing the same tour again counts as a change in followTour,
        // which then also clears the invitations and the toast.
        m_tourID.reset();
        m_data.reset();
        m_options.reset();
        m_selection.reset();
        m_loaded = false;
        ++m_revision;
        ++m_optionsRevision;
        emit changed();
        co_return;
    }
    const QString tour = *store.selectedTourID();
    followTour(tour);
    // While the service is out of reach the loads below end with the kept copies anyway: they
    // show at once, so that the crew opens with its people instead of the loading figure.
    if (!m_data)
        readKept(store, tour);
    dropKeptAhead(); // taken, or the service answers and its answers are read instead
    // Only followTour uses the pending selection, and only when the tour changes. It is dropped
    // after that call, so it cannot turn up on a tour chosen later.
    m_pendingSelection.reset();
    m_loading = true;
    emit changed();

    // Applied only while the same store, session and tour hold (current), and only by the last
    // read (latest).
    QPointer<AppStore> alive = &store;
    // Taken before the first co_await, so a read started while this one waits gets a later ticket.
    // The same ticket guards the options' answer below, which makes crew and options count as one
    // read.
    const AnswerGate::Ticket read = m_reads.ask(store, tour);
    const QString crewPath = tourPath(tour) + QLatin1String("/crew");
    std::optional<CrewResponse> answer = co_await store.fetch<CrewResponse>(crewPath, crewKey(tour));
    if (m_reads.isCurrent(read, tour) && !m_reads.isLatest(read, tour))
        co_return; // a newer read is out: its answer counts, and it ends the loading
    if (!answer || !m_reads.isCurrent(read, tour)) {
        // A late answer of another tour or session changes nothing of this one.
        if (m_reads.isCurrent(read, tour))
            m_loaded = true;
        // When the model has moved to another tour, the flag belongs to that tour's load, and
        // clearing it here would end its loading figure too early. A store that is gone has no
        // such load, so the flag is cleared then.
        if (!alive || m_tourID == tour)
            m_loading = false;
        emit changed();
        co_return;
    }
    // The same answer again (the periodic refresh) leaves the revision alone, so the panes
    // drawn from it keep their widgets, scroll position and focus.
    if (m_data != answer) {
        m_data = std::move(answer);
        ++m_revision;
    }
    m_held.kept = true;
    emit changed();

    // The right is taken from the crew just stored, so the options can only be asked for after the
    // crew's answer. The crew has been announced by then and shows while the options are still on
    // their way.
    if (m_data->canManage || m_data->canAdd) {
        const QString optionsPath = tourPath(tour) + QLatin1String("/crew/options");
        std::optional<CrewOptions> options = co_await store.fetch<CrewOptions>(optionsPath, optionsKey(tour));
        if (m_reads.isCurrent(read, tour) && !m_reads.isLatest(read, tour))
            co_return;
        if (!m_reads.isCurrent(read, tour)) {
            emit changed();
            co_return;
        }
        // An answer without options replaces the old ones too: m_options becomes null, and once
        // m_loaded is set and m_loading cleared below, optionsFailed turns true.
        if (m_options != options) {
            m_options = std::move(options);
            ++m_revision;
            ++m_optionsRevision;
        }
        m_optionsHeld.kept = m_options.has_value();
    } else if (m_options) {
        // The user has lost the right to manage or add since the last read, so options from that
        // time must not stay on offer.
        m_options.reset();
        ++m_revision;
        ++m_optionsRevision;
    }
    // The end of the first load counts as a change even if the answer equals the kept copy shown
    // before it, because what hangs on m_loaded, such as optionsFailed, can differ now.
    if (!m_loaded)
        ++m_revision;
    m_loaded = true;
    // Runs after the crew is replaced and before the last changed(), so views are not told of a
    // finished load with a selection that no longer exists.
    correctSelection();
    m_loading = false;
    emit changed();
}

// Clears what belongs to the former tour and does nothing when the tour is the same, so a periodic
// refresh keeps the selection and the invitations. The search is left alone. Nothing is emitted
// here: the callers do that once they have tried the kept copies.
void CrewModel::followTour(const QString &tour)
{
    if (m_tourID == tour)
        return;
    m_tourID = tour;
    m_held = {};
    m_optionsHeld = {};
    m_data.reset();
    m_options.reset();
    // Usually null, which clears the selection. A selection set aside for the new tour takes
    // effect here, before its crew is known; correctSelection drops it after the load if it does
    // not fit.
    m_selection = m_pendingSelection;
    m_invites.clear();
    m_toast.reset();
    m_loaded = false;
    ++m_revision;
    ++m_optionsRevision;
}

// True when a crew was put into m_data, which is why it can be read without a check after
// takeBack. Options are taken back only for a crew whose user may manage or add, as in load. Both
// revisions go up, but the caller must emit changed().
bool CrewModel::readKept(AppStore &store, const QString &tour)
{
    // Let go of while no screen showed it: read back whatever the service's state, and shown as
    // loaded, as it was.
    const bool back = m_held.letGo;
    if (!OffScreen::takeBack(store, m_data, m_held, crewKey(tour), [&] { return crewAhead().takeOrRead(store, tour, crewKey(tour)); }))
        return false;
    if (m_data->canManage || m_data->canAdd)
        OffScreen::takeBack(store, m_options, m_optionsHeld, optionsKey(tour),
                            [&] { return optionsAhead().takeOrRead(store, tour, optionsKey(tour)); });
    if (back)
        m_loaded = true;
    ++m_revision;
    ++m_optionsRevision;
    return true;
}

void CrewModel::takeKeptCopies(AppStore &store)
{
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour)
        return;
    // The crew of this tour is already in memory, so nothing is read from disk and the revision
    // stays the same.
    if (m_tourID == tour && m_data) {
        OffScreen::dateShown(store, m_held, crewKey(*tour));
        return;
    }
    // In other cases load is left to bring the crew, and the kept copy is not shown from here.
    if (!(m_held.letGo || store.offlineSince() || store.restoring()))
        return;
    follow(store);
    followTour(*tour);
    const bool taken = readKept(store, *tour);
    // Dropped whether or not a crew was found: the copies were decoded for one tour and have had
    // their use.
    dropKeptAhead();
    if (taken)
        emit changed();
}

void CrewModel::prepareKeptCopies()
{
    // An empty tour means there is no kept session to prepare for, and nothing is read.
    if (const QString tour = keptSessionTour(); !tour.isEmpty())
        prepareKeptCopies(tour);
}

void CrewModel::prepareKeptCopies(const QString &tour)
{
    crewAhead().prepare(tour, Cache::file(crewKey(tour)));
    optionsAhead().prepare(tour, Cache::file(optionsKey(tour)));
}

bool CrewModel::keptCopiesPrepared()
{
    return crewAhead().isPrepared() || optionsAhead().isPrepared();
}

// Drops a selection that the present crew or the user's rights no longer bear out: a member who is
// gone, a summary that is not sent, or another kind without the right to manage. Without a crew
// nothing can be judged, so the selection stays. The caller emits changed().
void CrewModel::correctSelection()
{
    if (!m_selection || !m_data)
        return;
    switch (m_selection->kind()) {
    case CrewSelection::member:
        if (!member(m_selection->memberID()))
            m_selection.reset();
        break;
    case CrewSelection::summary:
        if (!m_data->summary)
            m_selection.reset();
        break;
    default:
        if (!m_data->canManage)
            m_selection.reset();
        break;
    }
}

// `q` must be lower case already, since only the member's side is lowered here: "Anna" would match
// nobody, "anna" finds her. It is a plain substring search, so "nn" finds her too.
bool CrewModel::matches(const CrewMember &m, const QString &q)
{
    for (const std::optional<QString> &text : {std::optional<QString>(m.name), m.role, m.email, m.phone, m.groupName}) {
        if (text && text->toLower().contains(q))
            return true;
    }
    for (const CrewTag &tag : m.tags) {
        if (tag.name.toLower().contains(q))
            return true;
    }
    return false;
}

QList<CrewListSection> CrewModel::sections() const
{
    return sections(m_search);
}

QList<CrewListSection> CrewModel::sections(const QString &search) const
{
    // Sections come in the order of the service's groups, and people keep the order of the crew
    // within each. Groups left without people, by the search or from the start, are skipped.
    QList<CrewListSection> out;
    if (!m_data)
        return out;
    const QString q = crewTrimmed(search).toLower();
    QList<CrewMember> people;
    for (const CrewMember &m : m_data->members) {
        if (q.isEmpty() || matches(m, q))
            people.append(m);
    }
    QSet<QString> known;
    for (const CrewGroupRef &group : m_data->groups) {
        // Noted before the check for an empty section, so `known` holds the groups of the whole
        // crew and not just those shown.
        known.insert(group.id);
        CrewListSection section{group.id, group.name, group.color, {}};
        for (const CrewMember &m : std::as_const(people)) {
            if (m.groupId == group.id)
                section.members.append(m);
        }
        if (!section.members.isEmpty())
            out.append(section);
    }
    CrewListSection rest{QStringLiteral("-"), L10n::t("No group"), std::nullopt, {}};
    for (const CrewMember &m : std::as_const(people)) {
        // Takes people without a group and also those whose group is not in the list. With groups
        // "a" and "b", a member of "c" appears here instead of vanishing from the list.
        if (!m.groupId || !known.contains(*m.groupId))
            rest.members.append(m);
    }
    if (!rest.members.isEmpty())
        out.append(rest);
    return out;
}

std::optional<CrewMember> CrewModel::member(const QString &id) const
{
    if (!m_data)
        return std::nullopt;
    for (const CrewMember &m : m_data->members) {
        if (m.id == id)
            return m;
    }
    return std::nullopt;
}

void CrewModel::keepInvite(const QString &tour, const QString &memberId, const std::optional<CrewInvite> &invite)
{
    // Invitations are kept per tour; one of a tour left meanwhile is not shown on another.
    if (!invite || m_tourID != tour)
        return;
    m_invites.insert(memberId, *invite);
    emit changed();
}

// The answer is empty on success and holds the text to show on failure. The parameters that must
// outlast a co_await are taken by value, because the caller's own may be gone when the coroutine
// goes on.
QCoro::Task<CrewModel::Result> CrewModel::invite(AppStore &store, std::optional<QString> tour, QString memberId, bool send)
{
    const std::optional<QString> path = writeBase(store, tour);
    if (!path)
        co_return selectATour();
    // The store may be destroyed while the request is out, and the plain reference would not show
    // it. The pointer turns null then, and `store` must not be touched any more.
    QPointer<AppStore> alive = &store;
    QByteArray answer;
    try {
        answer = co_await store.send(memberPath(*path, memberId, "/invite"), post(), flagBody("send", send));
    } catch (const std::exception &e) {
        co_return describeError(e);
    }
    // Decoded apart from the sending, because the two failures mean different things: a failed
    // request is reported, an unreadable answer is not, as the request itself went through.
    // Reporting it would invite the user to send it again.
    std::optional<CrewInvite> invite;
    try {
        invite = Json::decode<CrewInviteResponse>(answer).invite;
    } catch (const Json::DecodeError &) {
        // The service made the invitation all the same; the reload shows the new status.
    }
    if (!alive)
        co_return std::nullopt;
    co_await load(store);
    // Kept after the reload, not before: load may move the model to another tour, and followTour
    // would clear the invitation. By now m_tourID is settled, and keepInvite can tell whether the
    // invitation still belongs here.
    keepInvite(*tour, memberId, invite);
    co_return std::nullopt;
}

QCoro::Task<CrewModel::Result> CrewModel::remind(AppStore &store, std::optional<QString> tour, QString memberId)
{
    const std::optional<QString> path = writeBase(store, tour);
    if (!path)
        co_return selectATour();
    QPointer<AppStore> alive = &store;
    const QString target = *path + QLatin1String("/crew/remind");
    const QJsonObject body{{QLatin1String("member_id"), memberId}};
    const Result error = co_await store.trySend(target, post(), body);
    if (error || !alive)
        co_return error;
    co_await load(store);
    // Set after the reload because followTour clears the toast when the tour has changed.
    setToast(L10n::t("Reminder sent."));
    co_return std::nullopt;
}

QCoro::Task<CrewModel::Result> CrewModel::remove(AppStore &store, std::optional<QString> tour, QString memberId)
{
    const std::optional<QString> path = writeBase(store, tour);
    if (!path)
        co_return selectATour();
    QPointer<AppStore> alive = &store;
    const QString target = memberPath(*path, memberId, "");
    const Result error = co_await store.trySend(target, QString::fromLatin1("DELETE"), QJsonObject());
    if (error || !alive)
        co_return error;
    co_await load(store);
    // The reload normally drops this selection in correctSelection, but a load that ends without
    // an answer never gets there, and the removed person would stay selected.
    if (m_selection && m_selection->kind() == CrewSelection::member && m_selection->memberID() == memberId)
        setSelection(std::nullopt);
    co_return std::nullopt;
}

QCoro::Task<CrewModel::Result> CrewModel::addPerson(AppStore &store, std::optional<QString> tour, CrewPersonDraft draft)
{
    const std::optional<QString> path = writeBase(store, tour);
    if (!path)
        co_return selectATour();
    // Read before the request, so the body follows the right the user had when saving; the reload
    // may bring another one.
    const bool canInvite = m_data && m_data->canInvite;
    QPointer<AppStore> alive = &store;
    QByteArray answer;
    try {
        const QString target = *path + QLatin1String("/crew");
        const QJsonObject body = draft.body(canInvite);
        answer = co_await store.send(target, post(), body);
    } catch (const std::exception &e) {
        co_return describeError(e);
    }
    std::optional<CrewAddResponse> added;
    try {
        added = Json::decode<CrewAddResponse>(answer);
    } catch (const Json::DecodeError &) {
        // The person was added; without a readable answer there is nobody to select.
    }
    if (!alive)
        co_return std::nullopt;
    co_await load(store);
    if (!added || !alive)
        co_return std::nullopt;
    const QString id = added->member.id;
    // An invitation in the answer is used as it is. Otherwise a link is asked for only when the
    // reloaded crew still allows inviting, the box was ticked and the tour is still shown. With
    // the box unticked no second request goes out.
    if (added->invite) {
        keepInvite(*tour, id, added->invite);
    } else if (m_data && m_data->canInvite && draft.invite && m_tourID == *tour) {
        // The service did not invite at once: ask for a link to pass on by hand. A failure
        // here is not reported; the person is added all the same.
        try {
            const QByteArray linkAnswer =
                co_await store.send(memberPath(*path, id, "/invite"), post(), flagBody("send", false));
            const CrewInviteResponse response = Json::decode<CrewInviteResponse>(linkAnswer);
            if (alive) {
                co_await load(store);
                keepInvite(*tour, id, response.invite);
            }
        } catch (const std::exception &) {
        }
    }
    // The person is selected only while their tour is shown: on another tour the id would point to
    // nobody.
    if (m_tourID == *tour)
        setSelection(CrewSelection::forMember(id));
    co_return std::nullopt;
}

// The common path of the writes that need nothing from the answer but success. `suffix` goes onto
// the tour's path unchanged, so callers must encode the ids in it and begin it with "/". A failed
// request returns its text without a reload, so the sheet's data stays as it was.
QCoro::Task<CrewModel::Result> CrewModel::writeAndReload(AppStore &store, std::optional<QString> tour, QString suffix,
                                                         QString method, QJsonObject body)
{
    const std::optional<QString> path = writeBase(store, tour);
    if (!path)
        co_return selectATour();
    QPointer<AppStore> alive = &store;
    const QString target = *path + suffix;
    const Result error = co_await store.trySend(target, method, body);
    if (error || !alive)
        co_return error;
    co_await load(store);
    co_return std::nullopt;
}

QCoro::Task<CrewModel::Result> CrewModel::saveMember(AppStore &store, std::optional<QString> tour, CrewMember m,
                                                     CrewMemberDraft draft)
{
    // The body is built here, before anything is sent, from the options as they are now; a reload
    // that replaces m_options cannot change what this save sends.
    return writeAndReload(store, tour, QStringLiteral("/crew/") + API::segment(m.id), QStringLiteral("PATCH"),
                          draft.body(m, m_options));
}

QCoro::Task<CrewModel::Result> CrewModel::saveGroup(AppStore &store, std::optional<QString> tour,
                                                    std::optional<CrewGroupInfo> group, CrewGroupDraft draft)
{
    // A given group is replaced under its own id; null means a new one, which has no id yet and
    // goes to the collection.
    if (group)
        return writeAndReload(store, tour, QStringLiteral("/groups/") + API::segment(group->id), QStringLiteral("PUT"),
                              draft.body());
    return writeAndReload(store, tour, QStringLiteral("/groups"), QStringLiteral("POST"), draft.body());
}

QCoro::Task<CrewModel::Result> CrewModel::deleteGroup(AppStore &store, std::optional<QString> tour, QString groupId,
                                                      QString moveTo)
{
    // Both identifiers are encoded: a group id or target with "/", "?" or "&" must not change
    // which group goes or where its people end up.
    return writeAndReload(store, tour,
                          QStringLiteral("/groups/") + API::segment(groupId) + QStringLiteral("?move_to=")
                              + API::segment(moveTo),
                          QStringLiteral("DELETE"), QJsonObject{{QStringLiteral("move_to"), moveTo}});
}

QCoro::Task<CrewModel::Result> CrewModel::saveTag(AppStore &store, std::optional<QString> tour,
                                                  std::optional<CrewTagInfo> tag, CrewTagDraft draft)
{
    if (tag)
        return writeAndReload(store, tour, QStringLiteral("/tags/") + API::segment(tag->id), QStringLiteral("PUT"),
                              draft.body(m_options));
    return writeAndReload(store, tour, QStringLiteral("/tags"), QStringLiteral("POST"), draft.body(m_options));
}

QCoro::Task<CrewModel::Result> CrewModel::deleteTag(AppStore &store, std::optional<QString> tour, QString tagId)
{
    return writeAndReload(store, tour, QStringLiteral("/tags/") + API::segment(tagId), QStringLiteral("DELETE"),
                          QJsonObject{});
}

QCoro::Task<CrewModel::Result> CrewModel::setCalendar(AppStore &store, std::optional<QString> tour, QString target,
                                                      QString action)
{
    return writeAndReload(store, tour, QStringLiteral("/calendars"), QStringLiteral("POST"),
                          QJsonObject{{QStringLiteral("target"), target}, {QStringLiteral("action"), action}});
}

QCoro::Task<std::optional<CrewProfileForm>> CrewModel::loadProfile(AppStore &store, std::optional<QString> tour,
                                                                   QString memberId)
{
    if (!tour || !store.selectedTourID())
        co_return std::nullopt;
    const QString target = memberPath(tourPath(*tour), memberId, "/profile");
    co_return co_await store.fetch<CrewProfileForm>(target);
}

QCoro::Task<CrewModel::ProfileSave> CrewModel::saveProfile(AppStore &store, std::optional<QString> tour,
                                                           QString memberId, QMap<QString, QString> values)
{
    const std::optional<QString> path = writeBase(store, tour);
    if (!path)
        co_return ProfileSave{selectATour(), std::nullopt};
    QJsonObject fields;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        fields.insert(it.key(), it.value());
    QPointer<AppStore> alive = &store;
    QByteArray answer;
    try {
        const QString target = memberPath(*path, memberId, "/profile");
        const QJsonObject body{{QLatin1String("fields"), fields}};
        answer = co_await store.send(target, QString::fromLatin1("PUT"), body);
    } catch (const std::exception &e) {
        co_return ProfileSave{describeError(e), std::nullopt};
    }
    // Both parts empty still means saved: `form` is filled only when the answer can be read, and
    // the error stays empty because the request went through.
    ProfileSave out;
    try {
        out.form = Json::decode<CrewProfileForm>(answer);
    } catch (const Json::DecodeError &) {
        // Stored all the same: the reload shows the new profile.
    }
    if (alive)
        co_await load(store);
    co_return out;
}

// Answers null for a failed request as well as for an unreadable answer, so the caller cannot tell
// them apart and has no error to show. The model's own state is not touched.
QCoro::Task<std::optional<CrewSuggestResponse>> CrewModel::suggest(AppStore &store, std::optional<QString> tour,
                                                                   QString query)
{
    if (!tour)
        co_return std::nullopt;
    // The query is encoded with the unreserved set, so "&", "+" and "#" stay part of it.
    const QString path = tourPath(*tour) + QLatin1String("/crew/suggest?q=") + API::segment(query);
    try {
        const QByteArray answer = co_await store.send(path, QString::fromLatin1("GET"));
        co_return Json::decode<CrewSuggestResponse>(answer);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<CrewImportResponse>> CrewModel::loadImport(AppStore &store, std::optional<QString> tour,
                                                                     std::optional<QString> from)
{
    if (!tour || !store.selectedTourID())
        co_return std::nullopt;
    QString path = tourPath(*tour) + QLatin1String("/crew/import");
    // Without `from` the query is left off altogether instead of being sent empty.
    if (from)
        path += QLatin1String("?from=") + API::segment(*from);
    co_return co_await store.fetch<CrewImportResponse>(path);
}

QCoro::Task<CrewModel::ImportOutcome> CrewModel::runImport(AppStore &store, std::optional<QString> tour, QString from,
                                                           QStringList people, bool invite)
{
    const std::optional<QString> path = writeBase(store, tour);
    if (!path)
        co_return ImportOutcome{selectATour(), std::nullopt};
    QPointer<AppStore> alive = &store;
    QByteArray answer;
    try {
        const QString target = *path + QLatin1String("/crew/import");
        const QJsonObject body{{QLatin1String("from"), from},
                               {QLatin1String("people"), QJsonArray::fromStringList(people)},
                               {QLatin1String("invite"), invite}};
        answer = co_await store.send(target, post(), body);
    } catch (const std::exception &e) {
        co_return ImportOutcome{describeError(e), std::nullopt};
    }
    ImportOutcome out;
    try {
        const CrewImportResult result = Json::decode<CrewImportResult>(answer);
        // Whole phrases in each language, one and many apart.
        QString done = (result.added == 1 ? L10n::t("1 person added from {source}") : L10n::t("{n} people added from {source}"))
                           .replace(QStringLiteral("{n}"), QString::number(result.added))
                           .replace(QStringLiteral("{source}"), result.source);
        if (result.mailed >= 1)
            done += QStringLiteral(" · ")
                  + (result.mailed == 1 ? L10n::t("1 invite emailed") : L10n::t("{n} invites emailed"))
                        .replace(QStringLiteral("{n}"), QString::number(result.mailed));
        out.done = done;
    } catch (const Json::DecodeError &) {
        // The people were taken over all the same; the reloads show them.
    }
    if (alive)
        co_await load(store);
    co_return out;
}
