#include "merch/views/MerchDetailColumn.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RBEmptyState.h"
#include "design/RBLoading.h"
#include "merch/MerchModel.h"
#include "merch/views/MerchAccessPane.h"

#include <QtWidgets/QVBoxLayout>

MerchDetailColumn::MerchDetailColumn(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&MerchModel::shared(), &MerchModel::changed, this, &MerchDetailColumn::refresh);
    refresh();
}

void MerchDetailColumn::refresh()
{
    const MerchModel &model = MerchModel::shared();
    const bool loading = !model.loaded();
    if (m_pane && model.selection() == m_shown && loading == m_shownLoading)
        return;
    m_shown = model.selection();
    m_shownLoading = loading;
    delete m_pane;
    if (!m_store.selectedTourID())
        m_pane = new RBEmptyState(QStringLiteral("bag"), L10n::t("Select a tour"));
    else if (loading)
        m_pane = new RBLoading(L10n::t("Loading merch…"));
    else if (m_shown && m_shown->kind() == MerchSelection::access)
        m_pane = new MerchAccessPane(m_store);
    else if (!model.overview())
        m_pane = new RBEmptyState(QStringLiteral("bag"), L10n::t("Merch not available"));
    else
        m_pane = new RBEmptyState(QStringLiteral("bag"), L10n::t("Overview"),
                                  L10n::t("Count in, count out, sales, fees and profit per show – and how long your stock lasts."));
    layout()->addWidget(m_pane);
}
