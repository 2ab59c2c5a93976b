#include "merch/MerchModel.h"

#include "core/TourScope.h"

#include "core/Answers.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "core/OffScreen.h"
#include "merch/MerchCsv.h"

#include <QtCore/QPointer>
#include <QtCore/QUrlQuery>

namespace {

QString overviewKey(const QString &tour, const QString &artist)
{
    return QStringLiteral("merch-") + tour + QLatin1Char('-') + artist;
}

QString itemsKey(const QString &tour, const QString &artist)
{
    return QStringLiteral("merch-items-") + tour + QLatin1Char('-') + artist;
}

} // namespace

MerchModel &MerchModel::shared()
{
    static MerchModel *model = OffScreen::lettingGo(SignOut::resetting(new MerchModel)); // lives for the whole run
    return *model;
}

void MerchModel::setItems(const std::optional<MerchItemsResponse> &value)
{
    m_items = value;
    m_held.kept = false; // a write's: the copy on disk is the read's before it
    m_itemsHeld.kept = false;
    emit changed();
}

void MerchModel::setSelection(const std::optional<MerchSelection> &value)
{
    m_selection = value;
    emit changed();
}

void MerchModel::setSheet(const std::optional<MerchSheetKind> &value)
{
    m_sheet = value;
    emit changed();
}

void MerchModel::setArtist(const QString &value)
{
    m_artist = value;
    emit changed();
}

void MerchModel::bumpRevision()
{
    ++m_revision;
    emit changed();
}

void MerchModel::setToast(const std::optional<QString> &value)
{
    m_toast = value;
    emit changed();
}

std::optional<QString> MerchModel::base(const AppStore &store)
{
    const auto &tour = store.selectedTourID();
    if (!tour)
        return std::nullopt;
    return QStringLiteral("/api/v1/tours/") + API::segment(*tour) + QStringLiteral("/merch");
}

std::optional<QString> MerchModel::base(const TourScope &scope)
{
    if (!scope.isCurrent())
        return std::nullopt;
    return scope.path(QStringLiteral("/merch"));
}

QString MerchModel::query() const
{
    if (m_artist == QLatin1String("all"))
        return QString();
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("artist"), QString::fromLatin1(QUrl::toPercentEncoding(m_artist)));
    return QLatin1Char('?') + q.query(QUrl::FullyEncoded);
}

QCoro::Task<> MerchModel::load(AppStore &store)
{
    QPointer<AppStore> storeGuard = &store;
    const std::optional<QString> tour = store.selectedTourID();
    if (!tour) {
        m_tourID.reset();
        m_overview.reset();
        m_items.reset();
        m_held = {};
        m_itemsHeld = {};
        m_loaded = false;
        emit changed();
        co_return;
    }
    const QString t = *tour;
    if (!m_tourID || *m_tourID != t) {
        m_tourID = t;
        m_overview.reset();
        m_items.reset();
        m_held = {};
        m_itemsHeld = {};
        m_selection = m_pendingSelection ? m_pendingSelection : std::optional(MerchSelection(MerchSelection::overview));
        m_artist = QStringLiteral("all");
        m_toast.reset();
        m_loaded = false;
    }
    m_pendingSelection.reset();
    const QString base = QStringLiteral("/api/v1/tours/") + API::segment(t) + QStringLiteral("/merch");
    QString artist = m_artist;
    // Let go of while no screen showed them: read back whatever the service's state, the items
    // with the figures. While the service is out of reach the reads below end with the kept
    // copies anyway: they show at once, so that merch opens with its figures instead of the
    // loading figure.
    if (OffScreen::takeBack(store, m_overview, m_held, overviewKey(t, artist),
                            [&] { return store.keptCopy<MerchOverview>(overviewKey(t, artist)); })) {
        if (m_overview->rights && m_overview->rights->canEditItems)
            OffScreen::takeBack(store, m_items, m_itemsHeld, itemsKey(t, artist),
                                [&] { return store.keptCopy<MerchItemsResponse>(itemsKey(t, artist)); });
        m_loaded = true;
        validateSelection();
    }
    m_loading = true;
    emit changed();

    // An answer is for the tour and artist filter it was asked with; once either has moved on
    // (or the user signed out) it is not shown, though the store keeps it under its own key.
    // Nor is it when a newer read was asked meanwhile (a refresh while the screen's own read is
    // out): an older answer that comes last must not put older figures back.
    AnswerGate::Ticket ticket = m_loadGate.ask(store, artist);
    auto stillCurrent = [&](const QString &artist) {
        return storeGuard && m_artist == artist && m_loadGate.isLatest(ticket, artist);
    };
    // Overtaken by a newer read of the same tour and filter, which ends the loading.
    auto overtaken = [&](const QString &artist) {
        return storeGuard && m_artist == artist && m_loadGate.isCurrent(ticket, artist);
    };

    std::optional<MerchOverview> answer = co_await store.fetch<MerchOverview>(base + query(), overviewKey(t, artist));
    if (!answer && artist != QLatin1String("all") && stillCurrent(artist)) {
        m_artist = artist = QStringLiteral("all");
        ticket = m_loadGate.ask(store, artist);
        emit changed();
        answer = co_await store.fetch<MerchOverview>(base, overviewKey(t, artist));
    }
    if (!stillCurrent(artist)) {
        // The load that changed the filter or tour, or the newer read, brings its own answer;
        // this one only ends (the loading too, unless the newer read is still out).
        if (!overtaken(artist))
            m_loading = false;
        emit changed();
        co_return;
    }
    // An answer the same as what shows (out of reach, the kept copy read again) keeps the copy
    // that shows: the screens compare what they were built from with the model's at every
    // change, and the same data compares at once where an equal copy compares field by field.
    const bool sameOverview = answer == m_overview;
    if (!sameOverview)
        m_overview = answer;

    if (answer && answer->rights && answer->rights->canEditItems) {
        if (!sameOverview)
            emit changed();
        auto items = co_await store.fetch<MerchItemsResponse>(base + QStringLiteral("/items") + query(), itemsKey(t, artist));
        if (overtaken(artist) && !stillCurrent(artist)) {
            emit changed();
            co_return;
        }
        if (stillCurrent(artist) && items != m_items)
            m_items = items;
    } else {
        m_items.reset();
    }
    m_loaded = true;
    m_held.kept = true; // the reads' answers, as kept on disk
    m_itemsHeld.kept = m_items.has_value();
    validateSelection();
    m_loading = false;
    emit changed();
}

void MerchModel::letGo()
{
    if (!m_tourID || m_sheet || m_loading
        || (m_items && !OffScreen::givesBack(itemsKey(*m_tourID, m_artist))))
        return;
    if (!OffScreen::letGoOf(m_overview, m_held, overviewKey(*m_tourID, m_artist)))
        return;
    OffScreen::letGoOf(m_items, m_itemsHeld, itemsKey(*m_tourID, m_artist));
    m_loaded = false;
}

void MerchModel::validateSelection()
{
    if (!m_overview || !m_overview->rights || !m_selection)
        return;
    const MerchSelection &s = *m_selection;
    bool keep = true;
    switch (s.kind()) {
    case MerchSelection::overview:
    case MerchSelection::stock:
        break;
    case MerchSelection::show: {
        keep = false;
        for (const MerchShowRow &row : m_overview->shows.value_or(QList<MerchShowRow>()))
            keep = keep || row.date == s.id();
        break;
    }
    case MerchSelection::item:
        keep = item(s.id()).has_value();
        break;
    case MerchSelection::order: {
        keep = false;
        for (const MerchOrder &order : m_overview->orders.value_or(QList<MerchOrder>()))
            keep = keep || order.id == s.id();
        break;
    }
    case MerchSelection::settings:
        keep = m_overview->canSettings.value_or(false);
        break;
    case MerchSelection::access:
        keep = m_overview->rights->admin;
        break;
    }
    if (!keep)
        m_selection = MerchSelection(MerchSelection::overview);
}

std::optional<MerchItem> MerchModel::item(const QString &id) const
{
    if (!m_items)
        return std::nullopt;
    for (const MerchItem &candidate : m_items->items) {
        if (candidate.id == id)
            return candidate;
    }
    return std::nullopt;
}

std::optional<QString> MerchModel::defaultPart() const
{
    if (!m_overview || !m_overview->rights || !m_overview->rights->scope || !m_overview->rights->scope->multi)
        return std::nullopt;
    if (m_artist != QLatin1String("all"))
        return m_artist;
    const auto &options = m_overview->rights->scope->options;
    if (options.isEmpty())
        return std::nullopt;
    return options.first().key;
}

QString MerchModel::currency() const
{
    if (m_overview && m_overview->currency)
        return *m_overview->currency;
    return QStringLiteral("EUR");
}

QList<MerchStockRow> MerchModel::stockRows(const MerchItem &item) const
{
    QList<MerchStockRow> rows;
    if (!m_overview || !m_overview->stock)
        return rows;
    for (const MerchStockRow &row : *m_overview->stock) {
        for (const MerchVariant &variant : item.variants) {
            if (variant.id == row.variant.id) {
                rows.append(row);
                break;
            }
        }
    }
    return rows;
}

void MerchModel::exportCSV(AppStore &store, const QString &tourName)
{
    if (!m_overview || !m_overview->rights)
        return;
    const Cache::Saved saved = Cache::saveToDownloads(MerchCsv::fileName(tourName), MerchCsv::text(*m_overview).toUtf8());
    if (!saved.path.isEmpty())
        store.setBanner(Cache::savedMessage(saved.path));
    // Written but nothing on the desktop opens it: said the same way as a failed write,
    // never a click that silently does nothing.
    if (saved.path.isEmpty() || !Desktop::openDocument(saved.path)) {
        const QString message = L10n::t("Could not open the file.");
        setToast(message);
        store.setBanner(saved.path.isEmpty() ? message : message + QLatin1Char(' ') + Cache::savedMessage(saved.path));
    }
}

void MerchModel::reset()
{
    m_overview.reset();
    m_items.reset();
    m_held = {};
    m_itemsHeld = {};
    m_selection = MerchSelection(MerchSelection::overview);
    m_pendingSelection.reset();
    m_sheet.reset();
    m_loaded = false;
    m_loading = false;
    m_artist = QStringLiteral("all");
    m_toast.reset();
    m_tourID.reset();
    emit changed();
}
