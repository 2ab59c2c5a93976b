#include "plan/PlanModel.h"

#include "core/Answers.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/KeptAhead.h"
#include "core/OffScreen.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>

namespace {

QString overviewKey(const QString &tour)
{
    return QStringLiteral("plan-") + tour;
}

KeptAhead<PlanOverview> &keptAhead()
{
    static auto *copy = new KeptAhead<PlanOverview>;
    return *copy;
}

} // namespace

PlanModel &PlanModel::shared()
{
    static PlanModel *model = OffScreen::lettingGo(SignOut::resetting(new PlanModel)); // lives for the whole run
    return *model;
}

void PlanModel::setPage(const std::optional<PlanPage> &value)
{
    m_page = value;
    emit changed();
}

void PlanModel::setOpenJobID(const std::optional<QString> &value)
{
    m_openJobID = value;
    emit changed();
}

void PlanModel::setOpenAIID(const std::optional<QString> &value)
{
    m_openAIID = value;
    emit changed();
}

QCoro::Task<> PlanModel::load(AppStore &store)
{
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour) {
        m_overview.reset();
        m_tourID.reset();
        m_held = {};
        emit changed();
        co_return;
    }
    if (m_tourID != tour) {
        m_overview.reset();
        m_openJobID.reset();
        m_openAIID.reset();
        m_tourID = tour;
        m_held = {};
    }
    const QString path = QStringLiteral("/api/v1/tours/") + API::segment(*tour) + QStringLiteral("/plan");
    const QString key = overviewKey(*tour);
    // Let go of while no screen showed it: read back whatever the service's state. While the
    // service is out of reach the read below ends with the kept copy anyway: it shows at once,
    // so that the pages open with the tour instead of the loading figure.
    OffScreen::takeBack(store, m_overview, m_held, key, [&] { return keptAhead().takeOrRead(store, *tour, key); });
    keptAhead().drop(); // taken, or the service answers and its answer is read instead
    m_loading = true;
    emit changed();
    QPointer<AppStore> guard = &store;
    const AnswerGate::Ticket ticket = m_loadGate.ask(store);
    auto answer = co_await store.fetch<PlanOverview>(path, key);
    if (!guard)
        co_return;
    // An answer of another session or for a tour no longer selected is dropped; so is an older
    // read answered after a newer one (a refresh while the page's own read is out), which
    // would put older plans back. The newer read ends the loading.
    const bool latest = m_loadGate.isLatest(ticket);
    if (latest || !m_loadGate.isCurrent(ticket))
        m_loading = false;
    if (latest && answer) {
        m_overview = std::move(answer);
        m_held.kept = true;
    }
    emit changed();
}

void PlanModel::letGo()
{
    // A page asked to open a job keeps what it opens with, and a load under way its overview.
    if (m_tourID && !m_loading && !m_openJobID && !m_openAIID)
        OffScreen::letGoOf(m_overview, m_held, overviewKey(*m_tourID));
}

QCoro::Task<> PlanModel::afterChange(AppStore &store, bool tours)
{
    QPointer<AppStore> guard = &store;
    co_await load(store);
    if (!guard)
        co_return;
    co_await store.loadDays();
    if (!guard)
        co_return;
    if (tours) {
        co_await store.loadTours();
        if (!guard)
            co_return;
    }
    if (store.selectedDate())
        co_await store.loadDay();
}

bool PlanModel::canEdit() const
{
    return m_overview && m_overview->tour.canEdit.value_or(false);
}

QList<PlanPage> PlanModel::pages(const AppStore &store) const
{
    const PlanTour *tour = m_overview ? &m_overview->tour : nullptr;
    QList<PlanPage> out;
    for (const PlanPage page : PlanPage::allCases()) {
        bool visible = false;
        switch (page) {
        case PlanPage::routing:
        case PlanPage::tour:
        case PlanPage::bunks:
        case PlanPage::gear:
            visible = true;
            break;
        case PlanPage::tourbook:
            if (tour && tour->pdf)
                visible = *tour->pdf;
            else
                visible = store.access() && store.access()->pdf;
            break;
        case PlanPage::imports:
            visible = tour && tour->importKinds && !tour->importKinds->isEmpty();
            break;
        case PlanPage::ai:
            visible = tour && tour->aiEnabled.value_or(false) && tour->aiKinds && !tour->aiKinds->isEmpty();
            break;
        case PlanPage::designer:
            visible = (tour && tour->pdf.value_or(false)) || store.can(QStringLiteral("schedule")) ||
                      store.can(QStringLiteral("notes"));
            break;
        }
        if (visible)
            out << page;
    }
    return out;
}

void PlanModel::prepareKeptCopy()
{
    keptAhead().prepareForSession(overviewKey);
}

void PlanModel::prepareKeptCopy(const QString &tour)
{
    keptAhead().prepare(tour, Cache::file(overviewKey(tour)));
}

bool PlanModel::keptCopyPrepared()
{
    return keptAhead().isPrepared();
}

std::optional<QString> PlanModel::base(const AppStore &store)
{
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour)
        return std::nullopt;
    return QStringLiteral("/api/v1/tours/") + API::segment(*tour);
}

void PlanModel::reset()
{
    keptAhead().drop(); // another session's copy is not kept around
    m_page.reset();
    m_overview.reset();
    m_loading = false;
    m_openJobID.reset();
    m_openAIID.reset();
    m_tourID.reset();
    m_held = {};
    emit changed();
}

void PlanModel::setOverviewForTesting(const std::optional<PlanOverview> &overview, const std::optional<QString> &tour)
{
    m_overview = overview;
    m_tourID = tour;
    m_held = {};
    emit changed();
}

QString planQuery(const QList<QPair<QString, QString>> &items)
{
    // Every byte outside the unreserved set is escaped, so "&", "=", "+" and "#" in a value
    // arrive as they were typed.
    QStringList parts;
    parts.reserve(items.size());
    for (const auto &[name, value] : items)
        parts << QString::fromLatin1(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
    return parts.join(QLatin1Char('&'));
}

QString planCamel(const QString &key)
{
    const QStringList pieces = key.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        return key;
    QString out = pieces.first().toLower();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        out += piece.left(1).toUpper() + piece.mid(1).toLower();
    }
    return out;
}

std::optional<QString> planVal(const std::optional<QMap<QString, QString>> &dict, const QString &key)
{
    if (!dict || dict->isEmpty())
        return std::nullopt;
    const auto camel = dict->constFind(planCamel(key));
    if (camel != dict->constEnd())
        return *camel;
    const auto plain = dict->constFind(key);
    if (plain != dict->constEnd())
        return *plain;
    return std::nullopt;
}
