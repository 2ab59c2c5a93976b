/*
 * Shows the tour's food, allergy and shirt size figures from the shared crew model, as cards and
 * tiles in one column. The constructor sets up the pane and hands rebuild() to followCrew()
 * together with m_drawn. rebuild() records the model's revision there, empties the column and
 * draws it anew, so no widget carries state from one drawing to the next.
 */
#include "crew/views/CrewSummaryPane.h"

#include "core/L10n.h"
#include "crew/CrewModel.h"
#include "crew/views/CrewPaneKit.h"
#include "crew/views/CrewSmallViews.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RBCard.h"
#include "design/RBEmptyState.h"
#include "design/RBSectionHeader.h"
#include "design/RBStatGrid.h"
#include "design/RBStatTile.h"
#include "design/RBWrapLabel.h"

using namespace CrewPaneKit;

CrewSummaryPane::CrewSummaryPane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("crewSummaryPane"));
    m_pane = paneIn(this);
    followCrew(this, m_drawn, [this] { rebuild(); });
}

void CrewSummaryPane::rebuild()
{
    m_drawn = CrewModel::shared().revision();
    DayUi::clear(m_pane->column());
    m_pane->add(crewPageHeader(L10n::t("At a glance"),
                               L10n::t("Food, allergies and shirt sizes of everyone on the tour – for catering and merch.")));
    const auto &data = CrewModel::shared().data();
    const std::optional<CrewSummary> summary = data ? data->summary : std::nullopt;
    // A summary whose three lists are all empty counts as no summary. If just one list has
    // entries, the others are left out without a heading.
    if (!summary || (summary->diets.isEmpty() && summary->allergies.isEmpty() && summary->shirts.isEmpty())) {
        m_pane->add(new RBEmptyState(QStringLiteral("list.bullet.clipboard"), L10n::t("Nothing to show yet."),
                                     L10n::t("Appears as soon as people fill in their profile."), std::nullopt, QString(), true));
    } else {
        if (!summary->allergies.isEmpty()) {
            QList<QWidget *> rows;
            for (const CrewSummary::Allergy &a : summary->allergies) {
                // Puts a divider before each row but the first: three allergies make five widgets,
                // with none at either end.
                if (!rows.isEmpty())
                    rows.append(divider());
                auto *text = new RBWrapLabel(a.text);
                text->setFont(Fs::body());
                text->setTextInteractionFlags(Qt::TextSelectableByMouse);
                // Name and text sit 12 apart side by side, or 2 apart when stacked.
                rows.append(new CrewFitRow(DayUi::label(a.name, Fs::weighted(Fs::body(), QFont::Medium)), text, 12, 2, false));
            }
            m_pane->add(new RBCard(L10n::t("Allergies / intolerances"), QStringLiteral("exclamationmark.triangle"), 16, vbox(rows)));
        }
        // Adds a heading with its grid of tiles, or nothing for an empty list. `translate` is set
        // for diets, whose labels go through L10n, and not for shirt sizes, which are shown as
        // they come.
        const auto counts = [this](const QString &title, const QString &icon, const QList<CrewSummary::Count> &list,
                                   bool translate) {
            if (list.isEmpty())
                return;
            auto *grid = new RBStatGrid;
            for (const CrewSummary::Count &c : list)
                grid->addTile(new RBStatTile(translate ? L10n::t(c.label) : c.label, QString::number(c.count)));
            m_pane->add(vbox({new RBSectionHeader(title, icon), grid}));
        };
        counts(L10n::t("Food"), QStringLiteral("fork.knife"), summary->diets, true);
        counts(L10n::t("Shirt sizes"), QStringLiteral("tshirt"), summary->shirts, false);
    }
    // Comes last so that it takes the spare height and the content stays at the top.
    m_pane->column()->addStretch(1);
}
