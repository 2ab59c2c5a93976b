#include "merch/views/MerchListColumn.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "merch/MerchModel.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kKindRole = Qt::UserRole + 1;

} // namespace

MerchListColumn::MerchListColumn(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_list = new QListWidget;
    m_list->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_list, 1);
    m_export = new QPushButton(RBSymbol::icon(QStringLiteral("square.and.arrow.up")), RBWidgets::buttonText(L10n::t("Export CSV")));
    RBSecondaryButtonStyle::shared()->apply(m_export);
    layout->addWidget(m_export);

    connect(m_export, &QPushButton::clicked, this, [this] {
        const auto tour = m_store.selectedTour();
        MerchModel::shared().exportCSV(m_store, tour ? tour->name : QStringLiteral("Tour"));
    });
    connect(m_list, &QListWidget::currentItemChanged, this, [](QListWidgetItem *item) {
        if (!item)
            return;
        const auto kind = MerchSelection::Kind(item->data(kKindRole).toInt());
        MerchModel &model = MerchModel::shared();
        if (!model.selection() || model.selection()->kind() != kind)
            model.setSelection(MerchSelection(kind));
    });
    connect(&store, &AppStore::selectedTourIDChanged, this, &MerchListColumn::load);
    connect(&store, &AppStore::lastUpdateChanged, this, &MerchListColumn::load);
    connect(&MerchModel::shared(), &MerchModel::changed, this, &MerchListColumn::refresh);
    refresh();
}

void MerchListColumn::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    load();
}

void MerchListColumn::load()
{
    if (isVisible())
        MerchModel::shared().load(m_store);
}

void MerchListColumn::refresh()
{
    const MerchModel &model = MerchModel::shared();
    const auto &overview = model.overview();
    QList<std::pair<MerchSelection::Kind, QString>> entries{{MerchSelection::overview, L10n::t("Overview")}};
    if (overview && overview->rights && overview->rights->admin)
        entries.append({MerchSelection::access, L10n::t("Merch access")});

    QSignalBlocker block(m_list);
    m_list->clear();
    for (const auto &[kind, title] : entries) {
        auto *item = new QListWidgetItem(title, m_list);
        item->setData(kKindRole, int(kind));
        if (model.selection() && model.selection()->kind() == kind)
            m_list->setCurrentItem(item);
    }
    m_export->setEnabled(overview && overview->rights);
}
