/*
 * Keeps the detail column and its editor sheet in step with the shared MoneyModel. Each change of
 * the model runs three steps: followSelection() starts a load if the tour or the selection is new,
 * refresh() picks the page, and followSheet() opens or closes a dialog. refresh() may run as often
 * as it likes, because showPage() builds a page only when its name or stamp differs from the one
 * on screen. The overview and access pages are also updated in place. Control flows back to the
 * model when the user closes a sheet, which clears the model's sheet too.
 */
#include "money/views/MoneyDetailView.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/TourScope.h"
#include "design/Placeholder.h"
#include "design/AppLook.h"
#include "design/RBEmptyState.h"
#include "design/RBKeepPlace.h"
#include "design/RBLoading.h"
#include "design/RBSurface.h"
#include "money/MoneyModel.h"
#include "money/MoneySelection.h"
#include "design/SheetFrame.h"
#include "money/views/MoneyAccessPage.h"
#include "money/views/MoneyBudgetPage.h"
#include "money/views/MoneyCopyBudgetSheet.h"
#include "money/views/MoneyCountEditor.h"
#include "money/views/MoneyCrewPage.h"
#include "money/views/MoneyInvoiceEditor.h"
#include "money/views/MoneyInvoicePage.h"
#include "money/views/MoneyInvoicesPage.h"
#include "money/views/MoneyLineEditor.h"
#include "money/views/MoneyNewInvoiceSheet.h"
#include "money/views/MoneyDealEditor.h"
#include "money/views/MoneySettlementEditor.h"
#include "money/views/MoneyTicketImportSheet.h"
#include "money/views/MoneyOverviewPage.h"
#include "money/views/MoneyPapersPage.h"
#include "money/views/MoneyPayEditor.h"
#include "money/views/MoneyReceiptEditor.h"
#include "money/views/MoneyReceiptsPage.h"
#include "money/views/MoneyShowPage.h"

#include <QtCore/QPointer>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QStackedLayout>

using namespace Qt::StringLiterals;

MoneyDetailView::MoneyDetailView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    rbCanvas(this);
    m_stack = new QStackedLayout(this);
    connect(&MoneyModel::shared(), &MoneyModel::changed, this, [this] {
        followSelection();
        refresh();
        followSheet();
    });
    // The sheet needs no step here: the TourScope set up in followSheet() rejects it when the tour
    // is left.
    connect(&store, &AppStore::selectedTourIDChanged, this, [this] {
        followSelection();
        refresh();
    });
    connect(&AppLook::shared(), &AppLook::changed, this, [this] {
        // No page has an empty name, so the next showPage() builds anew even if the stamp is the
        // same.
        m_page.clear(); // colours and sizes are taken when a page is built
        refresh();
    });
    // The signals above tell of later changes only, so the first page is chosen by hand.
    followSelection();
    refresh();
}

void MoneyDetailView::followSelection()
{
    const MoneyModel &model = MoneyModel::shared();
    // The records of another tour are on their way out; the list column's load replaces them.
    if (model.tourID() != m_store.selectedTourID())
        return;
    // The model signals changes for many reasons, its own loading among them. Without this test
    // each of them would start another load.
    if (m_loadedTour == m_store.selectedTourID() && m_loadedSelection == model.selection())
        return;
    // Noted before the load starts: a change signalled while it runs comes back to this method and
    // must find the pair already on record.
    m_loadedTour = m_store.selectedTourID();
    m_loadedSelection = model.selection();
    QPointer<AppStore> store = &m_store;
    // Nobody awaits this task. The store is passed as a parameter, which is copied into the
    // coroutine's frame; a capture would be gone with the temporary lambda at the first
    // suspension.
    [](QPointer<AppStore> store) -> QCoro::Task<> {
        if (store)
            co_await MoneyModel::shared().loadDetail(*store);
    }(store);
}

// Presents the model's sheet: one editor at a time, closed when the model's sheet goes, and
// clearing the model's sheet when the user closes it.
void MoneyDetailView::followSheet()
{
    if (m_building)
        return;
    const std::optional<MoneySheet> &sheet = MoneyModel::shared().sheet();
    const QString identity = sheet ? sheet->identity() : QString();
    // A known identity counts as handled only while its dialog exists; if the dialog is gone but
    // the model still wants the sheet, it is presented again. With no sheet wanted and none on
    // record, both identities are empty and nothing happens.
    if (identity == m_sheetIdentity && (m_sheet || !sheet))
        return;
    if (m_sheet) {
        // Closing emits finished, and its handler below compares identities. The model's sheet is
        // by now another one or none, so the handler leaves it alone.
        QDialog *old = m_sheet;
        m_sheet = nullptr;
        old->close();
    }
    m_sheetIdentity = identity;
    if (!sheet)
        return;
    QDialog *dialog = nullptr;
    m_building = true;
    switch (sheet->kind()) {
    case MoneySheet::deal:
        dialog = new MoneyDealEditor(m_store, *sheet->show(), window());
        break;
    case MoneySheet::count:
        dialog = new MoneyCountEditor(m_store, *sheet->show(), window());
        break;
    case MoneySheet::settlement:
        dialog = new MoneySettlementEditor(m_store, *sheet->show(), window());
        break;
    case MoneySheet::line:
        dialog = new MoneyLineEditor(m_store, sheet->moneyLine() ? std::optional(*sheet->moneyLine()) : std::nullopt, window());
        break;
    case MoneySheet::pay:
        dialog = new MoneyPayEditor(m_store, *sheet->crewPay(), window());
        break;
    case MoneySheet::copyBudget:
        dialog = new MoneyCopyBudgetSheet(m_store, window());
        break;
    case MoneySheet::invoice:
        dialog = new MoneyInvoiceEditor(m_store, *sheet->moneyInvoice(), window());
        break;
    case MoneySheet::newInvoice:
        dialog = new MoneyNewInvoiceSheet(m_store, window());
        break;
    case MoneySheet::receipt:
        dialog = new MoneyReceiptEditor(m_store, sheet->moneyReceipt() ? std::optional(*sheet->moneyReceipt()) : std::nullopt,
                                        window());
        break;
    case MoneySheet::tickets:
        dialog = new MoneyTicketImportSheet(m_store, window());
        break;
    }
    m_building = false;
    // A kind without a case above leaves the pointer null and presents nothing.
    if (!dialog)
        return;
    m_sheet = dialog;
    // A sheet writes to the tour it was opened on: another tour selected meanwhile closes it.
    TourScope(m_store).onLeave(dialog, [dialog] { dialog->reject(); });
    // The identity is captured at opening. If the user closes the dialog, the model still holds
    // the same one and is cleared; if the dialog gave way to another sheet, the identities differ
    // and the new sheet must stay. m_sheetIdentity is cleared before setSheet(), so that a change
    // signalled from there finds nothing left to do in followSheet().
    connect(dialog, &QDialog::finished, this, [this, identity] {
        const std::optional<MoneySheet> &open = MoneyModel::shared().sheet();
        if (open && open->identity() == identity) {
            m_sheetIdentity.clear();
            MoneyModel::shared().setSheet(std::nullopt);
        }
    });
    // Returns at once, unlike exec(), so later model changes can still replace or close the sheet.
    dialog->open();
}

MoneyPapersPage *MoneyDetailView::papersPage() const
{
    // Null while any other page is on screen.
    return qobject_cast<MoneyPapersPage *>(m_current);
}

MoneyAccessPage *MoneyDetailView::accessPage() const
{
    return qobject_cast<MoneyAccessPage *>(m_current);
}

void MoneyDetailView::showPage(const QString &page, const QString &stamp, const std::function<QWidget *()> &make)
{
    // What the maker would build is not looked at: a page that must show new data needs a new
    // stamp, or has to follow the model itself.
    if (page == m_page && stamp == m_stamp)
        return;
    // The part of the stamp before "#" is the record's key. From a#4 to a#5 the scroll position is
    // carried over, from a#5 to b#5 it is not. A tour page with a stamp such as #7 has an empty
    // key, so it keeps its position through each new revision.
    QWidget *widget = make();
    // The same record, changed, stays where the reader was.
    if (m_current && page == m_page && stamp.section(u'#', 0, 0) == m_stamp.section(u'#', 0, 0))
        RBKeepPlace::carryScroll(m_current, widget);
    m_stack->addWidget(widget);
    m_stack->setCurrentWidget(widget);
    // The new page is already current, so the column is not empty in between. Deletion waits for
    // the event loop, because the old page may be the one whose signal led here.
    if (m_current)
        m_current->deleteLater();
    m_current = widget;
    m_page = page;
    m_stamp = stamp;
}

void MoneyDetailView::loadingOr(const char *text)
{
    if (MoneyModel::shared().detailLoading()) {
        showPage(u"loading"_s, QString(), [] {
            auto *loading = new RBLoading(QString());
            rbCanvas(loading);
            return loading;
        });
    } else {
        // The text is part of the page name, so two placeholders with different texts count as
        // different pages.
        showPage(u"placeholder:"_s + QLatin1String(text), QString(), [text] { return new Placeholder(u"eurosign"_s, L10n::t(text)); });
    }
}

// A show chosen in the list whose record did not come says why, where "Select a show" would
// contradict the row that is selected: out of reach, a show never opened has no copy kept.
void MoneyDetailView::showUnread()
{
    const QString why = m_store.offlineSince()
        ? L10n::t("This show's money is not kept offline. It opens once the service can be reached.")
        : m_store.banner().value_or(L10n::t("Check your connection and try again."));
    // With the reason in the name, the page is rebuilt when the reason changes, for example once
    // the store goes offline, and otherwise stays as it is.
    showPage(u"unread:"_s + why, QString(), [this, why] {
        auto *failed = new RBEmptyState(u"exclamationmark.triangle"_s, L10n::t("This show's money could not be loaded."), why,
                                        L10n::t("Try again"), u"arrow.clockwise"_s, true, [store = QPointer<AppStore>(&m_store)] {
                                            // Loads directly, since followSelection() has this
                                            // tour and selection on record and would not load them
                                            // again.
                                            if (store)
                                                MoneyModel::shared().loadDetail(*store);
                                        });
        rbCanvas(failed);
        return failed;
    });
}

void MoneyDetailView::refresh()
{
    const MoneyModel &model = MoneyModel::shared();
    // Two missing tour ids would compare equal, hence the first test.
    const bool sameTour = model.tourID() && model.tourID() == m_store.selectedTourID();
    // A refused or not yet loaded money area leaves the column empty; the list says why.
    if (!sameTour || model.gate() != MoneyModel::Gate::ok || !model.overview()) {
        showPage(u"blank"_s, QString(), [] { return new QWidget; });
        return;
    }
    // No selection counts as the overview.
    const QString key = model.selection().value_or(u"overview"_s);
    const QString detail = QString::number(model.detailRevision());
    switch (MoneySelection::page(key)) {
    case MoneySelection::Page::overview: {
        // Built for a new overview only; the budget and the invoice list change their parts.
        const QString stamp = u'#' + QString::number(model.overviewRevision());
        // Only a page built from this very revision follows; showPage() then finds nothing to do.
        // With a new revision follow() is skipped and showPage() replaces the page.
        if (auto *overview = qobject_cast<MoneyOverviewPage *>(m_current); overview && m_page == u"overview"_s && m_stamp == stamp)
            overview->follow();
        showPage(u"overview"_s, stamp, [this] { return new MoneyOverviewPage(m_store); });
        return;
    }
    case MoneySelection::Page::show:
        // A record that does not match and is not being loaded counts as failed here and offers a
        // retry, whereas an invoice falls back to a plain placeholder.
        if (model.show() && model.show()->showKey() == key)
            // Rebuilt for a new record only, so a failed change keeps its message on the page.
            showPage(u"show"_s, key + u'#' + detail,
                 [this] { return new MoneyShowPage(m_store, *MoneyModel::shared().show()); });
        else if (model.detailLoading())
            loadingOr("Select a show");
        else
            showUnread();
        return;
    case MoneySelection::Page::budget:
        // The page follows the budget itself, so the error of its last write outlives the reload.
        showPage(u"budget"_s, QString(), [this] { return new MoneyBudgetPage(m_store); });
        return;
    case MoneySelection::Page::crew:
        // The empty stamp, used for receipts and invoices as well, never differs: the page stays
        // until another one is shown or the look changes.
        showPage(u"crew"_s, QString(), [this] { return new MoneyCrewPage(m_store); });
        return;
    case MoneySelection::Page::receipts:
        showPage(u"receipts"_s, QString(), [this] { return new MoneyReceiptsPage(m_store); });
        return;
    case MoneySelection::Page::invoices:
        showPage(u"invoices"_s, QString(), [this] { return new MoneyInvoicesPage(m_store); });
        return;
    case MoneySelection::Page::invoice:
        if (model.invoice() && MoneySelection::invoiceKey(model.invoice()->id) == key) {
            // Rebuilt for a new record only, so a failed action keeps its message on the page.
            showPage(u"invoice"_s, key + u'#' + detail,
                 [this] { return new MoneyInvoicePage(m_store, *MoneyModel::shared().invoice()); });
        } else {
            loadingOr("Select an invoice");
        }
        return;
    case MoneySelection::Page::papers:
        // The papers have no key to compare; whatever the model holds for the tour is shown, and a
        // new detail revision rebuilds the page.
        if (model.papers())
            showPage(u"papers"_s, u'#' + detail, [this] { return new MoneyPapersPage(m_store, *MoneyModel::shared().papers()); });
        else
            loadingOr("Contracts & riders");
        return;
    case MoneySelection::Page::access:
        if (model.access()) {
            // A new revision goes to the page already on screen, and the stamp is moved along by
            // hand so that showPage() below does not rebuild it. accessPage() is not null here,
            // because showPage() sets m_page and m_current together.
            if (m_page == u"access"_s && m_stamp != u'#' + detail) {
                accessPage()->setList(*model.access()); // cards keep what the user ticked
                m_stamp = u'#' + detail;
            }
            showPage(u"access"_s, u'#' + detail, [this] { return new MoneyAccessPage(m_store, *MoneyModel::shared().access()); });
        } else {
            loadingOr("Money access");
        }
        return;
    case MoneySelection::Page::unknown:
        break;
    }
    // Reached only for a selection key that names no known page.
    showPage(u"placeholder:Money"_s, QString(), [] { return new Placeholder(u"eurosign"_s, L10n::t("Money")); });
}
