#include "money/views/MoneyDetailView.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/RBEmptyState.h"
#include "design/RBLoading.h"
#include "design/RBSurface.h"
#include "money/MoneyModel.h"
#include "money/MoneySelection.h"
#include "money/views/MoneyAccessPage.h"
#include "money/views/MoneyPapersPage.h"

#include <QtCore/QPointer>
#include <QtWidgets/QStackedLayout>

using namespace Qt::StringLiterals;

MoneyDetailView::MoneyDetailView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    rbCanvas(this);
    m_stack = new QStackedLayout(this);
    connect(&MoneyModel::shared(), &MoneyModel::changed, this, [this] {
        followSelection();
        refresh();
    });
    connect(&store, &AppStore::selectedTourIDChanged, this, [this] {
        followSelection();
        refresh();
    });
    connect(&AppLook::shared(), &AppLook::changed, this, [this] {
        m_page.clear(); // colours are taken when a page is built
        refresh();
    });
    followSelection();
    refresh();
}

void MoneyDetailView::followSelection()
{
    const MoneyModel &model = MoneyModel::shared();
    // The records of another tour are on their way out; the list column's load replaces them.
    if (model.tourID() != m_store.selectedTourID())
        return;
    if (m_loadedTour == m_store.selectedTourID() && m_loadedSelection == model.selection())
        return;
    m_loadedTour = m_store.selectedTourID();
    m_loadedSelection = model.selection();
    QPointer<AppStore> store = &m_store;
    [](QPointer<AppStore> store) -> QCoro::Task<> {
        if (store)
            co_await MoneyModel::shared().loadDetail(*store);
    }(store);
}

MoneyPapersPage *MoneyDetailView::papersPage() const
{
    return qobject_cast<MoneyPapersPage *>(m_current);
}

MoneyAccessPage *MoneyDetailView::accessPage() const
{
    return qobject_cast<MoneyAccessPage *>(m_current);
}

void MoneyDetailView::show(QWidget *widget, const QString &page)
{
    m_stack->addWidget(widget);
    m_stack->setCurrentWidget(widget);
    if (m_current)
        m_current->deleteLater();
    m_current = widget;
    m_page = page;
}

void MoneyDetailView::refresh()
{
    const MoneyModel &model = MoneyModel::shared();
    const bool sameTour = model.tourID() && model.tourID() == m_store.selectedTourID();
    const QString selection = model.selection().value_or(u"overview"_s);
    const MoneySelection::Page page = MoneySelection::page(selection);

    if (sameTour && model.gate() == MoneyModel::Gate::denied) {
        if (m_page != u"denied"_s)
            show(new RBEmptyState(u"lock"_s, L10n::t("No access to the money of this tour"), model.gateMessage()), u"denied"_s);
        return;
    }
    if (sameTour && page == MoneySelection::Page::papers && model.papers()) {
        if (m_page != u"papers"_s || m_revision != model.detailRevision())
            show(new MoneyPapersPage(m_store, *model.papers()), u"papers"_s);
        m_revision = model.detailRevision();
        return;
    }
    if (sameTour && page == MoneySelection::Page::access && model.access()) {
        if (m_page == u"access"_s) {
            if (m_revision != model.detailRevision())
                accessPage()->setList(*model.access());
        } else {
            show(new MoneyAccessPage(m_store, *model.access()), u"access"_s);
        }
        m_revision = model.detailRevision();
        return;
    }
    const bool detailPage = page == MoneySelection::Page::papers || page == MoneySelection::Page::access;
    if (model.detailLoading() || model.loading() || (detailPage && !sameTour)) {
        if (m_page != u"loading"_s)
            show(new RBLoading, u"loading"_s);
        return;
    }
    if (m_page != u"empty"_s)
        show(new RBEmptyState(u"banknote"_s, L10n::t("Money"),
                              L10n::t("Deals, settlements, budget and invoices of this tour will show here.")),
             u"empty"_s);
}
