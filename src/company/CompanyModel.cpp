#include "company/CompanyModel.h"

#include "company/CompanyKeptInfo.h"
#include "core/Answers.h"
#include "core/AppStore.h"
#include "core/OffScreen.h"

using namespace Qt::StringLiterals;

CompanyModel &CompanyModel::shared()
{
    static CompanyModel *model = OffScreen::lettingGo(SignOut::resetting(new CompanyModel)); // lives for the whole run
    return *model;
}

namespace {

QString artistsKey(bool archived)
{
    return archived ? u"company-artists-arch"_s : u"company-artists"_s;
}

} // namespace

void CompanyModel::letGo()
{
    // A record a write has set since its read, and one with no copy on disk to come back from,
    // stay.
    const auto goes = [this](auto &record, const QString &key) { OffScreen::letGoOf(record, m_held[key], key); };
    goes(m_info, u"company"_s);
    goes(m_team, u"company-team"_s);
    goes(m_billing, u"company-billing"_s);
    const QString artists = artistsKey(m_showArchived);
    OffScreen::letGoOf(m_artistsLoaded, m_held[artists], artists, [this] {
        m_artists = {};
        m_nArchived = 0;
        m_artistsLoaded = false;
    });
    OffScreen::letGoOf(m_dayTypesLoaded, m_held[u"company-daytypes"_s], u"company-daytypes"_s, [this] {
        m_dayTypes = {};
        m_dayTypesLoaded = false;
    });
}

void CompanyModel::setSelection(const std::optional<CompanySection> &value)
{
    if (value == m_selection)
        return;
    m_selection = value;
    emit selectionChanged();
    emit changed();
}

void CompanyModel::setInfo(const std::optional<CompanyInfo> &value)
{
    m_held[u"company"_s].kept = false;
    m_info = value;
    emit changed();
}

void CompanyModel::setTeam(const std::optional<CompanyTeam> &value)
{
    m_held[u"company-team"_s].kept = false;
    m_team = value;
    emit changed();
}

void CompanyModel::setShowArchived(bool value)
{
    if (value == m_showArchived)
        return;
    m_showArchived = value;
    emit showArchivedChanged();
    emit changed();
}

void CompanyModel::setDayTypes(const QList<CompanyDayType> &value)
{
    m_held[u"company-daytypes"_s].kept = false;
    m_dayTypes = value;
    emit changed();
}

void CompanyModel::raiseLogoVersion()
{
    ++m_logoVersion;
    emit changed();
}

void CompanyModel::setFailed(CompanySection section, bool failed)
{
    if (failed == m_failed.contains(section.rawValue()))
        return;
    if (failed)
        m_failed.insert(section.rawValue());
    else
        m_failed.remove(section.rawValue());
    emit changed();
}

namespace {

// One read through the cached fetch: the answer (or nothing), or no result at all when the
// user signed out meanwhile, so that nothing of the old session is applied.
template <class T>
QCoro::Task<std::optional<std::optional<T>>> readForSession(AppStore &store, QString path, QString key)
{
    QPointer<AppStore> guard = &store;
    const quint64 session = store.session();
    std::optional<T> answer = co_await store.fetch<T>(path, key);
    if (!guard || session != guard->session())
        co_return std::nullopt;
    co_return std::optional<std::optional<T>>(std::move(answer));
}

} // namespace

template <class T>
QCoro::Task<> CompanyModel::loadRecord(AppStore &store, CompanySection section, QString path, QString key,
                                       std::optional<T> &record)
{
    setFailed(section, false);
    // While the service is out of reach the read below ends with the kept copy anyway: it shows
    // at once, so that the pane opens with it instead of the loading figure. A record let go of
    // while no screen showed it comes back the same way, whatever the service's state.
    if (OffScreen::takeBack(store, record, m_held[key], key, [&] { return store.keptCopy<T>(key); }))
        emit changed();
    // The pane's own read and a refresh can be out at once: only the last one asked is
    // applied, so that an older answer that comes last never puts older values back.
    AnswerGate &gate = m_gates[key];
    const AnswerGate::Ticket ticket = gate.askOutsideTours(store);
    auto answer = co_await readForSession<T>(store, path, key);
    if (!answer || !m_gates[key].isLatest(ticket))
        co_return;
    if (*answer) {
        record = std::move(**answer);
        m_held[key].kept = true;
        emit changed();
    } else if (!record) {
        setFailed(section, true);
    }
}

void CompanyModel::takeKeptInfo(AppStore &store)
{
    // The record decoded ahead is what a read would show first: it is taken instead of
    // decoding the file. It serves only the first showing while copies show first.
    if (!m_info && (store.offlineSince() || store.restoring())) {
        if (std::optional<CompanyInfo> kept = CompanyKeptInfo::take()) {
            setInfo(kept);
            m_held[u"company"_s].kept = true; // the read's copy, decoded ahead
        }
    } else {
        CompanyKeptInfo::drop();
    }
}

QCoro::Task<> CompanyModel::loadInfo(AppStore &store)
{
    takeKeptInfo(store);
    return loadRecord<CompanyInfo>(store, CompanySection::settings, u"/api/v1/company"_s, u"company"_s, m_info);
}

QCoro::Task<> CompanyModel::loadTeam(AppStore &store)
{
    return loadRecord<CompanyTeam>(store, CompanySection::team, u"/api/v1/company/team"_s, u"company-team"_s, m_team);
}

QCoro::Task<> CompanyModel::loadArtists(AppStore &store)
{
    const bool archived = m_showArchived;
    const QString path = archived ? u"/api/v1/company/artists?archived=1"_s : u"/api/v1/company/artists"_s;
    const QString key = artistsKey(archived);
    if (std::optional<CompanyArtistsResponse> kept = OffScreen::takeBackUnless<CompanyArtistsResponse>(
            m_artistsLoaded, store, m_held[key], key, [&] { return store.keptCopy<CompanyArtistsResponse>(key); })) {
        m_artists = kept->artists;
        m_nArchived = kept->nArchived;
        m_artistsLoaded = true;
        emit changed();
    }
    AnswerGate &gate = m_gates[u"company-artists"_s];
    const AnswerGate::Ticket ticket = gate.askOutsideTours(store, archived);
    auto answer = co_await readForSession<CompanyArtistsResponse>(store, path, key);
    if (!answer)
        co_return;
    // A list for the checkbox's earlier state would show archived artists under an unticked
    // box (or hide them under a ticked one): the load of the current state brings its own. So
    // does a newer read of the same state answered first.
    const AnswerGate &after = m_gates[u"company-artists"_s];
    if (after.isCurrent(ticket, m_showArchived) && !after.isLatest(ticket, m_showArchived))
        co_return;
    if (*answer && archived == m_showArchived) {
        m_artists = (*answer)->artists;
        m_nArchived = (*answer)->nArchived;
        m_held[key].kept = true;
    }
    m_artistsLoaded = true;
    emit changed();
}

QCoro::Task<> CompanyModel::loadDayTypes(AppStore &store)
{
    if (std::optional<CompanyDayTypesResponse> kept = OffScreen::takeBackUnless<CompanyDayTypesResponse>(
            m_dayTypesLoaded, store, m_held[u"company-daytypes"_s], u"company-daytypes"_s,
            [&] { return store.keptCopy<CompanyDayTypesResponse>(u"company-daytypes"_s); })) {
        m_dayTypes = kept->dayTypes;
        m_dayTypesLoaded = true;
        emit changed();
    }
    AnswerGate &gate = m_gates[u"company-daytypes"_s];
    const AnswerGate::Ticket ticket = gate.askOutsideTours(store);
    auto answer =
        co_await readForSession<CompanyDayTypesResponse>(store, u"/api/v1/company/day-types"_s, u"company-daytypes"_s);
    if (!answer || !m_gates[u"company-daytypes"_s].isLatest(ticket))
        co_return;
    if (*answer) {
        m_dayTypes = (*answer)->dayTypes;
        m_held[u"company-daytypes"_s].kept = true;
    }
    m_dayTypesLoaded = true;
    emit changed();
}

QCoro::Task<> CompanyModel::loadBilling(AppStore &store)
{
    return loadRecord<CompanyBilling>(store, CompanySection::invoices, u"/api/v1/company/billing"_s, u"company-billing"_s,
                                      m_billing);
}

QCoro::Task<> CompanyModel::load(std::optional<CompanySection> section, AppStore &store)
{
    switch (section.value_or(CompanySection::settings)) {
    case CompanySection::settings: co_await loadInfo(store); break;
    case CompanySection::team: co_await loadTeam(store); break;
    case CompanySection::artists: co_await loadArtists(store); break;
    case CompanySection::dayTypes: co_await loadDayTypes(store); break;
    case CompanySection::invoices: co_await loadBilling(store); break;
    }
}

void CompanyModel::reset()
{
    CompanyKeptInfo::drop(); // another session's record is not kept around
    const bool selectionMoved = m_selection != std::optional<CompanySection>(CompanySection::settings);
    const bool archivedMoved = m_showArchived;
    m_selection = CompanySection::settings;
    m_info.reset();
    m_team.reset();
    m_artists.clear();
    m_artistsLoaded = false;
    m_nArchived = 0;
    m_showArchived = false;
    m_dayTypes.clear();
    m_dayTypesLoaded = false;
    m_billing.reset();
    m_logoVersion = 0;
    m_failed.clear();
    m_held.clear();
    for (AnswerGate &gate : m_gates)
        gate.invalidate();
    if (selectionMoved)
        emit selectionChanged();
    if (archivedMoved)
        emit showArchivedChanged();
    emit changed();
}

void CompanyModel::bind(AppStore &store)
{
    if (m_bound)
        return;
    m_bound = &store;
}
