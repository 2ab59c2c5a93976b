/*
 * Builds the form for one recurring entry of the books, fills it from a stored record if there is
 * one, and turns it into the request body. The order in the constructor matters: fields are added,
 * then connected, then filled, because fill() and refresh() look them up by key. Saving is allowed
 * or blocked by refresh(), which runs again as the required fields change.
 */
#include "admin/views/AdminRecurringSheet.h"

#include "admin/AdminFormat.h"
#include "admin/views/AdminBooksForm.h"
#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "design/RBAmountField.h"
#include "design/RBSegmentedPicker.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

// The base class is initialised before m_rec, so id and label are read from rec before it is moved
// away; after that only m_rec may be used.
AdminRecurringSheet::AdminRecurringSheet(AppStore &store, std::optional<AdminRecurring> rec,
                                         const AdminFinance &finance, QWidget *parent)
    // An existing fixed cost is titled by its own name, as stored.
    : AdminBooksSheet(store, u"/api/v1/admin/finance/recurring"_s, rec ? std::optional<qint64>(rec->id) : std::nullopt,
                      rec ? rec->label : L10n::t("New fixed cost"), parent),
      m_rec(std::move(rec))
{
    setObjectName(u"recurringSheet"_s);
    QFormLayout *form = m_frame->form();
    auto line = [this](const QString &key, const QString &prompt = {}) { return m_fields.add(key, {}, prompt); };
    form->addRow(L10n::t("Name"), line(u"label"_s));
    RBAmountField *amount = m_fields.addAmount(u"amount"_s);
    amount->setRequired(true);
    form->addRow(L10n::t("Amount"), amount);
    m_interval = new QComboBox;
    m_interval->setObjectName(u"interval"_s);
    for (const AdminKeyLabel &interval : finance.intervals)
        m_interval->addItem(L10n::t(interval.label), interval.key);
    form->addRow(L10n::t("Interval"), m_interval);
    form->addRow(L10n::t("Category"), m_fields.categoryRow(finance.categories));
    form->addRow(L10n::t("From / to"), line(u"party"_s));
    form->addRow(L10n::t("VAT %"), m_fields.addAmount(u"vat"_s));
    form->addRow(L10n::t("Start"), line(u"start"_s, u"YYYY-MM-DD"_s));
    form->addRow(L10n::t("End"), line(u"end"_s, u"YYYY-MM-DD"_s));
    // A new fixed cost recurs monthly until the operator picks another interval.
    const QString start = m_rec ? m_rec->interval : u"month"_s;
    // findData() gives -1 when no listed interval carries the key.
    int index = m_interval->findData(start);
    if (index < 0) {
        // A key the books don't list stays as it is and goes back unchanged.
        m_interval->addItem(L10n::t(start), start);
        // The added entry is the last row: after three listed intervals it is row 3.
        index = m_interval->count() - 1;
    }
    m_interval->setCurrentIndex(index);

    for (const QString &key : {u"label"_s, u"amount"_s})
        connect(m_fields.field(key), &QLineEdit::textChanged, this, &AdminRecurringSheet::refresh);
    refreshOnAmounts({u"amount"_s, u"vat"_s});
    // Filling sets off the connected refreshes while some fields are still empty, and a new entry
    // fills nothing at all; the closing refresh() settles the Save button in both cases.
    fill();
    refresh();
}

void AdminRecurringSheet::fill()
{
    if (!m_rec)
        return;
    const AdminRecurring &rec = *m_rec;
    m_kind->setValue(rec.kind);
    m_fields.field(u"label"_s)->setText(rec.label);
    m_fields.field(u"amount"_s)->setText(AdminFormat::amountText(rec.amountCents));
    // A missing value shows as an empty field, so in the form it can't be told from a stored empty
    // text.
    m_fields.field(u"category"_s)->setText(rec.category.value_or(QString()));
    m_fields.field(u"party"_s)->setText(rec.party.value_or(QString()));
    m_fields.field(u"vat"_s)->setText(AdminFormat::vatText(rec.vat));
    m_fields.field(u"start"_s)->setText(rec.start.value_or(QString()));
    m_fields.field(u"end"_s)->setText(rec.end.value_or(QString()));
}

void AdminRecurringSheet::refresh()
{
    // Name and amount are the only fields tested here for being empty.
    m_frame->setCanSave(!m_fields.field(u"label"_s)->text().isEmpty() && !m_fields.field(u"amount"_s)->text().isEmpty()
                        && m_fields.amountsReadable());
}

QJsonObject AdminRecurringSheet::body() const
{
    QJsonObject body = m_fields.texts();
    // The item's data is the interval's key; the visible text is translated and must not be sent.
    body.insert(u"interval"_s, m_interval->currentData().toString());
    // The stored kind goes along with the picker; a new entry has none and passes an empty text.
    body.insert(u"kind"_s, AdminBooksForm::chosen(m_kind, m_rec ? m_rec->kind : QString()));
    return body;
}
