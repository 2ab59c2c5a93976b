/*
 * A tool button that adds travel entries and follows the shared TravelModel. While the model shows
 * all kinds it opens a menu; while it shows a single kind a click adds that kind directly. Each
 * model change runs refresh(), which switches between the two forms, and the menu is filled anew
 * each time it is about to show.
 */
#include "travel/views/TravelAddMenu.h"

#include "core/L10n.h"
#include "design/RBSymbol.h"
#include "travel/TravelModel.h"

#include <QtWidgets/QMenu>

namespace {

QString addText(TravelKind kind)
{
    // Without a default branch a compiler can warn when a new kind is not handled here.
    switch (kind) {
    case TravelKind::flights:
        return L10n::t("Add flight");
    case TravelKind::trains:
        return L10n::t("Add train");
    case TravelKind::drives:
        return L10n::t("Add drive");
    case TravelKind::transfers:
        return L10n::t("Add transfer");
    case TravelKind::hotels:
        return L10n::t("Add hotel");
    case TravelKind::all:
        break;
    }
    return L10n::t("New");
}

} // namespace

TravelAddMenu::TravelAddMenu(QWidget *parent) : QToolButton(parent)
{
    setIcon(RBSymbol::icon(QStringLiteral("plus")));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::InstantPopup);
    m_menu = new QMenu(this);
    connect(m_menu, &QMenu::aboutToShow, this, [this] { fill(m_menu); });
    // A click adds only for a single kind; with all kinds shown the entry has to come from the
    // menu, so the click does nothing.
    connect(this, &QToolButton::clicked, this, [] {
        auto &model = TravelModel::shared();
        if (model.kind() != TravelKind::all)
            model.add(model.kind(), std::nullopt);
    });
    connect(&TravelModel::shared(), &TravelModel::changed, this, &TravelAddMenu::refresh);
    // The signal reports later changes only, so the first state is set by hand.
    refresh();
}

void TravelAddMenu::refresh()
{
    const auto &model = TravelModel::shared();
    const bool all = model.kind() == TravelKind::all;
    const QString text = addText(model.kind());
    setText(text);
    setToolTip(all ? L10n::t("Add flight, transfer, drive, train or hotel") : text);
    // Only the "New" menu drops down; a single kind's button acts at once.
    if (menu() != (all ? m_menu : nullptr))
        setMenu(all ? m_menu : nullptr);
    // The menu needs just one of the two rights, because fill() leaves out the part the user may
    // not add.
    setEnabled(all ? (model.canTravel() || model.canLodging()) : model.canAddKind());
}

void TravelAddMenu::fill(QMenu *menu)
{
    const auto &model = TravelModel::shared();
    menu->clear();
    if (model.canTravel()) {
        menu->addAction(RBSymbol::icon(QStringLiteral("airplane")), L10n::t("Add flight"), this,
                        [] { TravelModel::shared().setEditor(TravelEditor::forFlight(std::nullopt)); });
        // The titles stay English here because they are the lookup keys; L10n::t translates them
        // as each action is made.
        for (const auto &[title, icon, mode] : {std::tuple{"Add transfer", "car.2", "transfer"}, std::tuple{"Add drive", "car", "drive"},
                                                std::tuple{"Add train", "tram", "train"}}) {
            // The action outlives the loop, so its handler captures a string of its own.
            const QString m = QLatin1String(mode);
            menu->addAction(RBSymbol::icon(QLatin1String(icon)), L10n::t(title), this,
                            [m] { TravelModel::shared().setEditor(TravelEditor::forTransfer(std::nullopt, m)); });
        }
    }
    // Drawn only when there are entries on both sides of it.
    if (model.canTravel() && model.canLodging())
        menu->addSeparator();
    if (model.canLodging()) {
        menu->addAction(RBSymbol::icon(QStringLiteral("bed.double")), L10n::t("Add hotel"), this, [] {
            // An earlier hotel date is cleared first, so it is gone by the time the editor is set.
            TravelModel::shared().setNewHotelDate(std::nullopt);
            TravelModel::shared().setEditor(TravelEditor::forHotel(std::nullopt));
        });
    }
}
