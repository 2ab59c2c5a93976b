/*
 * Shows the companies as a searchable list beside the detail of the chosen one, both driven by
 * AdminModel. A click only writes the id to the model; the model's signal then marks the row and
 * loads the company, and a second signal brings the record to the detail side. Each side shows one
 * state at a time, such as loading, failed, empty or content. The pane asks for the list itself
 * only on Return in the search or from the failure state; otherwise it shows what the model holds.
 */
#include "admin/views/AdminCompaniesPane.h"

#include "admin/AdminModel.h"
#include "admin/views/AdminLoadFailed.h"
#include "admin/views/AdminNewOrgSheet.h"
#include "admin/views/AdminOrgDetailView.h"
#include "admin/views/AdminRows.h"
#include "admin/views/AdminUi.h"
#include "design/RBBox.h"
#include "design/RBSearchField.h"
#include "design/RBWidgets.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Placeholder.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBRowSelection.h"
#include "design/RBRowSync.h"
#include "design/RBEmptyState.h"
#include "design/RBLoadStates.h"
#include "design/RBLoading.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

int AdminCompaniesPane::listMinimumWidth() { return Fs::scaled(280); }
int AdminCompaniesPane::listIdealWidth() { return Fs::scaled(320); }
int AdminCompaniesPane::listMaximumWidth() { return Fs::scaled(440); }

AdminCompaniesPane::AdminCompaniesPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    auto &model = AdminModel::shared();
    auto *outer = RBBox::row(this);
    auto *split = new QSplitter;
    split->setChildrenCollapsible(false);
    outer->addWidget(split);

    auto *listColumn = new QWidget;
    listColumn->setMinimumWidth(listMinimumWidth());
    listColumn->setMaximumWidth(listMaximumWidth());
    auto *column = RBBox::column(listColumn, 0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(12, 12, 12, 12);
    header->setSpacing(8);
    m_search = new QLineEdit(model.orgQuery());
    m_search->setObjectName(u"orgSearch"_s);
    m_search->setPlaceholderText(L10n::t("Search companies"));
    RBSearchField::screenSearch(m_search);
    m_search->setAccessibleName(L10n::t("Search companies"));
    RBWidgets::clearButtonOnUse(m_search);
    m_new = AdminUi::iconButton(u"plus"_s, L10n::t("New company"), [this] { openNew(); });
    m_new->setObjectName(u"newCompany"_s);
    header->addWidget(m_search, 1);
    header->addWidget(m_new);
    column->addLayout(header);
    column->addWidget(AdminUi::divider());
    m_list = new QListWidget;
    m_list->setObjectName(u"orgList"_s);
    m_list->setAccessibleName(L10n::t("Companies"));
    m_list->setFrameShape(QFrame::NoFrame);
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, RB::canvasList());
    m_list->setPalette(palette);
    RBAccessible::setWidgetRows(m_list);
    RBRowSelection::follow(m_list); // the chosen row's texts stay readable on the selection
    m_listStates = new RBLoadStates(
        {new RBLoading(L10n::t("Loading companies…")), new AdminLoadFailed([this] {
             // The lambda captures nothing and takes the store as a parameter: parameters are
             // copied into the coroutine's frame, while captures would die with this temporary
             // lambda at the end of the statement. The returned task is dropped and the read runs
             // on without it. The other loads started in this class follow the same pattern.
             [](AppStore *store) -> QCoro::Task<> { co_await AdminModel::shared().loadOrgs(*store); }(&m_store);
         }),
         new RBEmptyState(u"building.2"_s, L10n::t("No companies found"), std::nullopt, std::nullopt, {}, true), m_list},
        column);
    split->addWidget(listColumn);

    auto *detail = new QWidget;
    // At the console's least size the sidebar and the list at their least widths leave the
    // detail about 360 points: a larger least width would put its right edge (the members'
    // "Send reset code") beyond the window's.
    detail->setMinimumWidth(360);
    m_detailStack = new QStackedLayout(detail);
    m_placeholder = new Placeholder(u"building.2"_s, L10n::t("Select a company"));
    m_detailLoading = new RBLoading(L10n::t("Loading company…"));
    m_detailStack->addWidget(m_placeholder);
    m_detailStack->addWidget(m_detailLoading);
    m_detailFailed = new AdminLoadFailed([this] {
        [](AppStore *store) -> QCoro::Task<> { co_await AdminModel::shared().loadOrg(*store); }(&m_store);
    });
    m_detailStack->addWidget(m_detailFailed);
    split->addWidget(detail);
    split->setStretchFactor(1, 1);
    // The sizes count as proportions of the width at hand, within the limits set above; the
    // stretch factor then gives extra width to the detail.
    split->setSizes({listIdealWidth(), 800});

    // Typing only stores the text, and Return sends it. textEdited stays silent when the text is
    // set by code.
    connect(m_search, &QLineEdit::textEdited, this, [](const QString &text) { AdminModel::shared().setOrgQuery(text); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        [](AppStore *store) -> QCoro::Task<> { co_await AdminModel::shared().loadOrgs(*store); }(&m_store);
    });
    connect(m_list, &QListWidget::currentItemChanged, this, [](QListWidgetItem *item) {
        // No current item gives no id and is ignored, so a list that loses its rows never clears
        // the model's selection. The comparison below matters because setSelectedOrg() announces
        // equal values too, which would load the company again.
        const std::optional<QString> id = item ? std::optional(item->data(Qt::UserRole).toString()) : std::nullopt;
        if (id && id != AdminModel::shared().selectedOrg())
            AdminModel::shared().setSelectedOrg(id);
    });
    connect(&model, &AdminModel::orgsChanged, this, &AdminCompaniesPane::refreshList);
    connect(&model, &AdminModel::selectedOrgChanged, this, &AdminCompaniesPane::selectionChanged);
    connect(&model, &AdminModel::orgChanged, this, &AdminCompaniesPane::refreshDetail);
    // The model outlives the pane and may already hold a list and a selection, for which no signal
    // will come. The rows are filled first, so that selectionChanged() can find the one to mark.
    refreshList();
    selectionChanged();
}

QWidget *AdminCompaniesPane::listState() const
{
    return m_listStates->currentWidget();
}

QWidget *AdminCompaniesPane::detailState() const
{
    return m_detailStack->currentWidget();
}

void AdminCompaniesPane::refreshList()
{
    const auto &model = AdminModel::shared();
    // On false another state is showing and the rows stay untouched behind it. m_shownOrgs still
    // describes them, so the same companies coming back need only showContent().
    if (!m_listStates->showUnlessFound(model.orgsLoaded(), !model.orgs().isEmpty(), model.failure(u"orgs"_s)))
        return;
    // The same companies again (a second Return in the search): the rows stay as they are.
    if (m_shownOrgs == model.orgs()) {
        m_listStates->showContent();
        return;
    }
    m_shownOrgs = model.orgs();
    // Removing the current row makes Qt choose a neighbour as current. Unblocked, a search that
    // drops the chosen company would select and load that neighbour.
    const QSignalBlocker block(m_list);
    // Only the rows of new or changed companies are built; the others keep their widgets.
    QList<RBRowSync::Row> rows;
    rows.reserve(model.orgs().size());
    for (const AdminOrgRow &org : model.orgs()) {
        // The second value decides whether a row counts as changed, so any further field the row
        // is to show has to join it. The control character keeps "AB" with "C" apart from "A" with
        // "BC".
        rows.append({org.id, org.name + QChar(0x1f) + org.owners.value_or(QString()),
                     [org] {
                         auto *line = new AdminOrgLine(org);
                         line->setContentsMargins(8, 4, 8, 4);
                         RBAccessible::setRow(line, [name = org.name, owners = org.owners.value_or(QString())] {
                             return RBAccessible::Row{name, {owners}};
                         });
                         return line;
                     },
                     [id = org.id](QListWidgetItem *item) { item->setData(Qt::UserRole, id); }});
    }
    AdminUi::syncRows(m_list, rows);
    // A chosen company that the search leaves out loses only its mark in the list; the model's
    // selection and the detail stay.
    QListWidgetItem *chosen = model.selectedOrg() ? RBRowSync::find(m_list, *model.selectedOrg()) : nullptr;
    if (chosen && m_list->currentItem() != chosen)
        m_list->setCurrentItem(chosen);
    else if (!chosen)
        m_list->clearSelection();
    m_listStates->showContent();
}

void AdminCompaniesPane::selectionChanged()
{
    const auto &selected = AdminModel::shared().selectedOrg();
    {
        const QSignalBlocker block(m_list);
        QListWidgetItem *current = nullptr;
        for (int i = 0; i < m_list->count(); ++i) {
            if (selected && m_list->item(i)->data(Qt::UserRole).toString() == *selected)
                current = m_list->item(i);
        }
        if (current)
            m_list->setCurrentItem(current);
        else
            m_list->clearSelection();
    }
    // Drawn before the load starts, so that the former company's detail gives way at once and not
    // only when the answer arrives.
    refreshDetail();
    [](AppStore *store) -> QCoro::Task<> { co_await AdminModel::shared().loadOrg(*store); }(&m_store);
}

void AdminCompaniesPane::refreshDetail()
{
    const auto &model = AdminModel::shared();
    const auto &selected = model.selectedOrg();
    const auto &org = model.org();
    if (!selected) {
        m_detailStack->setCurrentWidget(m_placeholder);
    } else if (org && org->id == *selected) {
        // The same company read again updates the existing view, which keeps its state; a
        // different id gets a new view.
        if (m_view && m_view->record().id == org->id) {
            m_view->setRecord(*org);
        } else {
            if (m_view) {
                // Hidden at once, because deleteLater() removes the widget only when control is
                // back in the event loop.
                m_view->hide();
                m_view->deleteLater();
            }
            m_view = new AdminOrgDetailView(m_store, *org);
            m_detailStack->addWidget(m_view);
        }
        m_detailStack->setCurrentWidget(m_view);
        return;
    } else {
        m_detailFailed->showIn(m_detailStack, u"org"_s, m_detailLoading);
    }
    // Another company, or none: the old detail (and its view state) goes. Later, since its own
    // action may be what cleared the record.
    if (m_view) {
        m_view->hide();
        m_view->deleteLater();
        // Forgotten here, so that the next record builds a new view and does not reach for one
        // about to be deleted.
        m_view = nullptr;
    }
}

void AdminCompaniesPane::openNew()
{
    // open() returns at once and blocks only its parent window, so the sheet lives on the heap and
    // no result is available here.
    auto *sheet = new AdminNewOrgSheet(m_store, window());
    sheet->open();
}
