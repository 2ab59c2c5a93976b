/*
 * Shows the bunk plan from the shared PlanBusModel: the user's own bunks, one card per vehicle and
 * a toolbar, or a state widget when there is no vehicle to list. load() and the writes go to the
 * model, its changed signal calls refresh(), and refresh() compares the plan with what is shown
 * and rebuilds only what differs. Cards therefore survive a refresh as long as their vehicle id
 * stays in the plan. m_mineShown, m_order, m_stateKey and m_toolbarKey must match the widgets on
 * screen, or a needed rebuild is skipped.
 */
#include "plan/views/PlanBunksPage.h"

#include "design/Ask.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/RBEmptyState.h"
#include "design/RBInlineMessage.h"
#include "design/PlanUpload.h"
#include "plan/PlanBusModel.h"
#include "plan/views/PlanBusKit.h"
#include "plan/views/PlanPieces.h"
#include "plan/views/PlanVehicleCard.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

PlanBunksPage::PlanBunksPage(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(u"planBunksPage"_s);
    const PlanBusKit::Scaffold page = PlanBusKit::scaffold(
        this, L10n::t("Bunk plan"),
        L10n::t("Pick the nightliner and assign the bunks. Wishes from the crew profiles are shown next to each name."),
        1180, u"bunksToolbar"_s);
    m_frame = page.frame;
    m_column = page.column;
    m_toolbar = page.toolbar;
    m_mine = new QWidget;
    m_mineColumn = RBBox::column(m_mine, 8);
    m_column->addWidget(m_mine);
    m_cardsHost = new QWidget;
    m_cards = RBBox::column(m_cardsHost, 16);
    m_column->addWidget(m_cardsHost);

    // Connected before followTour() is handed load(), so that no change a load announces is
    // missed. The model is shared and may hold a plan already, which is why refresh() also runs
    // once here.
    connect(&PlanBusModel::shared(), &PlanBusModel::changed, this, &PlanBunksPage::refresh);
    PlanBusKit::followTour(this, m_store, [this] { refreshToolbar(); }, [this] { load(); });
    refresh();
}

QCoro::Task<> PlanBunksPage::load()
{
    return PlanBusModel::shared().load(m_store);
}

QString PlanBunksPage::mineText(const PlanMyBunk &mine)
{
    return L10n::t("Your bunk") + u": "_s + mine.vehicle + u" · "_s + planSlotLabel(mine.slot, mine.decks.value_or(1));
}

QList<PlanVehicleCard *> PlanBunksPage::cards() const
{
    QList<PlanVehicleCard *> out;
    for (const QString &id : m_order)
        out << m_cardByID.value(id);
    return out;
}

// Takes ownership of the widget. refresh() builds a state widget each time, even when the same one
// is showing; an equal key then deletes the newcomer and keeps the one on screen. The null
// comparison makes sure that equal keys don't count when only one side has a widget.
void PlanBunksPage::setState(const QString &key, QWidget *widget)
{
    if (key == m_stateKey && (widget == nullptr) == (m_state == nullptr)) {
        delete widget;
        return;
    }
    if (m_state) {
        m_state->hide();
        // deleteLater keeps the old widget alive until control is back in the event loop, because
        // a click on one of its own buttons may have led here.
        m_state->deleteLater();
    }
    m_state = widget;
    m_stateKey = key;
    if (widget) {
        m_column->insertWidget(2, widget);
        widget->show();
    }
}

void PlanBunksPage::refresh()
{
    const PlanBusModel &bus = PlanBusModel::shared();
    const auto &data = bus.data();
    refreshToolbar();
    if (!data) {
        if (bus.loading()) {
            setState(u"loading"_s, planPageLoading(L10n::t("Loading bunk plan…")));
        } else {
            setState(u"failed"_s, PlanBusKit::notLoaded(u"bus"_s, L10n::t("Bunk plan not loaded"), [this] { load(); }));
        }
    } else if (data->vehicles.isEmpty()) {
        RBEmptyState *state = nullptr;
        if (data->canEdit) {
            state = new RBEmptyState(u"bus"_s, L10n::t("No vehicle yet."),
                                     L10n::t("Add the nightliner: a standard layout, the bus of your bus company or your own number of bunks."),
                                     L10n::t("Add vehicle"), u"plus"_s, false, [this] { openSheet(PlanBusSheet{}); });
            state->setMinimumHeight(280);
        } else {
            state = new RBEmptyState(u"bus"_s, L10n::t("No vehicle yet."), L10n::t("The tour manager hasn't set up a bus yet."));
            state->setMinimumHeight(240);
        }
        // The empty plan has two keys, so that gaining or losing edit rights while it shows swaps
        // the text and the button.
        setState(data->canEdit ? u"empty-edit"_s : u"empty"_s, state);
    } else {
        setState(QString(), nullptr);
    }

    // The user's own bunks.
    const QList<PlanMyBunk> mine = data ? data->mine : QList<PlanMyBunk>();
    if (mine != m_mineShown) {
        m_mineShown = mine;
        while (QLayoutItem *item = m_mineColumn->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const PlanMyBunk &m : mine) {
            auto *line = new RBInlineMessage(mineText(m), RBTone::Accent, u"bed.double"_s);
            line->setObjectName(u"yourBunk"_s);
            m_mineColumn->addWidget(line);
        }
    }
    m_mine->setVisible(!mine.isEmpty());

    // One card per vehicle, kept while the vehicle stays in the plan.
    QStringList order;
    if (data) {
        for (const PlanVehicle &v : data->vehicles) {
            order << v.id;
            if (PlanVehicleCard *card = m_cardByID.value(v.id)) {
                card->setVehicle(v, *data);
                continue;
            }
            auto *card = new PlanVehicleCard(
                m_store, v, *data, [this, id = v.id] {
                    // Looked up by id at click time: setVehicle() may have given the card newer
                    // data since, and the sheet must start from that rather than from the v of
                    // this pass.
                    if (PlanVehicleCard *c = m_cardByID.value(id))
                        openSheet(PlanBusSheet{c->vehicle()});
                },
                [this, id = v.id] {
                    if (PlanVehicleCard *c = m_cardByID.value(id))
                        askDelete(c->vehicle());
                });
            m_cardByID.insert(v.id, card);
        }
    }
    // Drops the cards of vehicles that left the plan; without a plan, order is empty and every
    // card goes.
    for (auto it = m_cardByID.begin(); it != m_cardByID.end();) {
        if (!order.contains(it.key())) {
            it.value()->hide();
            it.value()->deleteLater();
            it = m_cardByID.erase(it);
        } else {
            ++it;
        }
    }
    // To change the order, all cards are taken out and appended again. Going from A, B to B, C,
    // the loop above has already dropped A, and B and C are added in that order; removing C, which
    // isn't in the layout yet, does nothing.
    if (order != m_order) {
        for (const QString &id : std::as_const(order))
            m_cards->removeWidget(m_cardByID.value(id));
        for (const QString &id : std::as_const(order))
            m_cards->addWidget(m_cardByID.value(id));
        m_order = order;
    }
    m_cardsHost->setVisible(!order.isEmpty());
}

void PlanBunksPage::refreshToolbar()
{
    const auto &data = PlanBusModel::shared().data();
    const bool exports = m_store.selectedTourID() && data && !data->vehicles.isEmpty();
    const bool add = data && data->canEdit;
    // The two flags as text, such as "10" for exports without adding. refresh() runs at each
    // change of the model, and an equal key keeps the buttons instead of making them anew.
    const QString key = QString::number(exports) + QString::number(add);
    if (key == m_toolbarKey)
        return;
    m_toolbarKey = key;
    PlanBusKit::clearToolbar(m_toolbar);
    QLayout *bar = m_toolbar->layout();
    if (exports) {
        bar->addWidget(PlanBusKit::exportButton(u"bunksExport"_s, L10n::t("Export the bunk plan (PDF or CSV)"), this,
                                                L10n::t("Bunk plan PDF"), [this] { exportPdf(); },
                                                L10n::t("Bunk list (CSV)"), [this] { exportCsv(); }));
    }
    if (add)
        bar->addWidget(PlanBusKit::addButton(L10n::t("Add vehicle"), u"addVehicle"_s, this, [this] { openSheet(PlanBusSheet{}); }));
    m_toolbar->setVisible(exports || add);
}

void PlanBunksPage::openSheet(const PlanBusSheet &sheet)
{
    PlanBusKit::openSheet(this, m_editor, m_sheet, sheet, [&] { return new PlanVehicleEditor(m_store, sheet.vehicle, this); });
}

void PlanBunksPage::askDelete(const PlanVehicle &vehicle)
{
    // The question names a vehicle of the tour shown now: it acts there, or closes with it.
    const TourScope scope(m_store);
    // The lambda holds copies of the scope and the vehicle, not the page or the card, since a card
    // can be gone by the time the question is answered.
    Ask::destructive(this, scope, L10n::t("Delete %@?").replace(u"%@"_s, vehicle.name),
                     L10n::t("The vehicle and its bunk plan are removed."), L10n::t("Delete"), this,
                     [scope, vehicle] { deleteVehicle(scope, vehicle); });
}

// Both parameters are taken by value: the coroutine keeps them in its frame across the wait, where
// references could dangle.
QCoro::Task<> PlanBunksPage::deleteVehicle(TourScope scope, PlanVehicle vehicle)
{
    const auto outcome = co_await PlanBusModel::shared().write(scope, u'/' + API::segment(vehicle.id), u"DELETE"_s, {});
    // The user may have switched tours during the write; the error would then appear over a tour
    // it doesn't belong to, so it is dropped.
    if (scope.isCurrent() && outcome.error && !outcome.error->isEmpty())
        scope.store()->setBanner(*outcome.error);
}

QCoro::Task<> PlanBunksPage::exportPdf()
{
    return PlanBusKit::exportDocument(m_store, u"bunks.pdf"_s, u"Bunk plan"_s, this);
}

QCoro::Task<> PlanBunksPage::exportCsv()
{
    return PlanBusKit::exportDocument(m_store, u"bunks.csv"_s, u"Bunks"_s, this);
}
