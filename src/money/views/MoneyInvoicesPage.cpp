/*
 * Builds the invoice list page from the model's current invoices and updates it with as little
 * rebuilding as it can. build() makes the whole page and stores three things: a fingerprint of the
 * parts around the rows, the column that holds the rows, and one record per row. followInPlace()
 * needs that state later: if the fingerprint still matches, it changes just the rows that differ,
 * otherwise it returns false and leaves the widgets alone. Clicks hold no page state of their own;
 * they set a selection, a sheet or a file request on the shared model.
 */
#include "money/views/MoneyInvoicesPage.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBCard.h"
#include "design/RBFlowLayout.h"
#include "design/RBInlineMessage.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "money/MoneyModel.h"
#include "money/MoneySelection.h"
#include "money/views/MoneyKit.h"
#include "money/views/MoneyListRows.h"
#include "money/views/MoneyPage.h"

#include <QtCore/QHash>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

QString MoneyInvoicesPage::issuerWarning(bool admin)
{
    return L10n::t("Your company's invoice details are missing (name, address, country, tax number or VAT ID).") + u' '
           + (admin ? L10n::t("Fill them in under Settings › Company.") : L10n::t("Ask an admin of your company."));
}

// The CSV button calls this when it is clicked, so the name follows the tour selected then, not
// the one selected when the page was built.
QString MoneyInvoicesPage::csvName(const AppStore &store)
{
    const std::optional<Tour> tour = store.selectedTour();
    return u"Invoices "_s + (tour ? tour->name : QString()) + u".csv"_s;
}

MoneyInvoicesPage::MoneyInvoicesPage(AppStore &store, QWidget *parent) : MoneyListPage(parent), m_store(store)
{
    // The first build starts here because virtual calls made in the base constructor would not
    // reach this class's build() yet.
    rebuild();
}

// Whatever build() reads outside the single rows must have a slot here, or followInPlace() would
// keep a stale page. Slots stay in place when empty, so two different states cannot join to the
// same text: a ready issuer with edit rights, one show and one invoice gives "ready", "", "edit",
// "shows", "", "rows", "". The admin right counts just while the issuer is not ready, as only the
// warning text depends on it.
QString MoneyInvoicesPage::frameOf(const MoneyInvoices &list)
{
    const MoneyModel &model = MoneyModel::shared();
    const bool admin = model.overview() && model.overview()->rights.admin;
    return QStringList{list.issuer.ready ? u"ready"_s : admin ? u"admin"_s : QString(),
                       list.issuer.portugal.value_or(false) ? u"pt"_s : QString(),
                       list.edit ? u"edit"_s : QString(),
                       list.shows.isEmpty() ? QString() : u"shows"_s,
                       list.csv.value_or(QString()),
                       list.rows.isEmpty() ? QString() : u"rows"_s,
                       list.multi ? u"multi"_s : QString()}
        .join(u'\x1f');
}

// The returned row has no place in a layout yet; the caller adds it and its divider to the column.
// A divider passed in is reused, otherwise a new one is made.
MoneyInvoicesPage::Row MoneyInvoicesPage::makeRow(const MoneyInvoiceRow &invoice, bool multi, QWidget *divider)
{
    auto *row = new MoneyClickRow;
    row->setObjectName(u"invoice:"_s + invoice.id);
    row->setCursor(Qt::PointingHandCursor);
    auto *rowLayout = new QVBoxLayout(row);
    rowLayout->setContentsMargins(0, 2, 0, 2);
    rowLayout->addWidget(new MoneyInvoiceRowView(invoice, multi));
    // The id is copied into the handler, so a kept row still opens its invoice after the model has
    // replaced its list.
    connect(row, &MoneyClickRow::clicked, this,
            [id = invoice.id] { MoneyModel::shared().setSelection(MoneySelection::invoiceKey(id)); });
    return {invoice.id, MoneyInvoiceRowView::content(invoice), row, divider ? divider : moneyDivider()};
}

// The same page around the rows: rows whose invoice is unchanged stay (with the reader's place),
// changed and new ones are built, gone ones go.
bool MoneyInvoicesPage::followInPlace()
{
    const std::optional<MoneyInvoices> &list = MoneyModel::shared().invoices();
    // Going from no invoices to some, or back, changes the "rows" slot and ends here, so the "No
    // invoices yet." text never stays beside real rows.
    if (!list || !m_rowsBody || frameOf(*list) != m_frame)
        return false;
    auto *column = qobject_cast<QVBoxLayout *>(m_rowsBody->layout());
    if (!column)
        return false;
    QHash<QString, Row> before;
    // The pointers turn null when their widgets are deleted, so records without live widgets are
    // left out and their invoices get new rows.
    for (const Row &row : std::as_const(m_rows)) {
        if (row.row && row.divider)
            before.insert(row.key, row);
    }
    // With old rows A, B, C and a new list C, changed A, D: C is kept, A gets a new row above its
    // old divider, D is built, and B is left in the map and deleted below.
    QList<Row> now;
    now.reserve(list->rows.size());
    for (const MoneyInvoiceRow &invoice : list->rows) {
        const auto kept = before.find(invoice.id);
        if (kept != before.end() && kept->content == MoneyInvoiceRowView::content(invoice)) {
            now << *kept;
            // Taking matched rows out of the map leaves just the invoices that are gone.
            before.erase(kept);
        } else if (kept != before.end()) {
            // The invoice changed: its row is built again, the divider below it stays.
            delete kept->row;
            now << makeRow(invoice, list->multi, kept->divider);
            before.erase(kept);
        } else {
            now << makeRow(invoice, list->multi);
        }
    }
    // Compares widgets in order, so a pure reorder counts as a change. A rebuilt row counts too:
    // its old pointer in m_rows became null when the widget was deleted.
    const bool same = before.isEmpty() && now.size() == m_rows.size()
        && std::equal(now.cbegin(), now.cend(), m_rows.cbegin(), [](const Row &a, const Row &b) { return a.row == b.row; });
    if (same)
        return true;
    for (const Row &gone : std::as_const(before)) {
        delete gone.row;
        delete gone.divider;
    }
    // In the list's order, kept and new rows alike.
    for (const Row &row : std::as_const(now)) {
        // Taking a widget out of the layout neither deletes it nor changes its parent, and does
        // nothing for new rows that are not in it yet. All come out before any goes back, so
        // appending gives the list's order.
        column->removeWidget(row.row);
        column->removeWidget(row.divider);
    }
    for (const Row &row : std::as_const(now)) {
        column->addWidget(row.row);
        column->addWidget(row.divider);
    }
    m_rows = now;
    return true;
}

// Without invoices in the model the page shows a loading line and records no row state; on a first
// build m_rowsBody is therefore null and followInPlace() declines until a full build has run.
MoneyPage *MoneyInvoicesPage::build()
{
    const MoneyModel &model = MoneyModel::shared();
    QVBoxLayout *layout = nullptr;
    QWidget *content = moneyPageContent(&layout);
    if (!model.invoices()) {
        layout->addWidget(moneyPageLoading(L10n::t("Loading invoices…")));
    } else {
        const MoneyInvoices &list = *model.invoices();
        if (!list.issuer.ready) {
            const bool admin = model.overview() && model.overview()->rights.admin;
            auto *warning = new RBInlineMessage(issuerWarning(admin), RBTone::Warning, u"none"_s);
            warning->setObjectName(u"issuerWarning"_s);
            layout->addWidget(warning);
        }
        if (list.issuer.portugal.value_or(false))
            layout->addWidget(new RBInlineMessage(
                L10n::t("Your company is in Portugal: there, invoices must come from AT-certified software. Roadbrindle creates pro forma invoices you can send ahead and copy into your certified program."),
                RBTone::Info, u"none"_s));
        // A new invoice needs both the edit right and a show to make it from; with neither this
        // nor a CSV path, the button row is left out.
        const bool canCreate = list.edit && !list.shows.isEmpty();
        if (canCreate || list.csv) {
            auto *row = new QWidget;
            auto *flow = new RBFlowLayout(8, 4, row);
            if (canCreate) {
                auto *create = new QPushButton(RBSymbol::icon(u"doc.badge.plus"_s), L10n::t("New invoice"));
                create->setObjectName(u"newInvoice"_s);
                RBPrimaryButtonStyle::shared()->apply(create);
                connect(create, &QPushButton::clicked, this, [] { MoneyModel::shared().setSheet(MoneySheet::forNewInvoice()); });
                flow->addWidget(create);
            }
            if (list.csv) {
                auto *csv = new QPushButton(RBSymbol::icon(u"tablecells"_s), L10n::t("List as CSV"));
                csv->setObjectName(u"invoicesCsv"_s);
                RBSecondaryButtonStyle::shared()->apply(csv);
                // The path is copied because the list is a reference into the model, which may
                // change while the button lives. A changed path also changes the fingerprint, so
                // the button is then built again.
                connect(csv, &QPushButton::clicked, this,
                        [this, path = *list.csv] { MoneyModel::shared().openFile(m_store, path, csvName(m_store)); });
                flow->addWidget(csv);
            }
            layout->addWidget(row);
        }
        if (list.shows.isEmpty())
            layout->addWidget(moneyHint(L10n::t("Enter a deal for a show first – the invoice is made from it."), u"info.circle"_s));
        QVBoxLayout *column = nullptr;
        QWidget *body = moneyColumn(0, &column);
        body->setObjectName(u"invoiceRows"_s);
        if (list.rows.isEmpty())
            column->addWidget(moneyText(L10n::t("No invoices yet."), Fs::callout(), RB::secondaryLabel(), true));
        // Taken from the same list as the widgets, so the next comparison is against what is
        // really on the page.
        m_frame = frameOf(list);
        m_rowsBody = body;
        // Drops the old records only; it deletes no widgets.
        m_rows.clear();
        for (const MoneyInvoiceRow &invoice : list.rows) {
            const Row row = makeRow(invoice, list.multi);
            // Row first, then its divider: followInPlace() puts them back in the same order.
            column->addWidget(row.row);
            column->addWidget(row.divider);
            m_rows << row;
        }
        layout->addWidget(new RBCard(L10n::t("Invoices of this tour"), u"doc.plaintext"_s, 16, body));
        layout->addWidget(moneyHint(
            L10n::t("VAT notes are suggestions based on the countries, not tax advice. Please check special cases with your tax advisor."),
            u"info.circle"_s));
    }
    layout->addStretch(1);
    return new MoneyPage(L10n::t("Invoices"), std::nullopt,
                               L10n::t("Invoices to promoters, made from the deal and the settlement of a show – with the right VAT note for the customer's country."),
                               false, content);
}
