/*
 * Builds the sheet for a draft invoice from a stored record, keeps the dependent parts of the form
 * in step while the user types, and sends the whole form back in one PUT. The constructor fills
 * the widgets and ends with follow(), which later edits to amounts, lines and VAT choices run
 * again. Single-line fields sit in m_fields by key and invoice lines in m_drafts; body() reads
 * both, so its keys have to match those used at insertion. save() takes what it needs before the
 * request, since the sheet may be closed before the answer comes.
 */
#include "money/views/MoneyInvoiceEditor.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/Json.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RBAccessible.h"
#include "design/RBCurrencyField.h"
#include "design/RBSymbol.h"
#include "core/Amount.h"
#include "money/MoneyFmt.h"
#include "money/MoneyLabels.h"
#include "money/MoneyModel.h"
#include "money/MoneySelection.h"
#include "money/MoneyText.h"
#include "money/views/MoneyDateField.h"

#include <QtCore/QJsonArray>
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

// With ("2", "100") and an unreadable quantity at price "50" the sum is 2 × 100 + 1 × 50 = 250, so
// a line still counts once while its quantity is being retyped. An empty list gives 0.
double MoneyInvoiceEditor::net(const QList<QPair<QString, QString>> &quantityAndPrice)
{
    double sum = 0;
    for (const auto &[qty, price] : quantityAndPrice)
        sum += Amount::parse(qty).value_or(1) * Amount::parse(price).value_or(0);
    return sum;
}

// The signals of the country and VAT widgets are connected only after those are filled, so loading
// the stored values does not run follow() on a half-built form.
MoneyInvoiceEditor::MoneyInvoiceEditor(AppStore &store, const MoneyInvoice &invoice, QWidget *parent)
    : MoneyEditor(store, parent), m_invoice(invoice)
{
    m_frame = new SheetFrame(this, invoice.title(), L10n::t("Save draft"));
    m_frame->form()->parentWidget()->hide(); // every row stands in a titled group below
    QFormLayout *customer = m_frame->addSection(L10n::t("Customer"));
    // Files the new field in m_fields under the key that body() and field() look up later.
    const auto text = [this](QFormLayout *form, const char *label, const QString &key, const QString &value,
                             const QString &placeholder = {}) {
        auto *edit = new QLineEdit(value);
        edit->setPlaceholderText(placeholder);
        form->addRow(L10n::t(label), edit);
        m_fields.insert(key, edit);
        return edit;
    };
    text(customer, "Name / company", u"customer_name"_s, invoice.customerName.value_or(QString()));
    m_country = new QComboBox;
    m_country->addItem(u"–"_s, QString());
    for (const MoneyCountry &country : invoice.countries.value_or(QList<MoneyCountry>()))
        m_country->addItem(country.name, country.code);
    // An invoice without a country searches for an empty string and finds the dash entry at index
    // 0. A code outside the list gives -1, which leaves the box without a choice.
    const int countryIndex = m_country->findData(invoice.customerCountry.value_or(QString()));
    m_country->setCurrentIndex(countryIndex);
    // body() sends this property only while the index is below 0, so picking an entry, the dash
    // included, replaces the kept code.
    if (countryIndex < 0 && invoice.customerCountry) // a code the list lacks is kept
        m_country->setProperty("kept", *invoice.customerCountry);
    customer->addRow(L10n::t("Country"), m_country);
    m_address = SheetFrame::growingText(2, 4);
    m_address->setPlainText(invoice.customerAddress.value_or(QString()));
    customer->addRow(L10n::t("Address"), m_address);
    text(customer, "VAT ID", u"customer_vat_id"_s, invoice.customerVatId.value_or(QString()), u"DE123456789"_s);
    text(customer, "Email", u"customer_email"_s, invoice.customerEmail.value_or(QString()));

    QFormLayout *lines = m_frame->addSection(L10n::t("Lines"));
    auto *linesHost = new QWidget;
    m_lines = RBBox::column(linesHost, 6);
    SheetFrame::addWide(lines, linesHost);
    for (const MoneyInvLine &line : invoice.lines)
        addDraft(line.label.value_or(QString()), MoneyInvLine::fieldText(line.qty), MoneyInvLine::fieldText(line.price));
    m_addLine = SheetFrame::formButton(L10n::t("Add line"));
    m_addLine->setIcon(RBSymbol::icon(u"plus"_s));
    m_addLine->setObjectName(u"addInvoiceLine"_s);
    connect(m_addLine, &QPushButton::clicked, this, [this] { addDraft(QString(), u"1"_s, QString()); });
    SheetFrame::addWide(lines, m_addLine);
    auto *currencyRow = new QWidget;
    auto *currencyLayout = RBBox::row(currencyRow);
    auto *currency = new RBCurrencyField(invoice.currency.value_or(u"EUR"_s));
    currency->setFixedWidth(Fs::scaled(150));
    currency->setAccessibleName(L10n::t("Currency"));
    m_fields.insert(u"currency"_s, currency);
    currencyLayout->addWidget(currency);
    currencyLayout->addStretch(1);
    m_net = new QLabel;
    m_net->setObjectName(u"liveNet"_s);
    currencyLayout->addWidget(m_net);
    lines->addRow(L10n::t("Currency"), currencyRow);
    // Only the first ten characters count, the length of a date such as 2024-05-31; without a day
    // it is today.
    const QString fallback = invoice.day ? invoice.day->left(10) : DayFormat::todayISO();
    m_serviceDate = new MoneyOptionalDate(L10n::t("Service date"), invoice.serviceDate.value_or(QString()), fallback);
    SheetFrame::addWide(lines, m_serviceDate);
    m_lang = new QComboBox;
    m_lang->addItem(u"English"_s, u"en"_s);
    m_lang->addItem(u"Deutsch"_s, u"de"_s);
    // findData() gives -1 for a language the box lacks; max() turns that into 0, so English is
    // chosen and sent on save.
    m_lang->setCurrentIndex(std::max(0, m_lang->findData(invoice.lang.value_or(u"en"_s))));
    lines->addRow(L10n::t("Language"), m_lang);

    QFormLayout *vat = m_vatForm = m_frame->addSection(L10n::t("VAT"));
    // Without a suggestion m_suggestion stays null, which is why follow() tests it before writing
    // the text.
    if (invoice.suggestion) {
        m_suggestion = SheetFrame::hint(QString());
        m_suggestion->setObjectName(u"suggestion"_s);
        SheetFrame::addWide(vat, m_suggestion);
        SheetFrame::addWide(vat, SheetFrame::hint(L10n::t("The suggestion is worked out again from the countries and VAT IDs when you save.")));
    }
    m_vatManual = SheetFrame::addCheck(vat, L10n::t("Set VAT by hand (otherwise from the countries and VAT IDs)"));
    m_vatManual->setChecked(invoice.vatManual.value_or(false));
    // The mode is held apart from the combo box: a stored key missing from invoice.modes leaves
    // the box at -1, yet body() still sends that key until the user picks another.
    m_vatModeKey = invoice.vatMode.value_or(u"domestic"_s);
    m_vatMode = new QComboBox;
    for (const MoneyKeyLabel &mode : invoice.modes.value_or(QList<MoneyKeyLabel>()))
        m_vatMode->addItem(L10n::t(mode.label), mode.key);
    m_vatMode->setCurrentIndex(m_vatMode->findData(m_vatModeKey));
    vat->addRow(L10n::t("VAT treatment"), m_vatMode);
    // The shortest text that reads back as the stored rate, so saving never rounds it.
    RBAmountField *rate = amountField(MoneyFmt::editable(invoice.vatRate));
    rate->setObjectName(u"vat_rate"_s);
    vat->addRow(L10n::t("VAT %"), rate);
    m_fields.insert(u"vat_rate"_s, rate);
    m_note = SheetFrame::growingText(2, 4);
    m_note->setPlainText(invoice.note.value_or(QString()));
    vat->addRow(L10n::t("Further text (optional)"), m_note);
    m_proforma = SheetFrame::addCheck(vat, L10n::t("Pro forma invoice"));
    m_proforma->setChecked(invoice.isProforma.value_or(false));

    connect(m_country, &QComboBox::currentIndexChanged, this, [this] { follow(); });
    connect(m_vatManual, &QCheckBox::toggled, this, [this] { follow(); });
    // activated fires for a user's choice, not for setCurrentIndex(), so code that moves the box
    // does not change m_vatModeKey.
    connect(m_vatMode, &QComboBox::activated, this, [this] {
        m_vatModeKey = m_vatMode->currentData().toString();
        follow();
    });
    // The coroutine starts at once and runs on by itself; nobody waits for the task it returns.
    m_frame->setOnSave([this] { save(); });
    moneyWiden(this, m_frame);
    follow();
}

// Does not check the line limit itself: follow() enforces it for the user by hiding the "Add line"
// button.
void MoneyInvoiceEditor::addDraft(const QString &label, const QString &qty, const QString &price)
{
    Draft draft;
    draft.row = new QWidget;
    auto *row = RBBox::row(draft.row, 6);
    draft.label = new QLineEdit(label);
    draft.label->setPlaceholderText(L10n::t("Description"));
    draft.qty = amountField(qty);
    draft.qty->setPlaceholderText(L10n::t("Qty"));
    draft.qty->setFixedWidth(Fs::scaled(56));
    draft.price = amountField(price);
    draft.price->setPlaceholderText(u"0.00"_s);
    draft.price->setFixedWidth(Fs::scaled(100));
    draft.remove = new QToolButton;
    draft.remove->setIcon(RBSymbol::icon(u"minus.circle"_s));
    draft.remove->setToolTip(L10n::t("Delete"));
    draft.remove->setAccessibleName(L10n::t("Delete"));
    draft.label->setAccessibleName(L10n::t("Description"));
    draft.qty->setAccessibleName(L10n::t("Qty"));
    draft.price->setAccessibleName(L10n::t("Price"));
    draft.remove->setAutoRaise(true);
    row->addWidget(draft.label, 1);
    row->addWidget(draft.qty);
    row->addWidget(draft.price);
    row->addWidget(draft.remove);
    // The button remembers its row widget, not an index, because indexes shift once an earlier
    // line is removed.
    QWidget *host = draft.row;
    connect(draft.remove, &QToolButton::clicked, this, [this, host] { removeDraft(host); });
    // The label is left out since it does not enter the net.
    for (QLineEdit *edit : {draft.qty, draft.price})
        connect(edit, &QLineEdit::textChanged, this, [this] { follow(); });
    m_lines->addWidget(draft.row);
    m_drafts << draft;
    nameLines();
    // m_net is still null while the constructor adds the stored lines. follow() would then use
    // widgets that do not exist yet, so it has to wait for the constructor's last step.
    if (m_net)
        follow();
}

void MoneyInvoiceEditor::removeDraft(QWidget *row)
{
    if (m_drafts.size() < 2)
        return; // the last line stays
    for (qsizetype i = 0; i < m_drafts.size(); ++i) {
        if (m_drafts.at(i).row == row) {
            m_drafts.removeAt(i);
            // The click comes from a button inside this row, so the row must live until that
            // signal has returned. Its entry leaves m_drafts first, so follow() below no longer
            // reads its fields.
            row->deleteLater();
            break;
        }
    }
    nameLines();
    follow();
}

void MoneyInvoiceEditor::nameLines()
{
    // Every line has the same fields and its own "Delete": readers hear whose they are.
    for (qsizetype i = 0; i < m_drafts.size(); ++i)
        RBAccessible::nameAfter(m_drafts.at(i).row, MoneyText::format("Line item %@", {QString::number(i + 1)}));
}

// Mode and rate come from the record the sheet was opened with; only the target country follows
// the combo box.
QString MoneyInvoiceEditor::suggestionText() const
{
    if (!m_invoice.suggestion)
        return QString();
    const MoneyVatSuggestion &s = *m_invoice.suggestion;
    const QString from = m_invoice.issuer && m_invoice.issuer->country ? *m_invoice.issuer->country : u"?"_s;
    // Index 0 is the dash and -1 a code outside the list; both show as "?".
    const QString to = m_country->currentIndex() > 0 ? m_country->currentData().toString() : u"?"_s;
    QString text = MoneyText::format("Suggestion for %@ → %@:", {from, to}) + u' ' + MoneyLabels::vatMode(s.mode);
    if (s.mode == u"domestic"_s)
        text += u' ' + MoneyFmt::plain(s.rate) + u" %"_s;
    if (s.check.value_or(false))
        text += u" – "_s + L10n::t("please check");
    return text;
}

void MoneyInvoiceEditor::follow()
{
    QList<QPair<QString, QString>> figures;
    for (const Draft &draft : std::as_const(m_drafts)) {
        figures << qMakePair(draft.qty->text(), draft.price->text());
        // The same bound as the guard in removeDraft(): a single remaining line cannot be deleted.
        draft.remove->setEnabled(m_drafts.size() >= 2);
    }
    m_net->setText(L10n::t("Net") + u' ' + MoneyFmt::num(net(figures)));
    const qint64 limit = m_invoice.maxLines.value_or(10);
    // With the default limit of 10 the button is there at nine lines and gone at ten.
    m_addLine->setVisible(m_drafts.size() < limit);
    const bool manual = m_vatManual->isChecked();
    m_vatForm->setRowVisible(m_vatMode, manual);
    // A rate counts only for a domestic treatment set by hand. Hiding the row does not clear the
    // field, and body() sends its value either way.
    m_vatForm->setRowVisible(m_fields.value(u"vat_rate"_s), manual && m_vatModeKey == u"domestic"_s);
    if (m_suggestion)
        m_suggestion->setText(suggestionText());
}

QJsonObject MoneyInvoiceEditor::body() const
{
    QJsonArray lines;
    for (const Draft &draft : m_drafts) {
        // The quantity is ignored here because a new line is preset to "1": an untouched line ("",
        // "1", "") is dropped, while one with only a label or only a price is sent.
        if (draft.label->text().isEmpty() && draft.price->text().isEmpty())
            continue;
        lines.append(QJsonObject{{u"label"_s, draft.label->text()}, {u"qty"_s, sent(draft.qty)}, {u"price"_s, sent(draft.price)}});
    }
    const QVariant kept = m_country->property("kept");
    const QString country = m_country->currentIndex() < 0 && kept.isValid() ? kept.toString() : m_country->currentData().toString();
    return {{u"customer_name"_s, m_fields.value(u"customer_name"_s)->text()},
            {u"customer_address"_s, m_address->toPlainText()},
            {u"customer_country"_s, country},
            {u"customer_vat_id"_s, m_fields.value(u"customer_vat_id"_s)->text()},
            {u"customer_email"_s, m_fields.value(u"customer_email"_s)->text()},
            {u"currency"_s, m_fields.value(u"currency"_s)->text()},
            {u"service_date"_s, m_serviceDate->text()},
            {u"lang"_s, m_lang->currentData().toString()},
            {u"lines"_s, lines},
            {u"vat_manual"_s, m_vatManual->isChecked()},
            {u"vat_mode"_s, m_vatModeKey},
            {u"vat_rate"_s, sent(m_fields.value(u"vat_rate"_s))},
            {u"note"_s, m_note->toPlainText()},
            {u"is_proforma"_s, m_proforma->isChecked()}};
}

// Without a base path, or while a write is running, nothing is sent.
QCoro::Task<> MoneyInvoiceEditor::save()
{
    const std::optional<QString> base = MoneyModel::base(m_store);
    if (!base || busy())
        co_return;
    // The sheet may be deleted during the wait. The guarded pointer tells whether it still exists,
    // and the local store reference stays usable without going through a member.
    QPointer<MoneyInvoiceEditor> self = this;
    AppStore &store = m_store;
    const QString path = *base + u"/invoices/"_s + API::segment(m_invoice.id);
    // Taken before the request, so that the answer can be checked against what the page shows by
    // then.
    const AnswerGate::Ticket asked =
        MoneyModel::shared().askShowing(store, store.selectedTourID(), MoneySelection::invoiceKey(m_invoice.id));
    // body() is read before the wait, so later typing does not change what is sent. No answer
    // means a failure that request() has handled, and the sheet stays open.
    const std::optional<QByteArray> answer = co_await request(path, u"PUT"_s, body());
    if (!answer)
        co_return;
    try {
        const auto saved = Json::decode<MoneyInvoice>(*answer);
        // Another invoice opened meanwhile stays on screen; the reload brings this one's list row.
        if (MoneyModel::shared().isShowing(asked))
            MoneyModel::shared().setInvoice(saved);
    } catch (const std::exception &) {
        // Saved all the same; the page keeps the record it has.
    }
    // finish() belongs to the sheet and can only run while it exists; otherwise the model is
    // reloaded directly, so the saved change still reaches the lists.
    if (self)
        co_await finish();
    else
        co_await MoneyModel::shared().load(store);
}
