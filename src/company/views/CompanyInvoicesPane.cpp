/*
 * Shows the company's invoices from the model's billing record and opens their PDFs and the CSV
 * through the store. Each change of the model runs refresh(), which picks the page and makes new
 * rows only when the invoices differ from those in m_rowsFor. Two stacks are nested: the outer one
 * switches between loading, failure and content, the inner one between the empty state and the
 * list, so the header with the export button stays above both.
 */
#include "company/views/CompanyInvoicesPane.h"

#include "account/AccountFmt.h"
#include "company/CompanyFmt.h"
#include "company/CompanyModel.h"
#include "company/views/CompanyRowList.h"
#include "company/views/CompanyLoadFailed.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBEmptyState.h"
#include "design/RBListIcon.h"
#include "design/RBListRow.h"
#include "design/RBLoading.h"
#include "design/RBPill.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

// The figures, the PDF button and the list row are put together here once; a changed invoice gets
// a new row widget. The PDF button only runs `openPDF`, so the row needs no store of its own.
CompanyInvoiceRow::CompanyInvoiceRow(const CompanyInvoice &invoice, std::function<void()> openPDF, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(invoice.id);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 4);
    const CompanyFmt::Status status = CompanyFmt::invoiceStatus(invoice);
    auto *trailing = new QWidget;
    auto *line = RBBox::row(trailing, 12);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(2);
    // The amount is optional; without it the day stands alone in the column.
    if (invoice.gross) {
        auto *amount = new QLabel(AccountFmt::money(*invoice.gross, invoice.currency));
        amount->setObjectName(u"amount"_s);
        amount->setFont(Fs::body());
        amount->setAlignment(Qt::AlignRight);
        RBWidgets::setForeground(amount, RB::label());
        figures->addWidget(amount);
    }
    auto *day = new QLabel(AccountFmt::date(invoice.issueDate));
    day->setObjectName(u"day"_s);
    day->setFont(Fs::caption());
    day->setAlignment(Qt::AlignRight);
    figures->addWidget(day);
    line->addLayout(figures);
    m_pdf = new QPushButton(RBSymbol::icon(u"doc.richtext"_s), QString());
    m_pdf->setFlat(true);
    m_pdf->setToolTip(L10n::t("Invoice") + u" PDF"_s);
    m_pdf->setAccessibleName(L10n::t("Invoice") + u" PDF"_s);
    connect(m_pdf, &QPushButton::clicked, this, openPDF);
    line->addWidget(m_pdf);
    // An invoice without a number is titled as a draft. The trailing widget made above goes in
    // last, so amount, day and button become part of the list row.
    m_row = new RBListRow(invoice.number.value_or(L10n::t("Draft")),
                          accountJoin({invoice.customer, invoice.artist, invoice.tour}),
                          new RBPill(status.label, status.tone), std::nullopt, false, new RBListIcon(u"doc.text"_s),
                          trailing);
    layout->addWidget(m_row);
}

CompanyInvoicesPane::CompanyInvoicesPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(u"companyInvoicesPane"_s);
    auto *layout = RBBox::column(this);
    m_stack = new QStackedWidget;
    m_loading = new RBLoading(L10n::t("Loading invoices…"));
    m_content = new QWidget;
    auto *column = RBBox::column(m_content, 0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 16, 12);
    header->setSpacing(12);
    auto *note = new QLabel(L10n::t("Invoices of your company – also from deleted or archived tours."));
    note->setWordWrap(true);
    note->setFont(Fs::callout());
    RBWidgets::setForeground(note, RB::secondaryLabel());
    header->addWidget(note, 1);
    m_export = new QPushButton(RBSymbol::icon(u"tablecells"_s), L10n::t("Export CSV"));
    header->addWidget(m_export, 0, Qt::AlignTop);
    column->addLayout(header);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    column->addWidget(divider);
    m_listStack = new QStackedWidget;
    m_empty = new RBEmptyState(u"doc.text"_s, L10n::t("No invoices yet."),
                               L10n::t("Invoices you write in the Money area of a tour show up here."));
    m_list = new CompanyRowList;
    // The order counts: refresh() picks the empty state by index 0 and the list by index 1.
    m_listStack->addWidget(m_empty);
    m_listStack->addWidget(m_list);
    column->addWidget(m_listStack, 1);
    m_failed = companyLoadFailed(store, CompanySection::invoices);
    m_stack->addWidget(m_loading);
    m_stack->addWidget(m_failed);
    m_stack->addWidget(m_content);
    layout->addWidget(m_stack);

    // The billing record is read at the click, not when the pane is built, so the link is the one
    // of the latest load. Without a record the click does nothing.
    connect(m_export, &QPushButton::clicked, this, [this] {
        if (const auto &billing = CompanyModel::shared().billing())
            m_store.downloadAndOpen(billing->invoicesCsv, u"Invoices.csv"_s);
    });
    connect(&CompanyModel::shared(), &CompanyModel::changed, this, &CompanyInvoicesPane::refresh);
    refresh();
}

// Looks through the outer stack: with content showing, the answer is the empty state or the list,
// never the widget that holds them.
QWidget *CompanyInvoicesPane::current() const
{
    return m_stack->currentWidget() == m_content ? m_listStack->currentWidget() : m_stack->currentWidget();
}

// Direct children only, so nothing nested inside a row can be taken for a row.
QList<CompanyInvoiceRow *> CompanyInvoicesPane::rows() const
{
    return m_list->host()->findChildren<CompanyInvoiceRow *>(Qt::FindDirectChildrenOnly);
}

// Without a billing record only the page changes. The rows and m_rowsFor stay, so if the same
// invoices come back the old rows show again at once.
void CompanyInvoicesPane::refresh()
{
    const auto &billing = CompanyModel::shared().billing();
    if (!billing) {
        m_stack->setCurrentWidget(CompanyModel::shared().loadFailed(CompanySection::invoices) ? m_failed : m_loading);
        return;
    }
    m_stack->setCurrentWidget(m_content);
    m_export->setEnabled(!billing->invoices.isEmpty());
    m_listStack->setCurrentIndex(billing->invoices.isEmpty() ? 0 : 1);
    // The model's signal also comes for changes elsewhere in the company; equal invoices keep
    // their row widgets. Before the first fill m_rowsFor is empty and equals no list, not even one
    // without invoices, so the rows are set at least once.
    if (m_rowsFor == billing->invoices)
        return;
    m_rowsFor = billing->invoices;
    QList<QWidget *> rows;
    for (const CompanyInvoice &invoice : billing->invoices) {
        // Copies, because the click comes long after the loop and the billing record may have been
        // replaced by then.
        const QString pdf = invoice.pdf;
        const QString name = CompanyFmt::invoiceFileName(invoice);
        rows.append(new CompanyInvoiceRow(invoice, [this, pdf, name] { m_store.downloadAndOpen(pdf, name); }));
    }
    m_list->setRows(rows);
}
