/*
 * Fills the company sidebar and keeps its selection in step with the model. start() and
 * refreshLoad() read the account flags and then, for an admin, company data; refresh() picks the
 * page from the flags and lets rebuildList() bring the rows up to date. A click goes to the model
 * through m_entries, the map from list items to sections, and a selection made elsewhere comes
 * back through the model's signal. Signals of the list are blocked while rows are rebuilt, so the
 * two directions do not feed each other.
 */
#include "company/views/CompanyListView.h"

#include "account/AccountModel.h"
#include "design/RBBox.h"
#include "design/SidebarLabel.h"
#include "company/CompanyModel.h"
#include "company/views/CompanyHeader.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RBWidgets.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBRowSelection.h"
#include "design/RBRowSync.h"
#include "design/RBEmptyState.h"
#include "design/RBListKeys.h"
#include "design/RBLoading.h"

#include <QtCore/QPointer>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

CompanyListView::CompanyListView(AppStore &store, QWidget *parent) : RBFirstShow<QWidget>(parent), m_store(store)
{
    setObjectName(u"companyList"_s);
    auto *layout = RBBox::column(this);
    m_stack = new QStackedWidget;
    m_list = new QListWidget;
    m_list->setAccessibleName(L10n::t("Company"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    RBAccessible::setWidgetRows(m_list);
    RBRowSelection::follow(m_list); // the chosen row's texts stay readable on the selection
    RBListKeys::farKeys(m_list); // Home and the page keys past the company's header row
    m_stack->addWidget(m_list);
    layout->addWidget(m_stack);

    // Only section rows are in m_entries; for other rows, or for no current item at all, the loop
    // finds nothing and the model keeps its selection.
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
        // Nothing starts before the view was first shown. Signing out counts as another user: an
        // id compared with no id differs, so start() runs then as well.
        if (wasShown() && id != m_userId)
            start();
    });
    connect(&store, &AppStore::lastUpdateChanged, this, &CompanyListView::refreshLoad);
    refresh();
}

// Can overlap with itself, so each run takes a number. If run 1 is still waiting for the flags
// when the user changes, run 2 raises m_startRun to 2; run 1 then wakes, finds 1 is not 2 and
// leaves the page to the newer run.
QCoro::Task<> CompanyListView::start()
{
    QPointer self = this;
    AppStore &store = m_store;
    const quint64 run = ++m_startRun;
    // Noted before the first wait, so that a userChanged during the load is compared with the user
    // this run is for.
    m_userId = store.user() ? std::optional<QString>(store.user()->id) : std::nullopt;
    AccountModel::shared().attach(store);
    // Cleared before refresh(), so that "Try again" goes from the failure page to the loading page
    // at once if there are still no flags.
    m_flagsFailed = false;
    refresh();
    co_await AccountModel::shared().loadFlags(store);
    // A newer start (another user) has taken over: this one ends here.
    if (!self || run != m_startRun)
        co_return;
    noteFlags();
    // Read only after the wait, since the load may have changed them; users who are not admins
    // cause no company request.
    const auto &flags = AccountModel::shared().flags();
    if (flags && flags->orgAdmin)
        co_await CompanyModel::shared().loadInfo(store);
}

// Unlike start() it leaves m_flagsFailed alone until the flags are in, so a failure page does not
// flicker to loading on each update. It then loads the selected section, as chosen after the wait,
// rather than just the company record.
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

// Gives nullptr as long as the rows have not been built, for instance before the flags arrive.
QListWidgetItem *CompanyListView::entry(CompanySection section) const
{
    for (const auto &[item, value] : m_entries) {
        if (value == section)
            return item;
    }
    return nullptr;
}

// Called after a flags load has ended, never during one. Missing flags with a user signed in mean
// failure; without a user they do not, and the loading page stays.
void CompanyListView::noteFlags()
{
    // Without flags and without a way to read them the column would wait for ever.
    m_flagsFailed = !AccountModel::shared().flags() && m_store.user();
    refresh();
}

QWidget *CompanyListView::loadingPage()
{
    return RBWidgets::pageOnce(m_stack, m_loading, [] { return new RBLoading(L10n::t("Loading company…")); });
}

QWidget *CompanyListView::noAccessPage()
{
    return RBWidgets::pageOnce(m_stack, m_noAccess, [] {
        return new RBEmptyState(u"building.2"_s, L10n::t("No company access"),
                                L10n::t("Only owners and admins of a company see this area."));
    });
}

// The button runs start(), so a retry takes the same path as a first load, with a new run number.
QWidget *CompanyListView::failedPage()
{
    return RBWidgets::pageOnce(m_stack, m_failed, [this] {
        auto *failed = new RBEmptyState(u"exclamationmark.triangle"_s, L10n::t("Could not load. Check your connection."),
                                        std::nullopt, L10n::t("Try again"), u"arrow.clockwise"_s, false, [this] { start(); });
        failed->setObjectName(u"loadFailed"_s);
        return failed;
    });
}

// A failure counts only while there are no flags: once some are known, a later load that fails
// leaves the list on screen.
void CompanyListView::refresh()
{
    const auto &flags = AccountModel::shared().flags();
    if (!flags) {
        m_stack->setCurrentWidget(m_flagsFailed ? failedPage() : loadingPage());
        return;
    }
    if (!flags->orgAdmin) {
        m_stack->setCurrentWidget(noAccessPage());
        return;
    }
    m_stack->setCurrentWidget(m_list);
    rebuildList();
}

// Needs the flags to be set, since they are read without a check; refresh() calls it only after
// that test. It describes the wanted rows, lets RBRowSync match the list to them, collects the
// section items again if something changed, and marks the selection last.
void CompanyListView::rebuildList()
{
    const CompanyModel &model = CompanyModel::shared();
    const AccountFlags &flags = *AccountModel::shared().flags();
    // Each row is built only when it is new or what it shows changed, so that a click keeps its
    // row and a refresh that changes the company or one of the user's companies builds that
    // row alone.
    const QChar sep(0x1f);
    QList<RBRowSync::Row> rows;
    if (const auto &info = model.info()) {
        // Everything the header shows has to be in this text, or a change would leave the old row
        // standing. The separator keeps fields apart: "AB", "C" and "A", "BC" would otherwise join
        // to the same text.
        const QString content = QStringList{info->id, info->name, info->role, info->hasLogo ? u"logo"_s : QString(),
                                            info->logoUrl}
                                    .join(sep);
        rows.append({u"#header"_s, content,
                     [this, info = *info] {
                         auto *header = new CompanyHeader(m_store, info);
                         RBAccessible::setRow(header, [name = info.name] { return RBAccessible::Row{name, {}}; });
                         return header;
                     },
                     [](QListWidgetItem *item) { item->setFlags(Qt::NoItemFlags); }});
    }
    for (const CompanySection section : CompanySection::allCases()) {
        // Left out of the row's content on purpose: with it, each click would rebuild two rows. It
        // only gives a new label its first state; the loop at the end moves the mark on existing
        // ones.
        const bool selected = model.selection() == section;
        rows.append({u"section:"_s + section.rawValue(), section.title() + sep + section.symbol(),
                     [section, selected] {
                         auto *label = new SidebarLabel(section.title(), section.symbol(), selected);
                         RBAccessible::setRow(label, [label] { return RBAccessible::Row{label->title(), {}}; });
                         // Lets the click through to the list, which then changes its current
                         // item.
                         label->setAttribute(Qt::WA_TransparentForMouseEvents);
                         return label;
                     }});
    }
    // With a single company there is nothing to tell apart, so the whole group is left out.
    if (flags.orgs.size() >= 2) {
        const QString title = L10n::t("Your companies");
        // This row has no widget: the item draws the title itself, and without flags it can't be
        // selected.
        rows.append({u"#companies"_s, title, {}, [title](QListWidgetItem *item) {
                         item->setText(title);
                         item->setFlags(Qt::NoItemFlags);
                         item->setFont(Fs::weighted(Fs::caption(), QFont::DemiBold));
                         item->setForeground(QColor(RB::secondaryLabel()));
                     }});
        for (const AccountOrgRef &org : flags.orgs) {
            // Part of the content below, so a switch of company rebuilds just the row that loses
            // the check mark and the one that gains it. If the flags name no company, no row is
            // current.
            const bool current = flags.org && flags.org->id == org.id;
            rows.append({u"org:"_s + org.id, QStringList{org.name, org.role, current ? u"current"_s : QString()}.join(sep),
                         [org, current] {
                             auto *row = new CompanyOrgRow(org.name, org.role, current);
                             RBAccessible::setRow(row, [name = org.name, role = row->roleLabel()->text()] {
                                 return RBAccessible::Row{name, {role}};
                             });
                             return row;
                         },
                         [](QListWidgetItem *item) { item->setFlags(Qt::NoItemFlags); }});
        }
    }

    // Holds until the end of the method. Without it, adding or removing rows and setting the
    // current item would run the handler from the constructor and write a selection to the model
    // that nobody made.
    const QSignalBlocker blocker(m_list);
    const RBRowSync::Result result = RBRowSync::sync(m_list, rows);
    if (result.changed()) {
        // These are plain pointers to items and widgets that the sync may have deleted, so they
        // are gathered afresh after each change.
        m_entries.clear();
        m_header = nullptr;
        for (int i = 0; i < m_list->count(); ++i) {
            QListWidgetItem *item = m_list->item(i);
            const QString key = RBRowSync::keyOf(item);
            QWidget *widget = m_list->itemWidget(item);
            if (key == u"#header"_s) {
                // The cast relies on the key: "#header" is given only to the row whose maker
                // returns a CompanyHeader.
                m_header = static_cast<CompanyHeader *>(widget);
            } else if (key.startsWith(u"section:"_s)) {
                // "section:" has eight characters, so what follows position 8 is the raw value
                // that went into the key above.
                if (const auto section = CompanySection::fromRawValue(key.mid(8)))
                    m_entries.append({item, *section});
            }
            // A row made now takes the height its widget asks for.
            if (widget && !item->sizeHint().isValid())
                item->setSizeHint(QSize(0, widget->sizeHint().height() + (key.startsWith(u"section:"_s) ? 8 : 4)));
        }
    }
    // Mark the chosen section without touching the rows; marking a row restyles and repaints
    // it: only the rows whose mark moves.
    QListWidgetItem *chosen = nullptr;
    // Runs also when the sync changed no row, because a new selection alone never shows up there.
    for (const auto &[item, section] : m_entries) {
        const bool selected = model.selection() == section;
        auto *label = qobject_cast<SidebarLabel *>(m_list->itemWidget(item));
        if (label && label->isSelected() != selected)
            label->setSelected(selected);
        if (selected)
            chosen = item;
    }
    // Set only when it differs, so a refresh does not make the list scroll back to the chosen row.
    // If no section matches, the highlight is taken away.
    if (chosen && m_list->currentItem() != chosen)
        m_list->setCurrentItem(chosen);
    else if (!chosen)
        m_list->clearSelection();
}
