/*
 * Keeps a title bar with "Refresh" above a body that holds the pane of one section at a time. A
 * change of section replaces the pane and then loads the section through AdminModel, while
 * "Refresh" repeats only the load and leaves the pane in place. Nothing is shown before start() is
 * called.
 */
#include "admin/views/AdminDetail.h"

#include "admin/AdminModel.h"
#include "admin/views/AdminCompaniesPane.h"
#include "admin/views/AdminErrorsPane.h"
#include "admin/views/AdminFeedbackPane.h"
#include "admin/views/AdminFinancePane.h"
#include "admin/views/AdminMailPane.h"
#include "admin/views/AdminOverviewPane.h"
#include "admin/views/AdminSettingsPane.h"
#include "admin/views/AdminUi.h"
#include "admin/views/AdminUsersPane.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBBox.h"
#include "design/RBSymbol.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

AdminDetail::AdminDetail(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    auto *column = RBBox::column(this, 0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(16, 8, 12, 8);
    m_title = AdminUi::text(QString(), Fs::headline());
    m_refresh = new QToolButton;
    m_refresh->setObjectName(QStringLiteral("adminRefresh"));
    m_refresh->setIcon(RBSymbol::icon(QStringLiteral("arrow.clockwise")));
    m_refresh->setText(L10n::t("Refresh"));
    m_refresh->setToolTip(L10n::t("Refresh"));
    m_refresh->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_refresh->setAutoRaise(true);
    bar->addWidget(m_title, 1);
    bar->addWidget(m_refresh);
    column->addLayout(bar);
    column->addWidget(AdminUi::divider());
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_body, 1);

    connect(m_refresh, &QToolButton::clicked, this, &AdminDetail::reload);
    connect(&AdminModel::shared(), &AdminModel::sectionChanged, this, [this] {
        // Changes before start() need no handling, since start() reads the section that is current
        // by then.
        if (m_started)
            showPane();
    });
}

void AdminDetail::start()
{
    m_started = true;
    showPane();
}

void AdminDetail::showPane()
{
    // With no section chosen the overview stands in; reload() still hands the unset section to the
    // model as it is.
    const auto section = AdminModel::shared().section().value_or(AdminSection::overview);
    m_title->setText(L10n::t(AdminSections::title(section)));
    // Later: the old pane may be the one whose button asked for the new section.
    if (m_pane) {
        // Hidden at once, because until it is deleted it stays in the layout and would share the
        // space with the new pane.
        m_pane->hide();
        m_pane->deleteLater();
    }
    // Each case has to set m_pane: up to here it still points at the old pane, which is about to
    // be deleted.
    switch (section) {
    case AdminSection::overview: m_pane = new AdminOverviewPane(m_store); break;
    case AdminSection::companies: m_pane = new AdminCompaniesPane(m_store); break;
    case AdminSection::finance: m_pane = new AdminFinancePane(m_store); break;
    case AdminSection::users: m_pane = new AdminUsersPane(m_store); break;
    case AdminSection::errors: m_pane = new AdminErrorsPane(m_store); break;
    case AdminSection::feedback: m_pane = new AdminFeedbackPane(m_store); break;
    case AdminSection::mail: m_pane = new AdminMailPane(m_store); break;
    case AdminSection::settings: m_pane = new AdminSettingsPane(m_store); break;
    }
    m_body->addWidget(m_pane);
    // Last, so that the new pane exists and can hear the model's signals when the load brings its
    // data.
    reload();
}

void AdminDetail::reload()
{
    // Started without waiting for it. The coroutine gets the store's pointer and nothing of this
    // widget.
    [](AppStore *store) -> QCoro::Task<> {
        co_await AdminModel::shared().load(AdminModel::shared().section(), *store);
    }(&m_store);
}
