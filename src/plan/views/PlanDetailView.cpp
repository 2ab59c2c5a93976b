#include "plan/views/PlanDetailView.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Placeholder.h"
#include "design/RBBox.h"
#include "design/RBEmptyState.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanListParts.h"
#include "plan/views/PlanPageViews.h"

#include <QtWidgets/QVBoxLayout>

PlanDetailView::PlanDetailView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    m_column = RBBox::column(this, 0);
    connect(&PlanModel::shared(), &PlanModel::changed, this, &PlanDetailView::refresh);
    connect(&store, &AppStore::selectedTourIDChanged, this, &PlanDetailView::refresh);
    refresh();
}

void PlanDetailView::refresh()
{
    // Only a change of what is shown replaces the page: a reload of the overview keeps it.
    std::optional<std::optional<PlanPage>> shown;
    if (m_store.selectedTourID())
        shown = PlanModel::shared().page();
    if (shown && !*shown) {
        // Entered without a page (a day's "Missing" item, a notification): the section opens
        // on routing, the page its list shows as chosen.
        PlanModel::shared().setPage(PlanPage::routing);
        return; // the model's change brings the page
    }
    if (m_shownValid && shown == m_shown)
        return;
    m_shownValid = true;
    m_shown = shown;

    QWidget *next = nullptr;
    if (!shown) {
        next = new Placeholder(QStringLiteral("map"), L10n::t("Select a tour"));
    } else {
        const PlanPage page = **shown;
        next = PlanPageViews::create(page, m_store);
        if (!next)
            next = new RBEmptyState(planPageIcon(page), page.title());
    }
    if (m_current) {
        m_column->removeWidget(m_current);
        m_current->hide();
        m_current->deleteLater();
    }
    m_current = next;
    m_column->addWidget(next);
}
