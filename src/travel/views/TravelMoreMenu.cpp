/*
 * A tool button whose menu is filled at the moment it opens, from the shared TravelModel and the
 * store. Between openings refresh() keeps just the button itself current: its icon tells whether
 * past bookings show, and it is disabled without a tour.
 */
#include "travel/views/TravelMoreMenu.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RBSymbol.h"
#include "travel/TravelModel.h"

#include <QtWidgets/QMenu>

TravelMoreMenu::TravelMoreMenu(AppStore &store, QWidget *parent) : QToolButton(parent), m_store(store)
{
    setText(L10n::t("View options"));
    setAccessibleName(L10n::t("View options"));
    setToolTip(L10n::t("View options: past trips, export, browser"));
    setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(this);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { fill(menu); });
    setMenu(menu);
    connect(&TravelModel::shared(), &TravelModel::changed, this, &TravelMoreMenu::refresh);
    connect(&store, &AppStore::selectedTourIDChanged, this, &TravelMoreMenu::refresh);
    refresh();
}

void TravelMoreMenu::refresh()
{
    // A new icon repaints the button and lays the toolbar out again: set it only when the
    // filter it shows changes, not at every answer of the model.
    const bool past = TravelModel::shared().showPast();
    // m_iconShowsPast starts empty, which equals neither true nor false, so the first refresh sets
    // an icon in either case.
    if (m_iconShowsPast != past) {
        m_iconShowsPast = past;
        setIcon(RBSymbol::icon(past ? QStringLiteral("line.3.horizontal.decrease.circle.fill")
                                    : QStringLiteral("line.3.horizontal.decrease.circle")));
    }
    setEnabled(m_store.selectedTourID().has_value());
}

void TravelMoreMenu::fill(QMenu *menu)
{
    // Also deletes the actions of the previous opening, which the menu owns, along with their
    // connections.
    menu->clear();
    auto &model = TravelModel::shared();
    QAction *past = menu->addAction(L10n::t("Show past"));
    past->setCheckable(true);
    // Checked before the connection below is made, so showing the current state is not sent to the
    // model as a change.
    past->setChecked(model.showPast());
    connect(past, &QAction::toggled, this, [](bool on) { TravelModel::shared().setShowPast(on); });
    const std::optional<QString> tour = m_store.selectedTourID();
    if (!tour)
        return;
    if (model.isAdmin()) {
        menu->addSeparator();
        menu->addAction(RBSymbol::icon(QStringLiteral("tablecells")), L10n::t("Export transfers (CSV)"), this, [this] {
            // Read again when the action fires, as the selection may have changed since the menu
            // was filled.
            const std::optional<QString> id = m_store.selectedTourID();
            if (!id)
                return;
            const std::optional<Tour> tour = m_store.selectedTour();
            // The tour's id stands in for its name when the tour itself is not at hand, giving for
            // example "Transfers 42.csv".
            const QString name = QStringLiteral("Transfers ") + (tour ? tour->name : *id) + QStringLiteral(".csv");
            m_store.downloadAndOpen(QStringLiteral("/t/") + API::segment(*id) + QStringLiteral("/travel/transfers.csv"), name);
        });
    }
    menu->addSeparator();
    menu->addAction(RBSymbol::icon(QStringLiteral("safari")), L10n::t("Open in browser"), this, [this] {
        if (const auto id = m_store.selectedTourID())
            m_store.openWeb(QStringLiteral("/t/") + API::segment(*id) + QStringLiteral("/travel"));
    });
}
