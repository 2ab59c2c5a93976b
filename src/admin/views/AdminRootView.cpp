/*
 * Puts an access gate in front of the console and keeps the sidebar in step with AdminModel's
 * section. A change of user attaches AccountModel and starts loading the flags; the model's change
 * signal then leads to refresh(), which picks the gate and shows its page. The section lives in
 * AdminModel alone: a sidebar click writes it there, and showSection() mirrors it back into the
 * list, whoever changed it.
 */
#include "admin/views/AdminRootView.h"

#include "account/AccountModel.h"
#include "design/AccountSignedOut.h"
#include "admin/AdminModel.h"
#include "admin/views/AdminDetail.h"
#include "design/SidebarLabel.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBAccessible.h"
#include "design/RBEmptyState.h"
#include "design/RBLoading.h"
#include "design/RBScreenShortcut.h"

#include <QtGui/QKeySequence>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedLayout>

// In these three pairs the second number is 1.15 times the first, cut to whole points: 210 gives
// 241.5, so 241.
int AdminRootView::sidebarMinimumWidth() { return Fs::scaled(180, 207); }
int AdminRootView::sidebarIdealWidth() { return Fs::scaled(210, 241); }
int AdminRootView::sidebarMaximumWidth() { return Fs::scaled(300, 345); }

AdminRootView::AdminRootView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("adminRoot"));
    setWindowTitle(L10n::t("Platform"));
    m_stack = new QStackedLayout(this);

    m_sidebar = new QListWidget;
    m_sidebar->setObjectName(QStringLiteral("adminSidebar"));
    m_sidebar->setAccessibleName(L10n::t("Admin"));
    m_sidebar->setFrameShape(QFrame::NoFrame);
    m_sidebar->setMinimumWidth(sidebarMinimumWidth());
    m_sidebar->setMaximumWidth(sidebarMaximumWidth());
    RBAccessible::setWidgetRows(m_sidebar);
    // Rows follow the order of AdminSections::all(); the click handler and showSection() translate
    // between row and section through that same list, so the order must stay common to them.
    for (AdminSection section : AdminSections::all()) {
        auto *item = new QListWidgetItem(m_sidebar);
        item->setData(Qt::UserRole, AdminSections::rawValue(section));
        auto *label = new SidebarLabel(L10n::t(AdminSections::title(section)), AdminSections::symbol(section), false);
        RBAccessible::setRow(label, [label] { return RBAccessible::Row{label->title(), {}}; });
        // The list doesn't measure a widget set on an item, so the height is given by hand: a
        // label 24 high makes a row of 32.
        item->setSizeHint(QSize(0, label->sizeHint().height() + 8));
        m_sidebar->setItemWidget(item, label);
    }
    m_detail = new AdminDetail(store);
    auto *split = new QSplitter;
    split->addWidget(m_sidebar);
    split->addWidget(m_detail);
    // Extra window width goes to the detail column; the sidebar keeps its size until it is
    // dragged.
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    split->setSizes({sidebarIdealWidth(), 900});
    m_console = split;

    // The gate's other pages are made when they are first shown: an operator's console
    // opens without building them.
    m_stack->addWidget(m_console);
    // The console is a window of its own: Ctrl+W (and the desktop's other keys for closing)
    // close it wherever the focus is in it.
    for (const QKeySequence &keys : QKeySequence::keyBindings(QKeySequence::Close))
        RB::screenShortcut(this, keys, [this] { window()->close(); });

    // A row of -1, meaning no current row, becomes an empty section. The comparison keeps a row
    // that already matches the model from setting the section again.
    connect(m_sidebar, &QListWidget::currentRowChanged, this, [this](int row) {
        const auto sections = AdminSections::all();
        const std::optional<AdminSection> chosen =
            row >= 0 && row < sections.size() ? std::optional(sections[row]) : std::nullopt;
        if (chosen != AdminModel::shared().section())
            AdminModel::shared().setSection(chosen);
    });
    connect(&AdminModel::shared(), &AdminModel::sectionChanged, this, &AdminRootView::showSection);
    connect(&AccountModel::shared(), &AccountModel::changed, this, &AdminRootView::refresh);
    connect(&store, &AppStore::userChanged, this, &AdminRootView::userChanged);
    // The signals report only later changes, so the present section and user are taken over once
    // by hand.
    showSection();
    userChanged();
}

void AdminRootView::showSection()
{
    const auto section = AdminModel::shared().section();
    const int row = section ? int(AdminSections::all().indexOf(*section)) : -1;
    for (int i = 0; i < m_sidebar->count(); ++i) {
        // Marking a row restyles and repaints it: only the rows whose mark moves.
        auto *label = qobject_cast<SidebarLabel *>(m_sidebar->itemWidget(m_sidebar->item(i)));
        if (label && label->isSelected() != (i == row))
            label->setSelected(i == row);
    }
    if (m_sidebar->currentRow() != row) {
        // The list's signal is held back while it follows the model, or the change would come back
        // as if the operator had clicked.
        const QSignalBlocker block(m_sidebar);
        // With no section the selection is cleared as well, so no row stays highlighted.
        if (row < 0)
            m_sidebar->setCurrentRow(-1, QItemSelectionModel::Clear);
        else
            m_sidebar->setCurrentRow(row);
    }
}

void AdminRootView::userChanged()
{
    const auto &user = m_store.user();
    const std::optional<QString> id = user ? std::optional(user->id) : std::nullopt;
    // Only a different id attaches the account model and loads flags; a change to the same user's
    // other data goes straight to refresh(). As m_userId starts empty, starting signed out skips
    // this block too.
    if (id != m_userId) {
        m_userId = id;
        AccountModel::shared().attach(m_store);
        if (id) {
            [](AppStore *store) -> QCoro::Task<> { co_await AccountModel::shared().loadFlags(*store); }(&m_store);
        }
    }
    refresh();
}

// The checks go from the least known to the most: no user, then no flags yet, then superadmin.
// What remains is a signed-in user whose flags have arrived without that right, hence noAccess as
// the starting value.
void AdminRootView::refresh()
{
    const auto &flags = AccountModel::shared().flags();
    Gate gate = Gate::noAccess;
    if (!m_store.user())
        gate = Gate::signedOut;
    else if (!flags)
        gate = Gate::checking;
    else if (flags->superadmin)
        gate = Gate::console;
    // Worked out before m_gate is overwritten. Going from checking to console starts the detail, a
    // further flags change within the console doesn't, and signing out and in again does.
    const bool opening = gate == Gate::console && m_gate != Gate::console;
    m_gate = gate;
    m_stack->setCurrentWidget(page(gate));
    // The console's first look loads its section; later visits load on their own.
    if (opening)
        m_detail->start();
}

QWidget *AdminRootView::page(Gate gate)
{
    // The slot points at the member that caches the gate's page, so making, storing and adding it
    // to the stack is written once for three gates. The console returns early because the
    // constructor has already added it.
    QWidget **slot = nullptr;
    switch (gate) {
    case Gate::console: return m_console;
    case Gate::signedOut: slot = &m_signedOut; break;
    case Gate::checking: slot = &m_checking; break;
    case Gate::noAccess: slot = &m_noAccess; break;
    }
    if (!*slot) {
        if (gate == Gate::signedOut)
            *slot = new AccountSignedOut;
        else if (gate == Gate::checking)
            *slot = new RBLoading(L10n::t("Checking access…"));
        else
            *slot = new RBEmptyState(QStringLiteral("lock.shield"), L10n::t("No access"),
                                     L10n::t("The platform backend is only for superadmins."));
        // Adding the page to the stack makes it a child of this view, which then owns it.
        m_stack->addWidget(*slot);
    }
    return *slot;
}
