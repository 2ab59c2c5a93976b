/*
 * Keeps the routing page in step with the shared PlanModel: a change runs refresh(), which settles
 * on loading, empty or overview, rebuilds the body when that kind differs from the last and
 * otherwise updates the widgets in place. With an overview, showItems() turns the days into items
 * for the table, then the note and the card follow. A row or card with a write under way is left
 * alone by these updates, so its settled signal repeats the step it missed. The opened runs live
 * in the page, the choice to list empty days in Settings, and both go into each showItems().
 */
#include "plan/views/PlanRoutingPage.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "design/RBBox.h"
#include "design/RBEmptyState.h"
#include "design/RBSideScroll.h"
#include "design/RBSymbol.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanPieces.h"
#include "plan/views/PlanPlaceSheet.h"
#include "plan/views/PlanRoutingDayBar.h"
#include "plan/views/PlanRoutingTable.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kShowAll = QStringLiteral("plan.routing.showAllDays");

} // namespace

// The frame and m_body must exist before refresh() runs, so it comes last. If the model has
// neither an overview nor a load under way, that first call leaves the body blank and starts the
// wait for the empty state.
PlanRoutingPage::PlanRoutingPage(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("routingPage"));
    auto *column = RBBox::column(this, 0);

    // The page's toolbar: one menu.
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 6, 12, 0);
    bar->addStretch(1);
    m_view = new QToolButton;
    m_view->setObjectName(QStringLiteral("routingView"));
    m_view->setText(L10n::t("View"));
    m_view->setIcon(RBSymbol::icon(QStringLiteral("ellipsis.circle")));
    m_view->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_view->setAutoRaise(true);
    m_view->setPopupMode(QToolButton::InstantPopup);
    m_view->setToolTip(L10n::t("View: show every empty day, month view in the browser"));
    auto *menu = new QMenu(m_view);
    m_showAll = menu->addAction(L10n::t("Show empty days"));
    m_showAll->setCheckable(true);
    connect(m_showAll, &QAction::toggled, this, &PlanRoutingPage::setShowAll);
    menu->addSeparator();
    // The tour is read when the item is chosen, not when the menu is built, so a tour selected
    // later is the one that opens.
    m_month = menu->addAction(L10n::t("Month view in the browser"), this, [this] {
        if (const std::optional<QString> tour = m_store.selectedTourID())
            m_store.openWeb(QStringLiteral("/t/") + API::segment(*tour) + QStringLiteral("/month"));
    });
    // setShowAll() does not touch the menu's check mark; reading the setting again at each opening
    // brings the mark up to date.
    connect(menu, &QMenu::aboutToShow, this, &PlanRoutingPage::refreshMenu);
    m_view->setMenu(menu);
    bar->addWidget(m_view);
    column->addLayout(bar);

    auto *content = new QWidget;
    m_body = RBBox::column(content, 16);
    m_frame = new PlanPageFrame(L10n::t("Routing"), subtitle(), std::nullopt, 1000, content);
    column->addWidget(m_frame, 1);

    connect(&PlanModel::shared(), &PlanModel::changed, this, &PlanRoutingPage::refresh);
    connect(&store, &AppStore::selectedTourIDChanged, this, &PlanRoutingPage::refreshMenu);
    refreshMenu();
    refresh();
}

std::optional<QString> PlanRoutingPage::subtitle() const
{
    const auto &overview = PlanModel::shared().overview();
    if (!overview)
        return std::nullopt;
    QString text = DayFormat::range(overview->tour.startDate, overview->tour.endDate);
    if (overview->counts)
        text += QStringLiteral(" · ") + planCountLine(*overview->counts);
    return text;
}

bool PlanRoutingPage::showAll() const
{
    return Settings::value(kShowAll, false).toBool();
}

void PlanRoutingPage::setShowAll(bool on)
{
    if (on == showAll())
        return;
    Settings::setValue(kShowAll, on);
    showItems();
}

// The ids stay in m_expanded when refresh() rebuilds the body, so a run opened before a reload is
// open again in the new table if its id is the same.
void PlanRoutingPage::toggle(const QString &id)
{
    if (m_expanded.contains(id))
        m_expanded.remove(id);
    else
        m_expanded.insert(id);
    showItems();
}

void PlanRoutingPage::refreshMenu()
{
    QSignalBlocker block(m_showAll);
    m_showAll->setChecked(showAll());
    const bool tour = m_store.selectedTourID().has_value();
    m_month->setVisible(tour);
    // The divider belongs to the month item.
    const QList<QAction *> actions = m_view->menu()->actions();
    // This takes every separator in the menu, so one added for other items would disappear with
    // the month item too.
    for (QAction *action : actions) {
        if (action->isSeparator())
            action->setVisible(tour);
    }
}

void PlanRoutingPage::refresh()
{
    m_frame->setSubtitle(subtitle());
    const PlanModel &model = PlanModel::shared();
    const auto &overview = model.overview();
    // An overview wins over a running load: during a reload the table stays, and the loading state
    // shows only when there is nothing to display.
    const QString kind = overview ? QStringLiteral("overview") : model.loading() ? QStringLiteral("loading") : QStringLiteral("empty");
    // Loading or empty shown twice needs no work. An overview is compared by value with the copy
    // in m_shown, so a reload that brought the same data leaves the rows alone.
    if (kind == m_shownKind && (!overview || overview == m_shown))
        return;
    // A page made before the model's first read (the section's list starts it when it shows,
    // which comes as a posted event after the key that opened the page) waits a few turns of
    // the event loop before it says that nothing is loaded: the kept overview usually comes in
    // meanwhile, and the table is then the first thing built.
    if (kind == QLatin1String("empty") && m_shownKind.isEmpty() && m_emptyTurns < kEmptyTurns) {
        // One timer at a time, so several model changes in one turn count once. With kEmptyTurns
        // at 3, the calls at counts 0, 1 and 2 each start a timer; the third waitTurn() raises the
        // count to 3 and its refresh() builds the empty state.
        if (!m_emptyWaiting) {
            m_emptyWaiting = true;
            QTimer::singleShot(0, this, &PlanRoutingPage::waitTurn);
        }
        return;
    }
    if (kind != m_shownKind) {
        // takeAt() hands over the layout item but not its widget, so each is disposed of
        // separately. deleteLater() keeps the widget valid until control returns to the event
        // loop, in case one of its own handlers led here.
        while (QLayoutItem *item = m_body->takeAt(0)) {
            // Hidden at once: a widget left standing until its deletion would be painted under
            // what replaces it.
            if (QWidget *old = item->widget()) {
                old->hide();
                old->deleteLater();
            }
            delete item;
        }
        m_state = nullptr;
        m_table = nullptr;
        m_note = nullptr;
        m_card = nullptr;
        m_cardKey.clear();
        m_shownKind = kind;
        if (kind == QLatin1String("loading")) {
            m_state = planPageLoading(L10n::t("Loading routing…"));
            m_body->addWidget(m_state);
        } else if (kind == QLatin1String("empty")) {
            AppStore *store = &m_store;
            auto *empty = new RBEmptyState(QStringLiteral("map"), L10n::t("Routing not loaded"),
                                           L10n::t("Check the connection and try again."), L10n::t("Try again"),
                                           QStringLiteral("arrow.clockwise"), false,
                                           [store] { PlanModel::shared().load(*store); });
            empty->setMinimumHeight(260);
            m_state = empty;
            m_body->addWidget(m_state);
        } else {
            m_table = new PlanRoutingTable(m_store);
            connect(m_table, &PlanRoutingTable::toggle, this, &PlanRoutingPage::toggle);
            // The reloaded overview may arrive while the row is still busy and be recorded in
            // m_shown; refresh() would then return early. Calling showItems() directly lets the
            // table replace the row it had kept.
            connect(m_table, &PlanRoutingTable::settled, this, [this] {
                const int scrolled = m_frame->verticalScrollBar()->value();
                showItems();
                keepScroll(scrolled);
            });
            connect(m_table, &PlanRoutingTable::open, this, &PlanRoutingPage::present);
            // A narrow window scrolls the table sideways in its place: the note and the day-bar
            // card beside it keep the page's width.
            m_body->addWidget(new RBSideScroll(m_table));
        }
    }
    m_shown = overview;
    if (!overview)
        return;
    // A changed overview redraws only what changed, where it is: the page stays where the user
    // scrolled it.
    const int scrolled = m_frame->verticalScrollBar()->value();
    showItems();
    // The note and the card follow the overview.
    const bool anyTodo = std::any_of(overview->days.begin(), overview->days.end(),
                                     [](const PlanDay &d) { return d.todo && !d.todo->isEmpty(); });
    const bool wantNote = overview->showOk.value_or(false) && anyTodo;
    if (wantNote && !m_note) {
        m_note = planNote(L10n::t("Under each show: what is still open (planning, contract, riders). Done items "
                                  "disappear. Red only when a show is less than 14 days away without a contract."));
        // Index 0 is the scroller with the table and the card is appended last, so index 1 puts
        // the note between them, whether or not the card exists yet.
        m_body->insertWidget(1, m_note);
    } else if (!wantNote && m_note) {
        m_body->removeWidget(m_note);
        m_note->deleteLater();
        m_note = nullptr;
    }
    refreshCard();
    keepScroll(scrolled);
}

// The flag is cleared first, so that the refresh() below can start the next wait.
void PlanRoutingPage::waitTurn()
{
    m_emptyWaiting = false;
    if (!m_shownKind.isEmpty())
        return; // something came in meanwhile
    ++m_emptyTurns;
    refresh();
}

// A scroll bar clamps to its present range: with 900 wanted and a range that ends at 600 for the
// moment, the first call gives 600 and the second, after layout, can reach 900. The bar is the
// timer's context, so the call is dropped if the bar is destroyed.
void PlanRoutingPage::keepScroll(int value)
{
    QScrollBar *bar = m_frame->verticalScrollBar();
    bar->setValue(value);
    // Rows drawn again are laid out on the next turn of the event loop.
    QTimer::singleShot(0, bar, [bar, value] { bar->setValue(value); });
}

// Two hidden days, one set by hand, hiding on and an editor give "2|1|1|1". Missing counts read as
// 0. Whatever else the card comes to show has to join this key, or the old card stays up when it
// changes.
QString PlanRoutingPage::cardKey() const
{
    const auto &overview = PlanModel::shared().overview();
    if (!overview)
        return {};
    const qint64 hidden = overview->counts ? overview->counts->hidden.value_or(0) : 0;
    const qint64 manual = overview->counts ? overview->counts->manual.value_or(0) : 0;
    return QStringList{QString::number(hidden), QString::number(manual),
                       QString::number(overview->tour.hideOffDays.value_or(true)),
                       QString::number(PlanModel::shared().canEdit())}
        .join(u'|');
}

void PlanRoutingPage::refreshCard()
{
    const auto &overview = PlanModel::shared().overview();
    if (!overview)
        return;
    // A card whose change is under way stays until the change and its reloads have ended.
    if (m_card && m_card->isBusy())
        return;
    const QString key = cardKey();
    if (m_card && key == m_cardKey)
        return;
    // Focus is released before the card is hidden, since hiding a focused widget passes the focus
    // to another one. Whichever control had it, the new card's switch receives it, if there is
    // one.
    const bool focused = m_card && QApplication::focusWidget() && m_card->isAncestorOf(QApplication::focusWidget());
    if (focused)
        QApplication::focusWidget()->clearFocus();
    if (m_card) {
        m_body->removeWidget(m_card);
        m_card->hide();
        m_card->deleteLater();
    }
    m_cardKey = key;
    m_card = new PlanDayBarCard(m_store, *overview);
    // This makes up for the refresh skipped while the card was busy, and would be skipped again if
    // the card still reported busy here. It may replace the very card that is emitting, which
    // deleteLater() allows.
    connect(m_card, &PlanDayBarCard::settled, this, [this] {
        const int scrolled = m_frame->verticalScrollBar()->value();
        refreshCard();
        keepScroll(scrolled);
    });
    m_body->addWidget(m_card);
    if (focused && m_card->autoSwitch())
        m_card->autoSwitch()->setFocus(Qt::OtherFocusReason);
}

void PlanRoutingPage::showItems()
{
    const auto &overview = PlanModel::shared().overview();
    if (!m_table || !overview)
        return;
    // A tour without hideOffDays counts as hiding; cardKey() assumes the same default, and the two
    // have to agree.
    const QList<PlanRoutingItem> items = planRoutingItems(overview->days, overview->tour.hideOffDays.value_or(true), 3);
    m_table->setItems(*overview, items, showAll(), m_expanded, PlanModel::shared().canEdit());
}

// A second request for the day already on screen leaves its sheet, and anything entered there,
// alone; another day closes it first. m_sheet is a QPointer and turns null once the sheet is
// destroyed.
void PlanRoutingPage::present(const PlanRoutingSheet &sheet)
{
    if (m_sheet) {
        if (m_sheet->date() == sheet.date)
            return;
        m_sheet->close();
    }
    m_sheet = new PlanPlaceSheet(m_store, sheet.date, window());
    m_sheet->open();
}
