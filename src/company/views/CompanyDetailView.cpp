/*
 * Keeps three kinds of page in one stack and picks between them on each refresh from the account
 * flags and the model's section. The constructor binds the model, connects both models to
 * refresh() and runs it once; for an admin, refresh() hands over to showPane(), which replaces the
 * pane and starts its load. At most one section pane is held at a time, and m_pane and m_paneKey
 * are set and cleared together, so the key tells whether the pane can stay.
 */
#include "company/views/CompanyDetailView.h"

#include "account/AccountModel.h"
#include "company/CompanyModel.h"
#include "company/views/CompanyArtistsPane.h"
#include "company/views/CompanyDayTypesPane.h"
#include "company/views/CompanyInvoicesPane.h"
#include "company/views/CompanySettingsPane.h"
#include "company/views/CompanyTeamPane.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Placeholder.h"
#include "design/RBBox.h"

#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

CompanyDetailView::CompanyDetailView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(u"companyDetail"_s);
    auto *layout = RBBox::column(this);
    m_stack = new QStackedWidget;
    m_empty = new QWidget;
    m_paneHost = new QWidget;
    m_paneColumn = RBBox::column(m_paneHost, 0);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_paneHost);
    layout->addWidget(m_stack);

    // Bound before the first refresh() below, which may already build a pane and start a load.
    CompanyModel::shared().bind(store);
    connect(&AccountModel::shared(), &AccountModel::changed, this, &CompanyDetailView::refresh);
    connect(&CompanyModel::shared(), &CompanyModel::selectionChanged, this, &CompanyDetailView::refresh);
    refresh();
}

QWidget *CompanyDetailView::current() const
{
    return m_stack->currentWidget();
}

// Unknown flags only switch the page: the pane stays in the hidden host and comes back as it was
// if the section is still the same.
void CompanyDetailView::refresh()
{
    const auto &flags = AccountModel::shared().flags();
    if (!flags) {
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    if (!flags->orgAdmin) {
        // Dropped rather than hidden, so that pane() gives nullptr for a user without access.
        dropPane();
        // Made when first needed: a user of the area never sees it.
        if (!m_placeholder) {
            m_placeholder = new Placeholder(u"building.2"_s, L10n::t("Company"));
            m_stack->addWidget(m_placeholder);
        }
        m_stack->setCurrentWidget(m_placeholder);
        return;
    }
    m_stack->setCurrentWidget(m_paneHost);
    showPane();
}

void CompanyDetailView::showPane()
{
    CompanyModel &model = CompanyModel::shared();
    const CompanySection section = model.section();
    const QString key = section.rawValue();
    // Account changes come through here too; with the same section the pane keeps its state and
    // nothing loads again.
    if (m_pane && m_paneKey == key)
        return;
    dropPane();
    m_paneKey = key;
    // The area's first opening while the service is out of reach: the record decoded ahead
    // is in the model before the settings pane is made, which then comes up with its form.
    if (section == CompanySection::settings)
        model.takeKeptInfo(m_store);
    switch (section) {
    case CompanySection::settings: m_pane = new CompanySettingsPane(m_store); break;
    case CompanySection::team: m_pane = new CompanyTeamPane(m_store); break;
    case CompanySection::artists: m_pane = new CompanyArtistsPane(m_store); break;
    case CompanySection::dayTypes: m_pane = new CompanyDayTypesPane(m_store); break;
    case CompanySection::invoices: m_pane = new CompanyInvoicesPane(m_store); break;
    }
    m_paneColumn->addWidget(m_pane, 1);
    model.load(model.selection(), m_store);
}

void CompanyDetailView::dropPane()
{
    // Its running writes still reach the model; only the widget goes.
    if (QWidget *old = m_pane) {
        // Taking the parent away also removes the widget from the column's layout. Deletion waits
        // for the event loop, so a handler of the pane that led here can still finish.
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    // Cleared by hand because the QPointer would turn null only at the later deletion.
    m_pane = nullptr;
    m_paneKey.reset();
}
