/*
 * Builds the form for one booking and turns it into the JSON that is sent. Given a row, fill()
 * writes its values over the defaults; without one the defaults stand. The text fields are made
 * through m_fields under their request keys and collected from there, while kind, status, company
 * and notes are controls of their own that body() adds. refresh() runs at the end of the
 * constructor and on later changes, and decides whether the due day shows and whether saving is
 * possible.
 */
#include "admin/views/AdminEntrySheet.h"

#include "admin/AdminFormat.h"
#include "admin/views/AdminBooksForm.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "design/RBAmountField.h"
#include "design/RBSegmentedPicker.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

using namespace Qt::StringLiterals;

// The base class is initialised before m_row, so it reads the id and picks the title before the
// row is moved away.
AdminEntrySheet::AdminEntrySheet(AppStore &store, std::optional<AdminFinRow> row, const AdminFinance &finance,
                                 QWidget *parent)
    : AdminBooksSheet(store, u"/api/v1/admin/finance/entries"_s, row ? row->entryId() : std::nullopt,
                      row ? L10n::t("Booking") : L10n::t("New booking"), parent),
      m_row(std::move(row))
{
    setObjectName(u"entrySheet"_s);
    QFormLayout *form = m_frame->form();
    auto line = [this](const QString &key, const QString &text = {}, const QString &prompt = {}) {
        return m_fields.add(key, text, prompt);
    };
    m_amount = m_fields.addAmount(u"amount"_s);
    m_amount->setRequired(true);
    form->addRow(L10n::t("Amount"), m_amount);
    form->addRow(L10n::t("Currency"), m_fields.addCurrency(u"currency"_s, u"EUR"_s));
    QFormLayout *what = m_frame->addSection(QString());
    what->addRow(L10n::t("Date"), line(u"day"_s, DayFormat::todayISO(), u"YYYY-MM-DD"_s));
    what->addRow(L10n::t("What"), line(u"label"_s));
    what->addRow(L10n::t("From / to"), line(u"party"_s));
    what->addRow(L10n::t("Category"), m_fields.categoryRow(finance.categories));
    QFormLayout *state = m_frame->addSection(QString());
    m_status = new RBSegmentedPicker;
    m_status->addSegment(L10n::t("Paid"), u"paid"_s);
    m_status->addSegment(L10n::t("Open (unpaid)"), u"open"_s);
    m_status->setValue(u"paid"_s);
    state->addRow(L10n::t("Status"), m_status);
    state->addRow(L10n::t("Due"), line(u"due"_s, {}, u"YYYY-MM-DD"_s));
    m_dueForm = state;
    m_org = new QComboBox;
    m_org->setObjectName(u"org_id"_s);
    // The dash stands for no company and carries an empty id, which is also what fill() looks up
    // for a booking without one.
    m_org->addItem(QString(QChar(0x2013)), QString());
    for (const CompanyArtistRef &org : finance.orgs)
        m_org->addItem(org.name, org.id);
    state->addRow(L10n::t("Company"), m_org);
    QFormLayout *papers = m_frame->addSection(QString());
    papers->addRow(L10n::t("Invoice no."), line(u"invoice_no"_s));
    papers->addRow(L10n::t("VAT %"), m_fields.addAmount(u"vat"_s));
    papers->addRow(L10n::t("Document link"), line(u"doc_url"_s, {}, u"https://"_s));
    m_notes = SheetFrame::growingText(1, 4);
    m_notes->setObjectName(u"notes"_s);
    papers->addRow(L10n::t("Notes"), m_notes);

    connect(m_amount, &QLineEdit::textChanged, this, &AdminEntrySheet::refresh);
    refreshOnAmounts({u"amount"_s, u"vat"_s});
    connect(m_status, &RBSegmentedPicker::activated, this, &AdminEntrySheet::refresh);
    // Setting the amount in fill() can already run refresh(), so the controls and m_dueForm have
    // to be in place by now. The call after it covers a new booking, and the status, which fill()
    // sets after the amount.
    fill();
    refresh();
}

bool AdminEntrySheet::dueShown() const
{
    return m_status->value().toString() == "open"_L1;
}

void AdminEntrySheet::fill()
{
    if (!m_row)
        return;
    const AdminFinRow &row = *m_row;
    m_kind->setValue(row.kind);
    m_fields.field(u"amount"_s)->setText(AdminFormat::amountText(row.amountCents));
    m_fields.field(u"currency"_s)->setText(row.currency);
    m_fields.field(u"day"_s)->setText(row.day);
    m_fields.field(u"label"_s)->setText(row.label.value_or(QString()));
    m_fields.field(u"party"_s)->setText(row.party.value_or(QString()));
    m_fields.field(u"category"_s)->setText(row.category.value_or(QString()));
    m_status->setValue(row.status);
    m_fields.field(u"due"_s)->setText(row.due.value_or(QString()));
    // Without a company this finds the dash at index 0. The else branch is therefore reached only
    // with an id set, which is why it can read row.orgId directly.
    const int org = m_org->findData(row.orgId.value_or(QString()));
    if (org >= 0) {
        m_org->setCurrentIndex(org);
    } else {
        // A company the books no longer list still goes back as it came.
        m_org->addItem(*row.orgId, *row.orgId);
        m_org->setCurrentIndex(m_org->count() - 1);
    }
    m_fields.field(u"invoice_no"_s)->setText(row.invoiceNo.value_or(QString()));
    m_fields.field(u"vat"_s)->setText(AdminFormat::vatText(row.vat));
    m_fields.field(u"doc_url"_s)->setText(row.docUrl.value_or(QString()));
    m_notes->setPlainText(row.notes.value_or(QString()));
}

void AdminEntrySheet::refresh()
{
    // Hiding the due day keeps its text: it is sent all the same.
    m_dueForm->setRowVisible(m_fields.field(u"due"_s), dueShown());
    // An empty amount blocks saving by itself; any amount field that cannot be read, the VAT rate
    // included, blocks it too.
    m_frame->setCanSave(!m_amount->text().isEmpty() && m_fields.amountsReadable());
}

QJsonObject AdminEntrySheet::body() const
{
    QJsonObject body = m_fields.texts();
    // The stored kind and status go along with their pickers; a new booking has none and passes an
    // empty text.
    body.insert(u"kind"_s, AdminBooksForm::chosen(m_kind, m_row ? m_row->kind : QString()));
    body.insert(u"status"_s, AdminBooksForm::chosen(m_status, m_row ? m_row->status : QString()));
    // The id is sent, not the name shown. For the dash the key stays in the body with an empty
    // text.
    body.insert(u"org_id"_s, m_org->currentData().toString());
    body.insert(u"notes"_s, m_notes->toPlainText());
    return body;
}
