#include "money/MoneyModel.h"

#include "core/Answers.h"
#include "core/TourScope.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "core/OffScreen.h"
#include "money/MoneyKeptCopies.h"
#include "money/MoneySelection.h"
#include "money/MoneyText.h"
#include "money/MoneyTicketReport.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QUrlQuery>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Puts an answer in its slot and says whether it differed: the pages are built again only for
// a record that changed, so a refresh bringing the same answer keeps the user's place.
template <class T>
bool replaced(std::optional<T> &slot, std::optional<T> value)
{
    if (slot == value)
        return false;
    slot = std::move(value);
    return true;
}

} // namespace

MoneyModel &MoneyModel::shared()
{
    static MoneyModel *model = OffScreen::lettingGo(SignOut::resetting(new MoneyModel)); // lives for the whole run
    return *model;
}

void MoneyModel::letGo()
{
    // What a sheet, a chosen file or a load under way works on stays, and so do figures with no
    // copy on disk to come back from; the lists go with the figures or not at all.
    if (!m_tourID || m_loading || m_sheet || m_pendingFile
        || (m_budget && !OffScreen::givesBack(u"money-budget-"_s + *m_tourID))
        || (m_invoices && !OffScreen::givesBack(u"money-invoices-"_s + *m_tourID))
        || !OffScreen::letGoOf(m_overview, m_overviewHeld, u"money-"_s + *m_tourID))
        return;
    OffScreen::letGoOf(m_budget, m_budgetHeld, u"money-budget-"_s + *m_tourID);
    OffScreen::letGoOf(m_invoices, m_invoicesHeld, u"money-invoices-"_s + *m_tourID);
    m_keptRead.clear();
    ++m_listRevision;
    ++m_overviewRevision;
    ++m_budgetRevision;
}

std::optional<QString> MoneyModel::base(const AppStore &store)
{
    if (!store.selectedTourID())
        return std::nullopt;
    return u"/api/v1/tours/"_s + API::segment(*store.selectedTourID()) + u"/money"_s;
}

void MoneyModel::setSelection(const std::optional<QString> &value)
{
    m_selection = value;
    emit changed();
}

void MoneyModel::setSheet(const std::optional<MoneySheet> &value)
{
    m_sheet = value;
    emit changed();
}

void MoneyModel::setPendingFile(const std::optional<MoneyFilePicker::Picked> &value)
{
    m_pendingFile = value;
    emit changed();
}

void MoneyModel::setShow(const std::optional<MoneyShow> &value)
{
    m_show = value;
    ++m_detailRevision;
    emit changed();
}

void MoneyModel::setInvoice(const std::optional<MoneyInvoice> &value)
{
    m_invoice = value;
    ++m_detailRevision;
    emit changed();
}

AnswerGate::Ticket MoneyModel::askShowing(AppStore &store, const std::optional<QString> &tourID,
                                          const std::optional<QString> &selection)
{
    // Without a tour nothing of money shows: a ticket of no tour is never current.
    const TourScope scope = tourID ? TourScope::ofTour(store, *tourID) : TourScope();
    return m_writeGate.ask(scope, selection ? QVariant(*selection) : QVariant());
}

bool MoneyModel::isShowing(const AnswerGate::Ticket &ticket) const
{
    const QVariant shown = ticket.what().isValid() ? QVariant(m_selection.value_or(QString())) : QVariant();
    return m_writeGate.isCurrent(ticket, shown);
}

void MoneyModel::setAccess(const MoneyAccessList &value, const AnswerGate::Ticket &ticket)
{
    if (!isShowing(ticket))
        return;
    m_access = value;
    m_accessTourID = ticket.tourID();
    ++m_detailRevision;
    emit changed();
}

void MoneyModel::clearRecords()
{
    m_keptRead.clear();
    m_overview.reset();
    m_budget.reset();
    m_invoices.reset();
    m_show.reset();
    m_invoice.reset();
    m_papers.reset();
    m_access.reset();
    m_accessTourID.reset();
    m_overviewHeld = {};
    m_budgetHeld = {};
    m_invoicesHeld = {};
    ++m_detailRevision;
    ++m_listRevision;
    ++m_overviewRevision;
    ++m_budgetRevision;
}

void MoneyModel::reset()
{
    MoneyKeptCopies::drop(); // another session's copies are not kept around
    clearRecords();
    m_selection.reset();
    m_pendingSelection.reset();
    m_sheet.reset();
    m_loading = false;
    m_detailLoading = false;
    m_gate = Gate::ok;
    m_gateMessage.reset();
    m_pendingFile.reset();
    m_tourID.reset();
    emit changed();
}

template <class T>
QCoro::Task<std::optional<T>> MoneyModel::get(AppStore &store, QString path, QString cacheKey, bool gateCheck, bool remembered)
{
    QPointer<AppStore> alive = &store;
    const quint64 session = store.session();
    // While the service is out of reach each of the area's reads ends with its kept copy as it
    // opens: a copy read at an opening before, from the file as it still is, is taken as read.
    AppStore::Remembered<T> kept;
    if (remembered) {
        kept = [this](const QString &key) -> std::optional<std::pair<T, QDateTime>> {
            const QFileInfo file(Cache::file(key));
            const auto read = m_keptRead.constFind(key);
            if (read == m_keptRead.cend() || read->modified != file.lastModified() || read->size != file.size())
                return std::nullopt;
            if (const T *value = std::any_cast<T>(&read->value))
                return std::make_pair(*value, read->modified);
            return std::nullopt;
        };
    }
    // A refused read of the overview is the area's own locked page, not a status-bar message.
    QList<int> handBack;
    if (gateCheck)
        handBack.append(403);
    AppStore::Read<T> read = co_await store.read<T>(path, cacheKey, handBack, kept);
    // An answer of an earlier session is neither shown nor kept.
    if (!alive || session != store.session())
        co_return std::nullopt;
    if (read.value) {
        if (read.keptSince && remembered) {
            // The file as decoded: one written anew meanwhile is read again next time.
            const QFileInfo file(Cache::file(cacheKey));
            if (file.lastModified() == *read.keptSince)
                m_keptRead.insert(cacheKey, KeptRead{*read.keptSince, file.size(), *read.value});
            else
                m_keptRead.remove(cacheKey);
        } else if (!store.offlineSince()) {
            m_keptRead.remove(cacheKey); // written anew
        }
        if (gateCheck && !store.offlineSince() && m_gate != Gate::ok) {
            m_gate = Gate::ok;
            emit changed();
        }
        co_return std::move(read.value);
    }
    if (read.refused) {
        m_gate = Gate::denied;
        m_gateMessage = read.message;
        emit changed();
    }
    co_return std::nullopt;
}

QCoro::Task<> MoneyModel::load(AppStore &store)
{
    const std::optional<QString> selected = store.selectedTourID();
    if (!selected) {
        clearRecords();
        m_tourID.reset();
        emit changed();
        co_return;
    }
    const QString tour = *selected;
    if (m_tourID != tour) {
        clearRecords();
        m_selection = m_pendingSelection.value_or(u"overview"_s);
        m_gate = Gate::ok;
        m_tourID = tour;
    }
    m_pendingSelection.reset();
    const QString base = *MoneyModel::base(store);

    // While the service is out of reach the reads below end with the kept copies anyway: they
    // show at once, so that money opens with its figures instead of the loading figure.
    // Mostly decoded ahead on worker threads by now; else read here.
    // Let go of while no screen showed them, they are read back whatever the service's state.
    if (OffScreen::takeBack(store, m_overview, m_overviewHeld, u"money-"_s + tour,
                            [&] { return MoneyKeptCopies::takeOverview(store, tour); })) {
        ++m_listRevision;
        ++m_overviewRevision;
        if (m_overview->rights.budget && !m_budget) {
            OffScreen::takeBack(store, m_budget, m_budgetHeld, u"money-budget-"_s + tour,
                                [&] { return MoneyKeptCopies::takeBudget(store, tour); });
            ++m_budgetRevision;
        }
        if (m_overview->rights.invoices)
            OffScreen::takeBack(store, m_invoices, m_invoicesHeld, u"money-invoices-"_s + tour,
                                [&] { return MoneyKeptCopies::takeInvoices(store, tour); });
    }
    MoneyKeptCopies::drop(); // taken, or the service answers and its answers are read instead
    m_loading = true;
    emit changed();
    QPointer<AppStore> alive = &store;
    // The screen's own read and a refresh can be out at once: only the last one asked is
    // applied, so that an older answer that comes last never puts older figures back.
    const AnswerGate::Ticket ticket = m_loadGate.ask(store);
    std::optional<MoneyOverview> overview = co_await get<MoneyOverview>(store, base, u"money-"_s + tour, true, true);
    if (!alive)
        co_return;
    if (!m_loadGate.isLatest(ticket)) {
        if (!m_loadGate.isCurrent(ticket))
            m_loading = false; // another tour: its own read ends the loading
        emit changed();
        co_return;
    }
    m_loading = false;
    if (replaced(m_overview, overview)) {
        ++m_listRevision;
        ++m_overviewRevision;
    }
    m_overviewHeld.kept = m_overview.has_value();
    emit changed();
    if (!overview)
        co_return;

    const auto stillCurrent = [&] { return alive && m_loadGate.isLatest(ticket); };
    if (overview->rights.budget) {
        std::optional<MoneyBudget> budget = co_await get<MoneyBudget>(store, base + u"/budget"_s, u"money-budget-"_s + tour, false, true);
        if (budget && stillCurrent()) {
            m_budgetHeld.kept = true;
            if (replaced(m_budget, budget)) {
                ++m_listRevision;
                ++m_budgetRevision;
                emit changed();
            }
        }
    } else if (replaced(m_budget, std::optional<MoneyBudget>())) {
        ++m_listRevision;
        ++m_budgetRevision;
        emit changed();
    }
    if (!alive)
        co_return;
    if (overview->rights.invoices) {
        std::optional<MoneyInvoices> invoices =
            co_await get<MoneyInvoices>(store, base + u"/invoices"_s, u"money-invoices-"_s + tour, false, true);
        if (invoices && stillCurrent()) {
            m_invoicesHeld.kept = true;
            if (replaced(m_invoices, invoices)) {
                ++m_listRevision;
                emit changed();
            }
        }
    } else if (replaced(m_invoices, std::optional<MoneyInvoices>())) {
        ++m_listRevision;
        emit changed();
    }
}

QCoro::Task<> MoneyModel::loadDetail(AppStore &store)
{
    if (!store.selectedTourID() || !m_selection)
        co_return;
    const QString tour = *store.selectedTourID();
    const QString selection = *m_selection;
    const QString base = *MoneyModel::base(store);
    QPointer<AppStore> alive = &store;
    // Matrix and access list belong to one tour: an answer for a tour or page that is no
    // longer on screen is dropped, so an access save never goes to another tour's members.
    // Nor is an older read of the same page answered after a newer one.
    const AnswerGate::Ticket ticket = m_detailGate.ask(store, selection);
    const auto stillCurrent = [&] { return alive && m_detailGate.isLatest(ticket, m_selection.value_or(QString())); };

    m_detailLoading = true;
    emit changed();
    switch (MoneySelection::page(selection)) {
    case MoneySelection::Page::show: {
        const auto [day, artist] = *MoneySelection::showParts(selection);
        QUrlQuery query;
        query.addQueryItem(u"artist"_s, artist);
        // A "+" stays literal in a query, where servers read it as a blank.
        const QString encoded = query.toString(QUrl::FullyEncoded).replace(u'+', u"%2B"_s);
        std::optional<MoneyShow> show = co_await get<MoneyShow>(store, base + u"/shows/"_s + API::segment(day) + u'?' + encoded,
                                                                u"money-show-"_s + tour + u'-' + day + u'-' + artist, false);
        if (stillCurrent() && replaced(m_show, show))
            ++m_detailRevision;
        break;
    }
    case MoneySelection::Page::invoice: {
        const QString id = *MoneySelection::invoiceId(selection);
        std::optional<MoneyInvoice> invoice = co_await get<MoneyInvoice>(
            store, base + u"/invoices/"_s + API::segment(id), u"money-invoice-"_s + tour + u'-' + id, false);
        if (stillCurrent() && replaced(m_invoice, invoice))
            ++m_detailRevision;
        break;
    }
    case MoneySelection::Page::papers: {
        std::optional<MoneyPapers> papers =
            co_await get<MoneyPapers>(store, base + u"/papers"_s, u"money-papers-"_s + tour, false);
        if (stillCurrent() && replaced(m_papers, papers))
            ++m_detailRevision;
        break;
    }
    case MoneySelection::Page::access: {
        std::optional<MoneyAccessList> access =
            co_await get<MoneyAccessList>(store, base + u"/access"_s, u"money-access-"_s + tour, false);
        if (stillCurrent()) {
            m_accessTourID = access ? std::optional<QString>(tour) : std::nullopt;
            if (replaced(m_access, access))
                ++m_detailRevision;
        }
        break;
    }
    default:
        break;
    }
    m_detailLoading = false;
    emit changed();
}

std::optional<QString> MoneyModel::showPath(const AppStore &store, const MoneyShow &show, const QString &suffix)
{
    const std::optional<QString> money = base(store);
    if (!money)
        return std::nullopt;
    QUrlQuery query;
    query.addQueryItem(u"artist"_s, show.artist.id);
    return *money + u"/shows/"_s + API::segment(show.date) + suffix + u'?'
        + query.toString(QUrl::FullyEncoded).replace(u'+', u"%2B"_s);
}

QCoro::Task<std::optional<QString>> MoneyModel::changeShow(AppStore &store, QString tourID, QString showKey, QString path,
                                                           QString method, std::optional<QJsonObject> body)
{
    QPointer<AppStore> alive = &store;
    const AnswerGate::Ticket ticket = askShowing(store, tourID, showKey);
    // An answer that is no show still means the change was made: the reload below shows it.
    const AppStore::Written<MoneyShow> written = co_await store.write<MoneyShow>(path, method, body);
    const std::optional<QString> error = written.happened() ? std::nullopt : written.error;
    if (!alive || written.stale)
        co_return error;
    if (written.value && isShowing(ticket))
        setShow(*written.value);
    // A refused change changed nothing: the error shows at once, over the figures as they are.
    if (!error)
        co_await load(store);
    co_return error;
}

QCoro::Task<std::optional<QString>> MoneyModel::applyTickets(AppStore &store, QString path, QJsonObject body)
{
    QPointer<AppStore> alive = &store;
    const AppStore::Written<MoneyTicketApplied> written = co_await store.write<MoneyTicketApplied>(path, u"POST"_s, body);
    if (!written.happened())
        co_return written.error;
    if (!alive || written.stale)
        co_return std::nullopt;
    // The counts were added even when the answer does not say how many.
    if (written.value)
        store.setBanner(MoneyText::counted(written.value->added, "1 ticket count added.", "%d ticket counts added."));
    else
        store.setBanner(L10n::t("Ticket counts added."));
    co_await load(store);
    if (alive)
        co_await loadDetail(store);
    co_return std::nullopt;
}

QCoro::Task<> MoneyModel::openSettlement(AppStore &store, QString date)
{
    QPointer<AppStore> alive = &store;
    if (m_tourID != store.selectedTourID() || !m_overview)
        co_await load(store);
    if (!alive)
        co_return;
    if (m_overview) {
        for (const MoneyRow &row : m_overview->rows) {
            if (row.date.left(10) == date.left(10)) {
                m_pendingSelection.reset();
                setSelection(row.id());
                break;
            }
        }
    }
    store.setAppArea(std::nullopt);
    store.setSection(TourSection::money);
}

void MoneyModel::openFile(AppStore &store, const std::optional<QString> &path, const QString &name)
{
    if (!path)
        return;
    [](MoneyModel *model, AppStore *store, QString path, QString name) -> QCoro::Task<> {
        co_await model->download(*store, path, name);
    }(this, &store, *path, name);
}

QCoro::Task<std::optional<QString>> MoneyModel::download(AppStore &store, QString path, QString name)
{
    // The path comes from the service: the download road reads it only from the configured
    // server.
    QPointer<AppStore> alive = &store;
    // Written as it arrives; where it went or why it failed is on the status bar.
    const std::optional<QString> file = co_await store.downloadToDownloads(path, name, {}, AppStore::Elsewhere::refused);
    if (!alive || !file)
        co_return std::nullopt;
    Desktop::openDocument(*file);
    co_return file;
}
