/*
 * Previews what applying the sheet would put into the day sheet and makes the button that does it.
 * The constructor and the model's changed signal both lead to refresh, which sets the button each
 * time but rebuilds the column only when the plan or the last applied time differs from m_built. A
 * click goes to the model alone; the card shows a result once changed arrives.
 */
#include "advance/views/AdvancePlanCard.h"

#include "advance/AdvanceModel.h"
#include "advance/AdvanceTime.h"
#include "advance/views/AdvancePlanList.h"
#include "core/L10n.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RBBox.h"
#include "design/RBSymbol.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>

AdvancePlanCard::AdvancePlanCard(AppStore &store, AdvanceModel &model, QWidget *parent)
    : QWidget(parent), m_store(store), m_model(model)
{
    m_column = RBBox::column(this, 8);
    // Made without a parent and not added to m_column: the user of applyButton() places it.
    m_apply = new QPushButton(RBSymbol::icon(QStringLiteral("wand.and.stars")), L10n::t("Apply"));
    m_apply->setToolTip(L10n::t("Apply to day sheet"));
    connect(m_apply, &QPushButton::clicked, this, &AdvancePlanCard::apply);
    connect(&m_model, &AdvanceModel::changed, this, &AdvancePlanCard::refresh);
    refresh();
}

void AdvancePlanCard::apply()
{
    if (m_model.dirty())
        m_model.save(m_store, true);
    else
        m_model.action(m_store, QStringLiteral("apply"), std::nullopt, L10n::t("Applied to the day sheet."));
}

void AdvancePlanCard::refresh()
{
    if (!m_model.sheet())
        return;
    const AdvancePlan &plan = m_model.sheet()->plan;
    // An empty plan blocks the button only while nothing is edited, as saving edits may still fill
    // the plan. This stands before the early return below because busy and dirty can change while
    // the plan stays the same.
    m_apply->setEnabled(!m_model.busy() && !(plan.isEmpty() && !m_model.dirty()));
    const auto built = std::make_pair(plan, m_model.sheet()->appliedAt);
    if (m_built == built)
        return;
    m_built = built;
    DayUi::clear(m_column);
    if (!plan.isEmpty()) {
        m_column->addWidget(DayUi::label(L10n::t("When you apply, the day sheet gets:"), Fs::callout(), DayUi::Tone::Secondary));
        m_column->addWidget(new AdvancePlanList(plan));
    } else {
        m_column->addWidget(DayUi::label(
            L10n::t("Fill in times and details, then apply them to the day sheet with one click."), Fs::callout(),
            DayUi::Tone::Secondary, true));
    }
    if (const auto applied = AdvanceTime::shortText(m_model.sheet()->appliedAt))
        m_column->addWidget(
            DayUi::label(L10n::t("Last applied") + QLatin1Char(' ') + *applied, Fs::caption(), DayUi::Tone::Secondary));
}
