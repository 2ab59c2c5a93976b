#include "company/views/CompanyListView.h"

#include "account/AccountModel.h"
#include "app/views/SidebarLabel.h"
#include "company/CompanyModel.h"
#include "company/views/CompanyHeader.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBRowSelection.h"
#include "design/RBEmptyState.h"
#include "design/RBListKeys.h"
#include "design/RBLoading.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

CompanyListView::CompanyListView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(u"companyList"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget;
    m_loading = new RBLoading(L10n::t("Loading company…"));
    m_noAccess = new RBEmptyState(u"building.2"_s, L10n::t("No company access"),
                                  L10n::t("Only owners and admins of a company see this area."));
    m_failed = new RBEmptyState(u"exclamationmark.triangle"_s, L10n::t("Could not load. Check your connection."),
                                std::nullopt, L10n::t("Try again"), u"arrow.clockwise"_s, false, [this] { start(); });
    m_failed->setObjectName(u"loadFailed"_s);
    m_list = new QListWidget;
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    RBAccessible::setWidgetRows(m_list);
    RBRowSelection::follow(m_list); // the chosen row's texts stay readable on the selection
    RBListKeys::farKeys(m_list); // Home and the page keys past the company's header row
    m_stack->addWidget(m_loading);
    m_stack->addWidget(m_noAccess);
    m_stack->addWidget(m_failed);
    m_stack->addWidget(m_list);
    layout->addWidget(m_stack);

    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        for (const auto &[entry, section] : m_entries) {
            if (entry == item) {
                CompanyModel::shared().setSelection(section);
                return;
            }
        }
    });
    CompanyModel::shared().bind(store);
    connect(&AccountModel::shared(), &AccountModel::changed, this, &CompanyListView::refresh);
    connect(&CompanyModel::shared(), &CompanyModel::changed, this, &CompanyListView::refresh);
    // The store announces every write of its user; only another user starts again.
    connect(&store, &AppStore::userChanged, this, [this] {
        const std::optional<QString> id = m_store.user() ? std::optional<QString>(m_store.user()->id) : std::nullopt;
        if (m_started && id != m_userId)
            start();
    });
    connect(&store, &AppStore::lastUpdateChanged, this, &CompanyListView::refreshLoad);
    refresh();
}

void CompanyListView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        start();
    }
}

QCoro::Task<> CompanyListView::start()
{
    QPointer self = this;
    AppStore &store = m_store;
    const quint64 run = ++m_startRun;
    m_userId = store.user() ? std::optional<QString>(store.user()->id) : std::nullopt;
    AccountModel::shared().attach(store);
    m_flagsFailed = false;
    refresh();
    co_await AccountModel::shared().loadFlags(store);
    // A newer start (another user) has taken over: this one ends here.
    if (!self || run != m_startRun)
        co_return;
    noteFlags();
    const auto &flags = AccountModel::shared().flags();
    if (flags && flags->orgAdmin)
        co_await CompanyModel::shared().loadInfo(store);
}

QCoro::Task<> CompanyListView::refreshLoad()
{
    QPointer self = this;
    AppStore &store = m_store;
    co_await AccountModel::shared().loadFlags(store);
    if (!self)
        co_return;
    noteFlags();
    const auto &flags = AccountModel::shared().flags();
    if (flags && flags->orgAdmin)
        co_await CompanyModel::shared().load(CompanyModel::shared().selection(), store);
}

QWidget *CompanyListView::current() const
{
    return m_stack->currentWidget();
}

QListWidgetItem *CompanyListView::entry(CompanySection section) const
{
    for (const auto &[item, value] : m_entries) {
        if (value == section)
            return item;
    }
    return nullptr;
}

void CompanyListView::noteFlags()
{
    // Without flags and without a way to read them the column would wait for ever.
    m_flagsFailed = !AccountModel::shared().flags() && m_store.user();
    refresh();
}

void CompanyListView::refresh()
{
    const auto &flags = AccountModel::shared().flags();
    if (!flags) {
        m_stack->setCurrentWidget(m_flagsFailed ? m_failed : m_loading);
        return;
    }
    if (!flags->orgAdmin) {
        m_stack->setCurrentWidget(m_noAccess);
        return;
    }
    m_stack->setCurrentWidget(m_list);
    rebuildList();
}

void CompanyListView::rebuildList()
{
    const CompanyModel &model = CompanyModel::shared();
    const AccountFlags &flags = *AccountModel::shared().flags();
    // Rebuilt only when what it shows changes, so that a click keeps its row.
    QJsonObject key;
    if (const auto &info = model.info()) {
        key.insert(u"info"_s, QJsonArray{info->id, info->name, info->role, info->hasLogo, info->logoUrl});
    }
    QJsonArray orgs;
    for (const AccountOrgRef &org : flags.orgs)
        orgs.append(QJsonArray{org.id, org.name, org.role});
    key.insert(u"orgs"_s, orgs);
    key.insert(u"current"_s, flags.org ? flags.org->id : QString());
    const QString listKey = QString::fromUtf8(QJsonDocument(key).toJson(QJsonDocument::Compact));
    if (listKey == m_listKey) {
        // Only the chosen section may have moved: mark it without touching the rows.
        const QSignalBlocker blocker(m_list);
        QListWidgetItem *chosen = nullptr;
        for (const auto &[item, section] : m_entries) {
            const bool selected = model.selection() == section;
            // Marking a row restyles and repaints it: only the rows whose mark moves.
            auto *label = qobject_cast<SidebarLabel *>(m_list->itemWidget(item));
            if (label && label->isSelected() != selected)
                label->setSelected(selected);
            if (selected)
                chosen = item;
        }
        if (chosen && m_list->currentItem() != chosen)
            m_list->setCurrentItem(chosen);
        else if (!chosen)
            m_list->clearSelection();
        return;
    }
    m_listKey = listKey;

    const QSignalBlocker blocker(m_list);
    m_list->clear();
    m_entries.clear();
    m_header = nullptr;
    if (const auto &info = model.info()) {
        auto *item = new QListWidgetItem(m_list);
        item->setFlags(Qt::NoItemFlags);
        m_header = new CompanyHeader(m_store, *info);
        RBAccessible::setRow(m_header, [name = info->name] { return RBAccessible::Row{name, {}}; });
        item->setSizeHint(QSize(0, m_header->sizeHint().height() + 4));
        m_list->setItemWidget(item, m_header);
    }
    for (const CompanySection section : CompanySection::allCases()) {
        auto *item = new QListWidgetItem(m_list);
        const bool selected = model.selection() == section;
        auto *label = new SidebarLabel(section.title(), section.symbol(), selected);
        RBAccessible::setRow(label, [label] { return RBAccessible::Row{label->title(), {}}; });
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        item->setSizeHint(QSize(0, label->sizeHint().height() + 8));
        m_list->setItemWidget(item, label);
        m_entries.append({item, section});
        if (selected)
            m_list->setCurrentItem(item);
    }
    if (flags.orgs.size() >= 2) {
        auto *title = new QListWidgetItem(L10n::t("Your companies"), m_list);
        title->setFlags(Qt::NoItemFlags);
        title->setFont(Fs::weighted(Fs::caption(), QFont::DemiBold));
        title->setForeground(QColor(RB::secondaryLabel()));
        for (const AccountOrgRef &org : flags.orgs) {
            auto *item = new QListWidgetItem(m_list);
            item->setFlags(Qt::NoItemFlags);
            auto *row = new CompanyOrgRow(org.name, org.role, flags.org && flags.org->id == org.id);
            RBAccessible::setRow(row, [name = org.name, role = row->roleLabel()->text()] {
                return RBAccessible::Row{name, {role}};
            });
            item->setSizeHint(QSize(0, row->sizeHint().height() + 4));
            m_list->setItemWidget(item, row);
        }
    }
}
