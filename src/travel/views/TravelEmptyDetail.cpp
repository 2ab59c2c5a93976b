/*
 * Fills the detail column when there is no trip to show, with a picture, a title, a reason and
 * buttons. The constructor reads the shared model once and does not listen to it, so a change of
 * filter, kind or rights needs a new widget. Hidden trips take precedence throughout: they decide
 * the picture, the title, the message and which button stands out. The buttons only change the
 * model, by clearing filters or naming an editor.
 */
#include "travel/views/TravelEmptyDetail.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBActionRow.h"
#include "design/RBBox.h"
#include "design/RBEmptyState.h"
#include "design/RBMascotImage.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "travel/TravelModel.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

QString TravelEmptyDetail::message()
{
    const auto &model = TravelModel::shared();
    // Asked first, because trips do exist in this case and telling the user to add the first one
    // would be wrong.
    if (model.hiddenCount() > 0)
        return L10n::t("Past or other people's trips are hidden by the filter.");
    // For a single kind, the right to add that kind decides; for all kinds, either the travel or
    // the lodging right is enough for the general text below.
    if (model.kind() != TravelKind::all)
        return model.canAddKind() ? L10n::t("Add the first one: it shows up here and on the day.")
                                  : L10n::t("As soon as your tour manager adds travel or hotels, they appear here.");
    if (model.canTravel() || model.canLodging())
        return L10n::t("Flights, transfers, drives, trains and hotels of the tour appear here.");
    return L10n::t("As soon as your tour manager adds travel or hotels, they appear here.");
}

TravelEmptyDetail::TravelEmptyDetail(QWidget *parent) : QWidget(parent)
{
    auto &model = TravelModel::shared();
    const int hidden = model.hiddenCount();
    const double scale = Fs::textScale() > 0 ? Fs::textScale() : 1.15;
    auto *column = RBBox::column(this, 8, {24, 24, 24, 24});
    column->addStretch();
    // The picture grows with the text only between 1.0 and 1.35 times: a scale of 0.9 still gives
    // 150 and 1.2 gives 180, so large text does not push the buttons far down.
    auto *mascot = new RBMascotImage(hidden > 0 ? QStringLiteral("weltkarte") : QStringLiteral("rucksack"),
                                     int(std::lround(150 * std::clamp(scale, 1.0, 1.35))), QStringLiteral("suitcase"));
    column->addWidget(mascot, 0, Qt::AlignHCenter);
    column->addSpacing(4);
    auto *title = RBWidgets::textLabel(hidden > 0 ? L10n::t("Nothing coming up") : model.kind().emptyTitle(), true);
    title->setFont(Fs::title3());
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *text = RBWidgets::textLabel(message(), true);
    text->setObjectName(QStringLiteral("message"));
    text->setFont(Fs::callout());
    text->setAlignment(Qt::AlignCenter);
    text->setMaximumWidth(int(380 * scale));
    RBWidgets::setForeground(text, RB::secondaryLabel());
    column->addLayout(RBEmptyState::centred(text));
    auto *actions = new RBActionRow(8);
    // Tracks whether the primary style is still free. With hidden trips it is already taken by
    // "Show all", so the add buttons all become secondary.
    bool first = hidden == 0;
    // Captures by reference and must therefore stay inside this constructor; the action itself is
    // copied into the click handler, which outlives it.
    auto button = [&](const QString &label, const QString &icon, std::function<void()> action, bool forceSecondary = false) {
        auto *b = new QPushButton(icon.isEmpty() ? QIcon() : RBSymbol::icon(icon), label);
        if (first && !forceSecondary)
            RBPrimaryButtonStyle::shared()->apply(b);
        else
            RBSecondaryButtonStyle::shared()->apply(b);
        // A forced secondary button does not use up the primary style, so a later one could still
        // take it.
        if (!forceSecondary)
            first = false;
        connect(b, &QPushButton::clicked, b, [action] { action(); });
        actions->addWidget(b);
    };
    if (hidden > 0) {
        auto *all = new QPushButton(L10n::t("Show all"));
        RBPrimaryButtonStyle::shared()->apply(all);
        connect(all, &QPushButton::clicked, all, [] {
            // Either filter can hide trips, so both are opened; lifting just one could leave the
            // list empty.
            TravelModel::shared().setShowPast(true);
            TravelModel::shared().setOnlyMine(false);
        });
        actions->addWidget(all);
    }
    const TravelKind kind = model.kind();
    if (kind != TravelKind::all && model.canAddKind()) {
        // Holds untranslated keys and symbol names. The table is static and filled once, so the
        // label is translated at use, in the language of that moment.
        static const QHash<int, std::pair<const char *, const char *>> adds{
            {TravelKind::flights, {"Add flight", "airplane"}}, {TravelKind::trains, {"Add train", "tram"}},
            {TravelKind::drives, {"Add drive", "car"}},        {TravelKind::transfers, {"Add transfer", "car.2"}}};
        // A kind without an entry in the table gets no button here.
        if (const auto it = adds.constFind(int(kind)); it != adds.constEnd())
            button(L10n::t(it->first), QLatin1String(it->second), [kind] { TravelModel::shared().add(kind, std::nullopt); });
    }
    if (kind == TravelKind::all && model.canTravel()) {
        button(L10n::t("Add flight"), QStringLiteral("airplane"), [] { TravelModel::shared().setEditor(TravelEditor::forFlight(std::nullopt)); });
        // Flight comes first and may be primary; transfer is forced to secondary so that the two
        // do not compete.
        button(L10n::t("Add transfer"), QStringLiteral("car.2"),
               [] { TravelModel::shared().setEditor(TravelEditor::forTransfer(std::nullopt, QStringLiteral("transfer"))); }, true);
    }
    if (kind == TravelKind::all && model.canLodging()) {
        button(L10n::t("Add hotel"), QStringLiteral("bed.double"), [] {
            // Cleared before the editor is named, so that a date set in the model earlier is not
            // still there when the editor opens.
            TravelModel::shared().setNewHotelDate(std::nullopt);
            TravelModel::shared().setEditor(TravelEditor::forHotel(std::nullopt));
        }, true);
    }
    column->addSpacing(4);
    column->addWidget(actions, 0, Qt::AlignHCenter);
    column->addStretch();
}
