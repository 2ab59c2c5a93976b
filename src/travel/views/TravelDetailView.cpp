/*
 * Keeps one detail page and one editor sheet in step with TravelModel. A model change, another
 * tour or a new look all end in refresh, which settles the sheet first and then picks the page:
 * the selected flight, transfer, hotel or night, in that order, else a placeholder or the empty
 * state. refresh compares with what was last shown and leaves the page alone when nothing relevant
 * changed, because a new page starts with fresh widgets. Page swaps go through show, which also
 * records the name and key that later comparisons read.
 */
#include "travel/views/TravelDetailView.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/RBBox.h"
#include "design/RBKeepPlace.h"
#include "design/Placeholder.h"
#include "travel/TravelModel.h"
#include "travel/views/TravelEditorSheet.h"
#include "travel/views/TravelEmptyDetail.h"
#include "travel/views/TravelFlightDetail.h"
#include "travel/views/TravelHotelDetail.h"
#include "travel/views/TravelNightDetail.h"
#include "travel/views/TravelTransferDetail.h"
#include "travel/views/TravelDetailPage.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QVBoxLayout>

namespace {

// Symbol for the placeholders; the return after the switch covers a value outside the listed
// kinds.
QString kindSymbol(TravelKind kind)
{
    switch (kind) {
    case TravelKind::all: return QStringLiteral("suitcase");
    case TravelKind::flights: return QStringLiteral("airplane");
    case TravelKind::trains: return QStringLiteral("train");
    case TravelKind::drives: return QStringLiteral("truck.box");
    case TravelKind::transfers: return QStringLiteral("bus");
    case TravelKind::hotels: return QStringLiteral("building.2");
    }
    return QStringLiteral("suitcase");
}

// Title shown only while the model has no data yet; once loaded, the placeholders use the kind's
// select hint instead.
QString kindTitle(TravelKind kind)
{
    switch (kind) {
    case TravelKind::all: return L10n::t("Travel & Hotels");
    case TravelKind::flights: return L10n::t("Flights");
    case TravelKind::trains: return L10n::t("Trains");
    case TravelKind::drives: return L10n::t("Drives");
    case TravelKind::transfers: return L10n::t("Transfers");
    case TravelKind::hotels: return L10n::t("Hotels");
    }
    return QString();
}

} // namespace

TravelDetailView::TravelDetailView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    // The layout must exist before the first refresh at the end of the constructor, since show
    // adds the page to it.
    m_layout = RBBox::column(this);
    connect(&TravelModel::shared(), &TravelModel::changed, this, &TravelDetailView::refresh);
    connect(&store, &AppStore::selectedTourIDChanged, this, &TravelDetailView::refresh);
    // The pages take their colours and sizes when they are made: a new look makes them again.
    connect(&AppLook::shared(), &AppLook::changed, this, [this] {
        // The look is part of neither the record, the context nor the version, so without this
        // flag refresh would find nothing changed and keep the old colours.
        m_stale = true;
        refresh();
    });
    refresh();
}

// Swaps the page in the column. The old one is hidden at once but deleted only when control
// returns to the event loop, so refresh can still read its scroll position after this call.
void TravelDetailView::show(QWidget *page, const QString &what, const QString &key)
{
    if (m_current) {
        m_layout->removeWidget(m_current);
        m_current->hide();
        m_current->deleteLater();
    }
    m_current = page;
    m_shown = what;
    m_key = key;
    m_layout->addWidget(page);
    page->show(); // now, not on the next turn: the column never shows a blank frame
}

void TravelDetailView::refresh()
{
    // Runs before the early returns below, so an editor is opened or closed even when the page
    // itself stays.
    presentEditor();
    auto &model = TravelModel::shared();
    // A page is built once per record and state, and again only when they change.
    const QString version = QString::number(model.listVersion()) + QLatin1Char('|') + model.selection().value_or(QString())
        + QLatin1Char('|') + model.kind().rawValue() + QLatin1Char('|') + (model.data() ? QLatin1Char('d') : QLatin1Char('-'));
    if (const auto flight = model.selectedFlight()) {
        auto *page = qobject_cast<TravelFlightDetail *>(m_current.data());
        // A page of the same flight stays if its data is equal or while it is refreshing, even if
        // the model's copy already differs. A stale look overrides both.
        if (!m_stale && page && page->flight().id == flight->id && (page->isRefreshing() || page->flight() == *flight))
            return;
        m_stale = false;
        m_record = std::monostate{};
        // Set only when the same flight is built again; for another flight it stays null.
        const QPointer<QWidget> old = page && page->flight().id == flight->id ? page : nullptr;
        show(new TravelFlightDetail(m_store, *flight), QStringLiteral("flight"), version);
        RBKeepPlace::carryScroll(old, m_current);
        return;
    }
    Shown record;
    QString what;
    if (const auto trip = model.selectedTransfer()) {
        record = *trip, what = QStringLiteral("transfer");
    } else if (const auto hotel = model.selectedHotel()) {
        record = *hotel, what = QStringLiteral("hotel");
    } else if (const auto night = model.selectedNight()) {
        // Collects the stays the night refers to by id. They serve the comparison only: if a named
        // hotel changes while the night itself does not, the record differs and the page is
        // rebuilt. The detail page gets just the night.
        QList<TravelHotel> named;
        for (const TravelNightHotel &n : night->hotelList()) {
            for (const TravelHotel &h : model.data() ? model.data()->lodgings.value_or(QList<TravelHotel>()) : QList<TravelHotel>()) {
                if (h.id == n.id)
                    named.append(h);
            }
        }
        record = std::pair{*night, named}, what = QStringLiteral("night");
    }
    if (!std::holds_alternative<std::monostate>(record)) {
        // Joins the tour and three rights as digits: tour 7 for an admin without travel but with
        // lodging rights gives 7|101. A changed right therefore rebuilds the page though the
        // record is equal.
        const QString context = m_store.selectedTourID().value_or(QString()) + QLatin1Char('|') + QString::number(model.isAdmin())
            + QString::number(model.canTravel()) + QString::number(model.canLodging());
        // The version is left out on purpose of this test: a new list version with the same record
        // and context keeps the page.
        if (!m_stale && m_current && m_shown == what && m_record == record && m_context == context)
            return;
        // The same item with changed data is made again where the reader was.
        const QPointer<QWidget> old = m_current && m_shown == what && m_key.section(QLatin1Char('|'), 1, 1) == model.selection().value_or(QString())
            ? m_current
            : nullptr;
        m_stale = false;
        m_record = record;
        m_context = context;
        if (const auto *trip = std::get_if<TravelTransfer>(&record))
            show(TravelTransferDetail::create(m_store, *trip), what, version);
        else if (const auto *hotel = std::get_if<TravelHotel>(&record))
            show(TravelHotelDetail::create(m_store, *hotel), what, version);
        else
            show(TravelNightDetail::create(m_store, std::get<3>(record).first), what, version);
        RBKeepPlace::carryScroll(old, m_current);
        return;
    }
    m_record = std::monostate{};
    // Pages without a record have nothing else to compare, so here the version key decides alone.
    if (version == m_key && m_current && !m_stale)
        return;
    m_stale = false;
    if (!model.data()) {
        // The order matters: missing data is tested first, so an unloaded list is not taken for an
        // empty one. Hotels get their hint without a test for emptiness, and the empty state needs
        // all three lists of the kind to be empty.
        show(new Placeholder(kindSymbol(model.kind()), kindTitle(model.kind())), QStringLiteral("placeholder"), version);
    } else if (model.kind() == TravelKind::hotels) {
        show(new Placeholder(QStringLiteral("building.2"), model.kind().selectHint()), QStringLiteral("placeholder"), version);
    } else if (model.kindFlights().isEmpty() && model.kindTransfers().isEmpty() && model.kindHotels().isEmpty()) {
        show(new TravelEmptyDetail, QStringLiteral("empty"), version);
    } else {
        show(new Placeholder(kindSymbol(model.kind()), model.kind().selectHint()), QStringLiteral("placeholder"), version);
    }
}

void TravelDetailView::presentEditor()
{
    const auto &editor = TravelModel::shared().editor();
    if (!editor) {
        if (m_sheet)
            m_sheet->close();
        m_sheetId.clear();
        return;
    }
    // The model signals for many reasons; an open sheet with the same editor id is left alone, so
    // what was typed survives.
    if (m_sheet && m_sheetId == editor->id())
        return;
    if (m_sheet) {
        QDialog *old = m_sheet;
        // Cleared before closing, so the finished handler of the old sheet no longer matches
        // m_sheet and does not wipe the editor that is about to open.
        m_sheet = nullptr;
        old->close();
    }
    m_sheetId = editor->id();
    m_sheet = TravelEditorSheet::create(m_store, *editor, this);
    QPointer<QDialog> sheet = m_sheet;
    connect(m_sheet, &QDialog::finished, this, [this, sheet] {
        // Closing the open sheet by any road clears the editor; a replaced sheet does not.
        if (sheet == m_sheet) {
            m_sheetId.clear();
            TravelModel::shared().setEditor(std::nullopt);
        }
    });
    // open returns at once, unlike exec, so refresh goes on to the page while the sheet is up.
    m_sheet->open();
}
