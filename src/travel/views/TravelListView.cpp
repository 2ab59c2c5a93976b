/*
 * Shows the bookings of the selected tour and turns input into changes of the shared TravelModel.
 * The model's changed signal and a change of tour both lead to refresh(), which calls reload()
 * first, then picks one page of the stack, rebuilds the rows when the model's list version has
 * moved, and marks the selection last. Filters and selection live in TravelModel: the scope
 * picker, clicks and keys write there, and refresh() reads them back into the widgets. The nights
 * page follows the model by itself, so here it is made and switched to, not filled.
 */
#include "travel/views/TravelListView.h"

#include "design/RBBox.h"
#include "design/RBListKeys.h"
#include "app/Shortcuts.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Placeholder.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBEmptyState.h"
#include "design/RBLoading.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSegmentedPicker.h"
#include "design/RBWidgets.h"
#include "travel/TravelModel.h"
#include "travel/TravelText.h"
#include "travel/views/TravelAddMenu.h"
#include "travel/views/TravelListModel.h"
#include "travel/views/TravelMoreMenu.h"
#include "travel/views/TravelNightsList.h"
#include "travel/views/TravelRowDelegate.h"
#include "design/SheetFrame.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>

// The store is kept by reference and must outlive the view. Widgets made here without a parent get
// one when they go into a layout.
TravelListView::TravelListView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    auto *column = RBBox::column(this, 0);

    auto *toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(12, 8, 12, 4);
    toolbar->setSpacing(6);
    toolbar->addStretch();
    m_more = new TravelMoreMenu(store);
    m_add = new TravelAddMenu;
    toolbar->addWidget(m_more);
    toolbar->addWidget(m_add);
    column->addLayout(toolbar);

    m_scopeBar = new QWidget;
    auto *scopeRow = new QHBoxLayout(m_scopeBar);
    scopeRow->setContentsMargins(12, 8, 12, 8);
    m_scope = new RBSegmentedPicker;
    m_scope->setAccessibleName(L10n::t("Filter"));
    m_scope->addSegment(L10n::t("All"), false);
    m_scope->addSegment(L10n::t("Only mine"), true);
    connect(m_scope, &RBSegmentedPicker::activated, this, [](const QVariant &value) { TravelModel::shared().setOnlyMine(value.toBool()); });
    scopeRow->addWidget(m_scope, 1);
    column->addWidget(m_scopeBar);

    auto *pages = new QWidget;
    m_pages = new QStackedLayout(pages);
    m_noTour = new Placeholder(QStringLiteral("music.mic"), L10n::t("Select a tour"));
    m_loading = new RBLoading(L10n::t("Loading travel…"));
    m_unavailable = new RBEmptyState(QStringLiteral("suitcase"), L10n::t("Travel not available"),
                                     L10n::t("Check the connection and refresh (%@).").replace(QLatin1String("%@"), Shortcuts::text(Shortcuts::refresh())));
    m_empty = new QWidget;
    auto *emptyColumn = RBBox::column(m_empty, 8, {16, 16, 16, 16});
    emptyColumn->addStretch();
    m_emptyText = RBWidgets::textLabel(QString(), true);
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setFont(Fs::callout());
    RBWidgets::setForeground(m_emptyText, RB::secondaryLabel());
    emptyColumn->addWidget(m_emptyText);
    m_showAll = new QPushButton(L10n::t("Show all"));
    RBSecondaryButtonStyle::shared()->apply(m_showAll);
    // Lifts both filters, past bookings and "Only mine", while the click on the note row further
    // down lifts the one on past bookings alone.
    connect(m_showAll, &QPushButton::clicked, this, [] {
        TravelModel::shared().setShowPast(true);
        TravelModel::shared().setOnlyMine(false);
    });
    emptyColumn->addWidget(m_showAll, 0, Qt::AlignHCenter);
    emptyColumn->addStretch();
    m_model = new TravelListModel(this);
    m_list = new QListView;
    m_list->setAccessibleName(L10n::t("Travel"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new TravelRowDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The nights of the hotels kind are made when that kind is first shown: the other kinds
    // open without building them.
    for (QWidget *page : {m_noTour, m_loading, m_unavailable, m_empty, static_cast<QWidget *>(m_list)})
        m_pages->addWidget(page);
    column->addWidget(pages, 1);

    // Headers are disabled in TravelListModel::flags() and send no click. The note is enabled but
    // not selectable, so its click arrives here without the row becoming selected, and it acts
    // only while it offers "Show past".
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        const TravelListModel::Row &row = m_model->row(index.row());
        if (row.kind == TravelListModel::RowKind::item)
            TravelModel::shared().setSelection(row.selectionId);
        else if (row.kind == TravelListModel::RowKind::note && row.action)
            TravelModel::shared().setShowPast(true);
    });
    // Only bookings act here: coming to the note this way must not switch the past bookings on,
    // that takes a click.
    RBListKeys::follow(m_list, [this](const QModelIndex &index) {
        const TravelListModel::Row &row = m_model->row(index.row());
        if (row.kind == TravelListModel::RowKind::item)
            TravelModel::shared().setSelection(row.selectionId);
    });
    connect(&TravelModel::shared(), &TravelModel::changed, this, &TravelListView::refresh);
    // The label's colour is set once and not looked up at painting, so it is set again on a new
    // look; the rows are painted by the delegate and need only a repaint.
    connect(&AppLook::shared(), &AppLook::changed, this, [this] {
        RBWidgets::setForeground(m_emptyText, RB::secondaryLabel());
        m_list->viewport()->update();
    });
    connect(&store, &AppStore::selectedTourIDChanged, this, &TravelListView::refresh);
    // Every successful refresh of the store reloads the open tour's travel, keeping the list.
    connect(&store, &AppStore::lastUpdateChanged, this, [this] { TravelModel::shared().load(m_store); });
    // Comes after all widgets and models exist, because refresh() touches the scope bar, the
    // pages, the list and its model. It also starts the first load.
    refresh();
    SheetFrame::prepare(); // before the add menu's first sheet
}

// Const for callers, yet it adds a page to the stack at the first call, hence the mutable
// m_nights. The stack takes ownership of the widget, and as it already has pages, adding one does
// not change which page shows. The new list fills itself in its constructor.
TravelNightsList *TravelListView::nightsList() const
{
    if (!m_nights) {
        m_nights = new TravelNightsList(m_store);
        m_pages->addWidget(m_nights);
    }
    return m_nights;
}

// Loads only when tour or kind differ from the last call, so refresh() can call it on every change
// of the model. The key holds at least the "|", even without a tour, so it differs from the empty
// m_loadKey at the start and the first call loads. The store's own updates call load() directly,
// because the key would be the same and hold them back.
void TravelListView::reload()
{
    // The key of the running load: a change of tour or kind loads again.
    const QString key = m_store.selectedTourID().value_or(QString()) + QLatin1Char('|') + TravelModel::shared().kind().rawValue();
    if (key == m_loadKey)
        return;
    // Kept before load() is called: should the load report a change at once, refresh() comes back
    // here, finds the key equal and does not load a second time.
    m_loadKey = key;
    TravelModel::shared().load(m_store);
}

// Brings the whole view in line with store and model; it can run at any time and as often as
// needed. The order of the cases matters: no tour comes before the state of the data, and
// "loading" shows only while there is no data, so a reload with data on hand keeps the list on
// screen.
void TravelListView::refresh()
{
    reload();
    auto &model = TravelModel::shared();
    const bool hotels = model.kind() == TravelKind::hotels;
    m_scopeBar->setVisible(model.data().has_value() && !hotels);
    m_scope->setValue(model.onlyMine());
    if (!m_store.selectedTourID())
        m_pages->setCurrentWidget(m_noTour);
    else if (!model.data() && model.loading())
        m_pages->setCurrentWidget(m_loading);
    else if (!model.data())
        m_pages->setCurrentWidget(m_unavailable);
    else if (hotels)
        m_pages->setCurrentWidget(nightsList());
    else {
        // A change that leaves the list version alone, such as one of the selection, keeps the
        // rows. While another page shows, the version is not taken over, so the rows catch up when
        // the list is next due. m_builtVersion starts at the highest quint64 to make the first
        // pass build.
        if (model.listVersion() != m_builtVersion)
            rebuildRows();
        // Counts bookings, not rows. With no booking and 3 hidden ones the page gives the hidden
        // text and "Show all"; with none hidden both go and the page stays blank.
        const bool empty = std::none_of(m_model->rows().begin(), m_model->rows().end(),
                                        [](const TravelListModel::Row &row) { return row.kind == TravelListModel::RowKind::item; });
        if (empty) {
            const int hidden = model.hiddenCount();
            m_emptyText->setText(hidden > 0 ? travelHiddenText(hidden) : QString());
            m_emptyText->setVisible(hidden > 0);
            m_showAll->setVisible(hidden > 0);
            m_pages->setCurrentWidget(m_empty);
        } else {
            m_pages->setCurrentWidget(m_list);
        }
    }
    followSelection();
}

// Builds the rows in the fixed order flights, ground travel, hotels, then the note. The prefix of
// the selection id keeps the kinds apart: a flight and a hotel that both have the id 12 become
// "f:12" and "h:12". followSelection() has to run afterwards, since a reset in setRows() drops the
// list's selection.
void TravelListView::rebuildRows()
{
    auto &model = TravelModel::shared();
    m_builtVersion = model.listVersion();
    const bool headers = model.kind() == TravelKind::all;
    const QString today = DayFormat::todayISO();
    QList<TravelListModel::Row> rows;
    // Sections are named only when all kinds stand together; with a single kind the calls below
    // add nothing.
    auto header = [&](const char *text) {
        if (headers)
            rows.append({TravelListModel::RowKind::header, QString(), L10n::t(text), false, {}});
    };
    const QList<TravelFlight> flights = model.kindFlights();
    const QList<TravelTransfer> trips = model.kindTransfers();
    const QList<TravelHotel> stays = model.kindHotels();
    // Room for every booking plus at most three headers and the note.
    rows.reserve(flights.size() + trips.size() + stays.size() + 4);
    if (!flights.isEmpty()) {
        header("Flights");
        for (const TravelFlight &f : flights)
            rows.append({TravelListModel::RowKind::item, QStringLiteral("f:") + f.id, QString(), false, TravelRowContent::of(f)});
    }
    if (!trips.isEmpty()) {
        header("Ground travel");
        for (const TravelTransfer &x : trips)
            rows.append({TravelListModel::RowKind::item, QStringLiteral("t:") + x.id, QString(), false, TravelRowContent::of(x)});
    }
    if (!stays.isEmpty()) {
        header("Hotels");
        for (const TravelHotel &h : stays)
            rows.append({TravelListModel::RowKind::item, QStringLiteral("h:") + h.id, QString(), false, TravelRowContent::of(h, today)});
    }
    // Without a booking there is no note, as the empty page then gives the hidden count. If past
    // bookings already show, the note still tells the count but has no action, so a click on it
    // does nothing.
    if (const int hidden = model.hiddenCount(); hidden > 0 && !(flights.isEmpty() && trips.isEmpty() && stays.isEmpty())) {
        TravelListModel::Row note{TravelListModel::RowKind::note, QString(), travelHiddenText(hidden), !model.showPast(), {}};
        note.content.title = L10n::t("Show past");
        rows.append(note);
    }
    m_model->setRows(std::move(rows));
}

// Copies the model's selection to the list. A selection without a row here, such as a night's "n:"
// id, gives -1 and clears the list's selection.
void TravelListView::followSelection()
{
    const std::optional<QString> &selection = TravelModel::shared().selection();
    const int row = selection ? m_model->rowOf(*selection) : -1;
    if (row < 0) {
        m_list->clearSelection();
        return;
    }
    // A row already selected, as after a click on it, is left alone, so the list does not scroll
    // under the user. A selection from elsewhere, or one lost in a reset, is set again and
    // scrolled to.
    const QModelIndex index = m_model->index(row);
    if (m_list->selectionModel()->isSelected(index))
        return;
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_list->scrollTo(index);
}

// m_nights is null until the hotels kind was first shown; no current page equals that entry.
QString TravelListView::page() const
{
    return RBWidgets::shownPage(m_pages,
                                {{m_noTour, "select"},
                                 {m_loading, "loading"},
                                 {m_unavailable, "unavailable"},
                                 {m_nights, "nights"},
                                 {m_empty, "empty"}},
                                "list");
}

// isVisible() needs every parent on screen, while isVisibleTo(m_empty) looks no further than the
// page, so the text can be read before the window shows.
QString TravelListView::emptyText() const
{
    return m_emptyText->isVisible() || m_showAll->isVisibleTo(m_empty) ? m_emptyText->text() : QString();
}
