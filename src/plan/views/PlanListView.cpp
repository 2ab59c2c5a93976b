/*
 * Fills a column with one of four contents: a prompt to select a tour, a loading sign, the
 * navigation items of a tab, or the settings pages with links for administrators. Changes in the
 * store and the models lead to refresh(), which has key() put what the rows show into one string.
 * If the string differs from the last one the content is built anew, otherwise only the selection
 * moves. A choice in the settings list sets PlanModel's page, which key() and the selection read
 * back.
 */
#include "plan/views/PlanListView.h"

#include "app/NavItem.h"
#include "app/NavTab.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "crew/CrewModel.h"
#include "design/Placeholder.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBRowSelection.h"
#include "design/RBListKeys.h"
#include "design/RBLoading.h"
#include "design/RBSectionHeader.h"
#include "guests/GuestsModel.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanListParts.h"
#include "travel/TravelModel.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Set on page rows alone; the header, the heading and the links have no value here.
constexpr int kPageRole = Qt::UserRole + 2;

// The tab a plan page belongs to; no page stands for routing.
NavTab tabOf(const std::optional<PlanPage> &page)
{
    if (!page || *page == PlanPage::routing)
        return NavTab::routing;
    if (*page == PlanPage::bunks || *page == PlanPage::gear)
        return NavTab::travel;
    return NavTab::tour;
}

struct Link {
    const char *title;
    const char *icon;
    bool web;
};

} // namespace

PlanListView::PlanListView(AppStore &store, QWidget *parent) : RBFirstShow<QWidget>(parent), m_store(store)
{
    m_column = RBBox::column(this, 0);
    PlanModel &model = PlanModel::shared();
    connect(&model, &PlanModel::changed, this, &PlanListView::refresh);
    connect(&TravelModel::shared(), &TravelModel::changed, this, &PlanListView::refresh);
    connect(&store, &AppStore::selectedTourIDChanged, this, [this] {
        refresh();
        load();
    });
    connect(&store, &AppStore::lastUpdateChanged, this, &PlanListView::load);
    for (auto signal : {&AppStore::accessChanged, &AppStore::sectionChanged, &AppStore::appAreaChanged})
        connect(&store, signal, this, &PlanListView::refresh);
    // Builds the first content before anything is loaded: m_key starts empty and key() returns at
    // least a mode, so the two differ.
    refresh();
}

void PlanListView::load()
{
    PlanModel::shared().load(m_store);
}

QString PlanListView::key() const
{
    const PlanModel &model = PlanModel::shared();
    if (!m_store.selectedTourID())
        return QStringLiteral("placeholder");
    const auto &overview = model.overview();
    // An overview that is already here stays on screen while a newer one loads; the loading sign
    // shows only while there is none.
    if (!overview && model.loading())
        return QStringLiteral("loading");
    QString key;
    const std::optional<PlanPage> page = model.page();
    // Bunks and gear share the travel tab, so going from one to the other leaves this part of the
    // key the same and refresh() just moves the selection. Going from routing to gear changes it
    // and the list is rebuilt.
    const bool nav = !page || *page == PlanPage::routing || *page == PlanPage::bunks || *page == PlanPage::gear;
    key = nav ? QStringLiteral("nav:") + tabOf(page).rawValue() : QStringLiteral("settings");
    // What the rows show: rebuilt only when one of these changed.
    QStringList parts{key};
    if (overview) {
        const PlanTour &t = overview->tour;
        // A tour without an artist is written as \x01, which keeps it apart from one whose artist
        // is an empty text.
        parts << t.id << t.name << t.artist.value_or(QStringLiteral("\x01")) << t.startDate << t.endDate
              << QString::number(t.archived.value_or(false));
        if (overview->counts)
            parts << QString::number(overview->counts->days.value_or(0)) << QString::number(overview->counts->shows.value_or(0));
    }
    if (nav) {
        for (const NavItem &item : tabOf(page).visibleItems(m_store))
            parts << item.rawValue();
    } else {
        for (const PlanPage p : model.pages(m_store))
            parts << p.rawValue();
        // These rights decide which links buildSettings() adds; missing access counts as not being
        // an administrator.
        parts << QString::number(m_store.access() && m_store.access()->admin) << QString::number(m_store.can(QStringLiteral("merch")))
              << QString::number(m_store.can(QStringLiteral("money")));
    }
    // The separator keeps neighbouring fields apart: "ab", "c" and "a", "bc" would give the same
    // text without it. rebuild() relies on the mode being the first field.
    return parts.join(QChar(0x1f));
}

void PlanListView::refresh()
{
    const QString now = key();
    if (now != m_key) {
        // Set before the rebuild, which reads the mode from it.
        m_key = now;
        rebuild();
        return;
    }
    // Same rows: only the selection follows.
    if (auto *nav = qobject_cast<NavSubList *>(m_list)) {
        nav->syncSelection();
    } else if (m_list) {
        // Marking the open page must not come back as a choice: the handler in buildSettings()
        // would call setPage().
        QSignalBlocker block(m_list);
        const std::optional<PlanPage> page = PlanModel::shared().page();
        for (int i = 0; i < m_list->count(); ++i) {
            QListWidgetItem *item = m_list->item(i);
            if (page && item->data(kPageRole).toString() == page->rawValue())
                m_list->setCurrentItem(item);
        }
    }
}

void PlanListView::rebuild()
{
    if (m_content) {
        m_column->removeWidget(m_content);
        // Deleted later because the call may come out of the old list itself: a choice there sets
        // the page, and the model's signal can lead here while the list is still emitting.
        m_content->deleteLater();
    }
    m_content = nullptr;
    m_list = nullptr;
    const PlanModel &model = PlanModel::shared();
    const QString key = m_key.section(QChar(0x1f), 0, 0);
    m_mode = key;
    if (key == QLatin1String("placeholder")) {
        m_content = new Placeholder(QStringLiteral("music.mic"), L10n::t("Select a tour"));
    } else if (key == QLatin1String("loading")) {
        m_content = new RBLoading(L10n::t("Loading tour…"));
    } else if (key.startsWith(QLatin1String("nav:"))) {
        const auto &overview = model.overview();
        QWidget *header = overview ? new PlanTourHeader(overview->tour, overview->counts) : nullptr;
        // mid(4) cuts off "nav:"; what remains is the raw value key() took from a NavTab, so the
        // lookup is dereferenced without a test.
        auto *list = new NavSubList(m_store, *NavTab::fromRawValue(key.mid(4)), header);
        m_content = m_list = list;
    } else {
        m_content = buildSettings();
    }
    m_column->addWidget(m_content);
}

// Rows are the tour header, pages, a heading and links, in that order. Code that reads the list
// later tells them apart by kPageRole or by the type of the row's widget.
QWidget *PlanListView::buildSettings()
{
    const PlanModel &model = PlanModel::shared();
    auto *list = new QListWidget;
    list->setAccessibleName(L10n::t("Plan"));
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    RBAccessible::setWidgetRows(list); // readers hear the rows' titles
    RBRowSelection::follow(list); // the chosen row's texts stay readable on the selection
    RBListKeys::farKeys(list); // Home, End and the page keys stay on the pages, past the tour's header and the links
    m_list = list;
    if (const auto &overview = model.overview())
        planListHeader(list, new PlanTourHeader(overview->tour, overview->counts));
    const QList<PlanPage> visible = model.pages(m_store);
    for (const PlanPage page : visible) {
        if (!PlanPage::settingsPages().contains(page))
            continue;
        auto *item = new QListWidgetItem(list);
        item->setData(kPageRole, page.rawValue());
        QWidget *row = planPageRow(page);
        item->setSizeHint(row->sizeHint() + QSize(0, 6));
        list->setItemWidget(item, row);
        if (model.page() == page)
            list->setCurrentItem(item);
    }
    if (m_store.access() && m_store.access()->admin) {
        auto *section = new QListWidgetItem(list);
        section->setFlags(Qt::NoItemFlags);
        auto *title = new RBSectionHeader(L10n::t("Rights & access"));
        RBAccessible::setRow(title, [] { return RBAccessible::Row{L10n::t("Rights & access"), {}}; });
        section->setSizeHint(title->sizeHint() + QSize(0, 12));
        list->setItemWidget(section, title);
        AppStore *store = &m_store;
        auto add = [list](PlanSettingsLink *link) {
            auto *item = new QListWidgetItem(list);
            // Enabled but not selectable: a press goes to the button, and the row cannot take the
            // selection from the open page.
            item->setFlags(Qt::ItemIsEnabled);
            item->setSizeHint(link->sizeHint() + QSize(0, 6));
            list->setItemWidget(item, link);
        };
        add(new PlanSettingsLink(L10n::t("Groups & rights"), QStringLiteral("gearshape"), false,
                                 [store] { NavItem(NavItem::groups).go(*store); }));
        add(new PlanSettingsLink(L10n::t("Required fields"), QStringLiteral("person"), true,
                                 [store] { NavItem(NavItem::required).go(*store); }));
        add(new PlanSettingsLink(L10n::t("Calendar links"), QStringLiteral("calendar"), false, [store] {
            // The selection is in the crew model before the section changes, so it is already
            // there when the section comes up. The guest link below keeps the same order.
            CrewModel::shared().setPendingSelection(CrewSelection(CrewSelection::calendars));
            CrewModel::shared().setSelection(CrewSelection(CrewSelection::calendars));
            store->setAppArea(std::nullopt);
            store->setSection(TourSection::crew);
        }));
        add(new PlanSettingsLink(L10n::t("Guest limits"), QStringLiteral("list.clipboard"), false, [store] {
            GuestsModel::shared().setPendingSelection(GuestsSelection::limits());
            GuestsModel::shared().setSelection(GuestsSelection::limits());
            store->setAppArea(std::nullopt);
            store->setSection(TourSection::guests);
        }));
        if (m_store.can(QStringLiteral("merch")))
            add(new PlanSettingsLink(L10n::t("Merch access"), QStringLiteral("lock"), false,
                                     [store] { NavItem(NavItem::merchAccess).go(*store); }));
        if (m_store.can(QStringLiteral("money")))
            add(new PlanSettingsLink(L10n::t("Money access"), QStringLiteral("lock"), false,
                                     [store] { NavItem(NavItem::moneyAccess).go(*store); }));
    }
    // Connected last, so that marking the open page while the list is filled does not set the page
    // again. A row whose value is not a page changes nothing.
    connect(list, &QListWidget::currentItemChanged, this, [](QListWidgetItem *item) {
        if (!item)
            return;
        if (const std::optional<PlanPage> page = PlanPage::fromRawValue(item->data(kPageRole).toString()))
            PlanModel::shared().setPage(*page);
    });
    return list;
}

QList<PlanPage> PlanListView::settingsPages() const
{
    QList<PlanPage> out;
    // The navigation list keeps its values under another role, so in that mode there are no pages
    // to read.
    if (!m_list || m_mode != QLatin1String("settings"))
        return out;
    for (int i = 0; i < m_list->count(); ++i) {
        if (const auto page = PlanPage::fromRawValue(m_list->item(i)->data(kPageRole).toString()))
            out << *page;
    }
    return out;
}

QStringList PlanListView::linkTitles() const
{
    QStringList out;
    if (!m_list)
        return out;
    for (int i = 0; i < m_list->count(); ++i) {
        // Links are known by their widget's type; the cast gives null for the header, the heading
        // and the page rows, and for the rows of the navigation list.
        if (auto *link = qobject_cast<PlanSettingsLink *>(m_list->itemWidget(m_list->item(i))))
            out << link->title();
    }
    return out;
}
