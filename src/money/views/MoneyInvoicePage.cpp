/*
 * Builds the read-only page of one invoice from the copy it is given, and carries out the status
 * changes the user may make there. The constructor stacks status, customer, lines, VAT and, where
 * allowed, an actions card; the static helpers turn record fields into text and keep no state. A
 * destructive button or "Issue invoice" goes through confirm() to run(), while the paid and sent
 * buttons call status() directly. Both get the address from path(), and all but deletion send
 * through post(). After each request the model reloads, and anything applied to the screen comes
 * from the model rather than from edits to this page.
 */
#include "money/views/MoneyInvoicePage.h"

#include "design/RBActionButton.h"
#include "design/RBBox.h"
#include "design/RBDateField.h"
#include "design/Ask.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/Json.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBButtonStyle.h"
#include "design/RBCard.h"
#include "design/RBFlowLayout.h"
#include "design/RBInlineMessage.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBPill.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "money/MoneyFmt.h"
#include "money/MoneyLabels.h"
#include "money/MoneyModel.h"
#include "money/MoneySelection.h"
#include "money/MoneyText.h"
#include "money/views/MoneyEditor.h"
#include "money/views/MoneyKit.h"
#include "money/views/MoneyPage.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Only the first ten characters are read, so a timestamp such as "2025-03-14T09:30:00" counts as
// the day "2025-03-14". Text that holds no ISO day comes back unchanged, so the user still sees
// what was stored.
QString dayOf(const QString &text, bool full)
{
    const std::optional<QDate> date = DayFormat::iso(text.left(10));
    if (!date)
        return text;
    const QString iso = DayFormat::isoString(*date);
    return full ? DayFormat::longText(iso) : DayFormat::shortText(iso);
}

// Hands the same label back so that the call can wrap a label while it is being added to a layout.
QLabel *selectable(QLabel *label)
{
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The invoice a control of the page acts on: its title, and its customer while a draft has no
// number to tell it apart.
QString spokenInvoice(const MoneyInvoice &invoice)
{
    QString spoken = invoice.title();
    if (invoice.customerName && !invoice.customerName->isEmpty())
        spoken += u", "_s + *invoice.customerName;
    return spoken;
}

} // namespace

// The show day is a last resort: it appears only when there is no issue, due or payment date. With
// just a due date the result is the "due" part alone; with just a day it is "Show" and the short
// day; with none of the four it is empty.
QString MoneyInvoicePage::subtitle(const MoneyInvoice &invoice)
{
    QStringList parts;
    if (invoice.issueDate)
        parts << dayOf(*invoice.issueDate, true);
    if (invoice.dueDate)
        parts << MoneyText::format("due %@", {dayOf(*invoice.dueDate, false)});
    if (invoice.paidOn)
        parts << MoneyText::format("paid on %@", {dayOf(*invoice.paidOn, false)});
    else if (parts.isEmpty() && invoice.day)
        parts << L10n::t("Show") + u' ' + dayOf(*invoice.day, false);
    return parts.join(u" · "_s);
}

// Decides whether the actions card is built, so it has to agree with actionsCard(). A paid invoice
// still qualifies because it can be cancelled, but a paid credit note would match neither of the
// card's last two sections and leave it empty.
bool MoneyInvoicePage::hasActions(const MoneyInvoice &invoice)
{
    if (invoice.status == u"draft"_s)
        return true;
    if (invoice.status == u"cancelled"_s)
        return false;
    return !(invoice.status == u"paid"_s && invoice.kind == u"credit_note"_s);
}

// The keys "issue", "delete", "cancel" and "credit" are plain strings shared with confirmButton(),
// actionsCard() and run(). A new action needs an entry in each of them: an unknown key gets an
// empty question here and does nothing in run().
QString MoneyInvoicePage::confirmText(const QString &key)
{
    if (key == u"issue"_s)
        return L10n::t("Issue the invoice? It gets its number and can no longer be changed.");
    if (key == u"delete"_s)
        return L10n::t("Delete this draft?");
    if (key == u"cancel"_s)
        return L10n::t("Cancel this pro forma invoice?");
    if (key == u"credit"_s)
        return L10n::t("Cancel this invoice with a credit note? A credit note with its own number and negative amounts is issued.");
    return QString();
}

QString MoneyInvoicePage::confirmButton(const QString &key)
{
    if (key == u"issue"_s)
        return L10n::t("Issue invoice");
    if (key == u"delete"_s)
        return L10n::t("Delete");
    if (key == u"cancel"_s)
        return L10n::t("Cancel invoice");
    if (key == u"credit"_s)
        return L10n::t("Cancel with credit note");
    return L10n::t("OK");
}

// A missing quantity shows as a dash before the price, as in "– × " and the price, so it can't be
// mistaken for zero or one.
QString MoneyInvoicePage::quantityAndPrice(const MoneyInvLine &line)
{
    const std::optional<double> q = line.quantity();
    return (q ? MoneyFmt::plain(q) : u"–"_s) + u" × "_s + MoneyFmt::num(line.unitPrice());
}

QString MoneyInvoicePage::lineTotal(const MoneyInvLine &line)
{
    return MoneyFmt::num(line.total());
}

// The rate is named only for domestic VAT: mode "domestic" with rate 19 gives "VAT 19 %", while
// every other mode gives plain "VAT", even if the record still carries a rate.
QString MoneyInvoicePage::vatLabel(const MoneyInvoice &invoice)
{
    if (invoice.vatMode == u"domestic"_s)
        return L10n::t("VAT") + u' ' + MoneyFmt::plain(invoice.vatRate) + u" %"_s;
    return L10n::t("VAT");
}

QString MoneyInvoicePage::vatHead(const MoneyInvoice &invoice)
{
    QString head = MoneyLabels::vatMode(invoice.vatMode);
    if (invoice.vatMode == u"domestic"_s)
        head += u" · "_s + MoneyFmt::plain(invoice.vatRate) + u" %"_s;
    return head;
}

// True only for a treatment chosen by hand. If vatManual is unset or there is no suggestion, the
// result is false even where the modes are unequal, so no warning is raised about a choice the
// user didn't make.
bool MoneyInvoicePage::differs(const MoneyInvoice &invoice)
{
    return invoice.vatManual.value_or(false) && invoice.suggestion && invoice.vatMode != invoice.suggestion->mode;
}

// A country that isn't known shows as "?". With issuer DE and customer FR the text starts
// "Suggestion for DE → FR:", followed by the suggested mode, its rate if domestic, then the two
// remarks if they apply. The caller passes `differs` in, having already worked it out to choose
// the look of the line.
QString MoneyInvoicePage::suggestionText(const MoneyInvoice &invoice, const MoneyVatSuggestion &s, bool differs)
{
    const QString from = invoice.issuer && invoice.issuer->country ? *invoice.issuer->country : u"?"_s;
    QString text = MoneyText::format("Suggestion for %@ → %@:", {from, invoice.customerCountry.value_or(u"?"_s)});
    text += u' ' + MoneyLabels::vatMode(s.mode);
    if (s.mode == u"domestic"_s)
        text += u' ' + MoneyFmt::plain(s.rate) + u" %"_s;
    if (differs)
        text += u" · "_s + L10n::t("your choice differs");
    if (s.check.value_or(false))
        text += u" – "_s + L10n::t("please check");
    return text;
}

// The words are fixed English, not translated. Number "17" gives "Invoice 17.pdf", a pro forma
// with the same number "Proforma 17.pdf", and an invoice without a number "Invoice draft.pdf".
QString MoneyInvoicePage::pdfName(const MoneyInvoice &invoice)
{
    return (invoice.isProforma.value_or(false) ? u"Proforma"_s : u"Invoice"_s) + u' ' + invoice.number.value_or(u"draft"_s)
           + u".pdf"_s;
}

// Remembers the tour selected at this moment, which path() later compares with the current one.
// The payment day starts as today and is then kept up to date by the date field in the actions
// card.
MoneyInvoicePage::MoneyInvoicePage(AppStore &store, const MoneyInvoice &invoice, QWidget *parent)
    : QWidget(parent), m_store(store), m_invoice(invoice), m_tourID(store.selectedTourID().value_or(QString())),
      m_paidOn(DayFormat::todayISO())
{
    QVBoxLayout *layout = nullptr;
    QWidget *content = moneyPageContent(&layout);
    layout->addWidget(statusRow());
    // The line is created whether or not there is an error, because showError() reaches it through
    // m_errorLine with a static cast. It must therefore stay an RBInlineMessage; the call at the
    // end of the constructor hides it while m_error is empty.
    auto *errorLine = new RBInlineMessage(QString(), RBTone::Danger, u"none"_s);
    errorLine->setObjectName(u"invoiceError"_s);
    m_errorLine = errorLine;
    layout->addWidget(errorLine);
    if (invoice.issuer && !invoice.issuer->ready)
        layout->addWidget(new RBInlineMessage(
            L10n::t("Your company's invoice details are missing (name, address, country, tax number or VAT ID)."), RBTone::Warning,
            u"none"_s));
    layout->addWidget(new RBCard(L10n::t("Customer"), u"person.crop.rectangle"_s, 16, customerCard()));
    layout->addWidget(new RBCard(L10n::t("Lines"), u"list.number"_s, 16, linesCard()));
    layout->addWidget(new RBCard(L10n::t("VAT"), u"percent"_s, 16, vatCard()));
    // Without the right to edit, or without anything to do, no card is made and m_actions stays
    // null, which setBusy() has to allow for.
    if (invoice.edit.value_or(false) && hasActions(invoice)) {
        m_actions = new RBCard(L10n::t("Status"), u"flag"_s, 16, actionsCard());
        m_actions->setObjectName(u"invoiceActions"_s);
        layout->addWidget(m_actions);
    }
    layout->addWidget(moneyHint(
        L10n::t("VAT notes are suggestions based on the countries, not tax advice. Please check special cases with your tax advisor."),
        u"info.circle"_s));
    layout->addStretch(1);
    auto *outer = RBBox::column(this);
    outer->addWidget(new MoneyPage(invoice.title(), subtitle(invoice), std::nullopt, false, content, toolbar()));
    showError();
}

// Also creates the spinner, and does so whatever buttons follow, since setBusy() uses m_spinner
// without a null check. The PDF button depends only on the file being there, the edit button on
// the right to edit and on the draft status.
QWidget *MoneyInvoicePage::toolbar()
{
    auto *bar = new QWidget;
    auto *row = RBBox::row(bar, 8);
    auto *spinner = new RBProgressSpinner;
    spinner->hide();
    m_spinner = spinner;
    row->addWidget(spinner);
    if (m_invoice.pdf) {
        auto *pdf = new QPushButton(RBSymbol::icon(u"doc.richtext"_s), u"PDF"_s);
        pdf->setObjectName(u"invoicePdf"_s);
        pdf->setToolTip(L10n::t("Open the invoice as PDF"));
        RBSecondaryButtonStyle::shared()->apply(pdf);
        connect(pdf, &QPushButton::clicked, this,
                [this] { MoneyModel::shared().openFile(m_store, m_invoice.pdf, pdfName(m_invoice)); });
        row->addWidget(pdf);
    }
    if (m_invoice.edit.value_or(false) && m_invoice.status == u"draft"_s) {
        auto *edit = new QPushButton(RBSymbol::icon(u"pencil"_s), L10n::t("Edit draft"));
        edit->setObjectName(u"toolbarEditDraft"_s);
        edit->setToolTip(L10n::t("Edit draft"));
        RBSecondaryButtonStyle::shared()->apply(edit);
        connect(edit, &QPushButton::clicked, this, [this] { MoneyModel::shared().setSheet(MoneySheet::forInvoice(m_invoice)); });
        row->addWidget(edit);
    }
    return bar;
}

QWidget *MoneyInvoicePage::statusRow()
{
    auto *row = new QWidget;
    row->setObjectName(u"invoiceStatus"_s);
    auto *flow = new RBFlowLayout(8, 4, row);
    const QString &s = m_invoice.status;
    // Paid stands out in the accent, draft and cancelled stay neutral, and any other status, such
    // as issued or sent, is informational. Overdue is a separate flag with its own pill, so "sent"
    // and "overdue" can stand side by side.
    const RBTone tone = s == u"paid"_s ? RBTone::Accent : (s == u"draft"_s || s == u"cancelled"_s) ? RBTone::Neutral : RBTone::Info;
    flow->addWidget(new RBPill(MoneyLabels::invoiceStatus(s), tone));
    if (m_invoice.overdue.value_or(false))
        flow->addWidget(new RBPill(L10n::t("overdue"), RBTone::Danger));
    if (m_invoice.refNumber) {
        flow->addWidget(moneyText(MoneyText::format("Refers to invoice %@", {*m_invoice.refNumber}), Fs::callout(), RB::secondaryLabel()));
        // The number can be known without the id; then the reference is plain text with no link.
        if (m_invoice.refInvoiceId) {
            auto *open = new QPushButton(L10n::t("open"));
            open->setObjectName(u"openReferred"_s);
            RBLinkButtonStyle::shared()->apply(open);
            open->setFont(Fs::system(Fs::scaled(12)));
            // The id is copied into the handler, so following the link needs nothing from this
            // page, which the new selection may replace.
            connect(open, &QPushButton::clicked, this,
                    [id = *m_invoice.refInvoiceId] { MoneyModel::shared().setSelection(MoneySelection::invoiceKey(id)); });
            flow->addWidget(open);
        }
    }
    return row;
}

// The name falls back to a dash so that the card has a first line even for an empty draft.
// Address, country, VAT ID and email are left out when missing, and the last three share a
// wrapping row.
QWidget *MoneyInvoicePage::customerCard()
{
    QVBoxLayout *column = nullptr;
    QWidget *body = moneyColumn(6, &column);
    body->setObjectName(u"invoiceCustomer"_s);
    column->addWidget(selectable(moneyText(m_invoice.customerName.value_or(u"–"_s), Fs::headline(), RB::label(), true)));
    if (m_invoice.customerAddress && !m_invoice.customerAddress->isEmpty())
        column->addWidget(selectable(moneyText(*m_invoice.customerAddress, Fs::body(), RB::label(), true)));
    auto *more = new QWidget;
    auto *flow = new RBFlowLayout(16, 2, more);
    const auto add = [&](const QString &text) {
        flow->addWidget(selectable(moneyText(text, Fs::callout(), RB::secondaryLabel())));
    };
    if (const auto country = m_invoice.countryName())
        add(*country);
    if (m_invoice.customerVatId && !m_invoice.customerVatId->isEmpty())
        add(L10n::t("VAT ID") + u' ' + *m_invoice.customerVatId);
    if (m_invoice.customerEmail && !m_invoice.customerEmail->isEmpty())
        add(*m_invoice.customerEmail);
    column->addWidget(more);
    return body;
}

// Net, VAT and gross are taken from the invoice as stored and are not added up from the rows
// above. That is why a draft carries the remark that they update on saving. Only the gross names
// the currency.
QWidget *MoneyInvoicePage::linesCard()
{
    QVBoxLayout *column = nullptr;
    QWidget *body = moneyColumn(0, &column);
    body->setObjectName(u"invoiceLines"_s);
    for (const MoneyInvLine &line : m_invoice.lines) {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 4, 0, 4);
        layout->setSpacing(12);
        layout->addWidget(moneyText(line.label.value_or(u"–"_s), Fs::body(), RB::label(), true), 1);
        layout->addSpacing(8);
        layout->addWidget(moneyText(quantityAndPrice(line), Fs::body(), RB::secondaryLabel()), 0, Qt::AlignTop);
        QLabel *total = moneyText(lineTotal(line), Fs::body(), RB::label());
        total->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // The shared minimum width, scaled with the text size, and the right alignment keep the
        // totals in one column across rows that are laid out independently.
        total->setMinimumWidth(Fs::scaled(90));
        layout->addWidget(total, 0, Qt::AlignTop);
        column->addWidget(row);
        column->addWidget(moneyDivider());
    }
    column->addSpacing(8);
    column->addWidget(new MoneyLineItem(L10n::t("Net"), MoneyFmt::num(m_invoice.net)));
    column->addSpacing(2);
    column->addWidget(new MoneyLineItem(vatLabel(m_invoice), MoneyFmt::num(m_invoice.vat)));
    column->addSpacing(2);
    column->addWidget(new MoneyLineItem(L10n::t("Total"), MoneyFmt::amount(m_invoice.gross, m_invoice.currency), true));
    if (m_invoice.status == u"draft"_s)
        column->addWidget(moneyText(L10n::t("updates when you save"), Fs::caption(), RB::secondaryLabel()));
    return body;
}

QWidget *MoneyInvoicePage::vatCard()
{
    QVBoxLayout *column = nullptr;
    QWidget *body = moneyColumn(8, &column);
    body->setObjectName(u"invoiceVat"_s);
    column->addWidget(moneyText(vatHead(m_invoice), Fs::weighted(Fs::callout(), QFont::Medium), RB::label(), true));
    if (const auto &s = m_invoice.suggestion) {
        const bool differ = differs(m_invoice);
        // A suggestion is shown as a warning if it asks for a check or contradicts a manual
        // choice, and as quiet secondary text otherwise. In the quiet branch `differ` is known to
        // be false, hence the literal.
        if (s->check.value_or(false) || differ) {
            column->addWidget(new RBInlineMessage(suggestionText(m_invoice, *s, differ), RBTone::Warning, u"none"_s));
        } else {
            column->addWidget(moneyText(suggestionText(m_invoice, *s, false), Fs::callout(), RB::secondaryLabel(), true));
        }
        if (s->reverseHint.value_or(false))
            column->addWidget(moneyText(L10n::t("With the customer's VAT ID this becomes reverse charge."), Fs::caption(),
                                        RB::secondaryLabel(), true));
    }
    if (m_invoice.taxNote && !m_invoice.taxNote->isEmpty()) {
        QFont italic = Fs::callout();
        italic.setItalic(true);
        column->addWidget(moneyText(L10n::t("Note on the invoice") + u": "_s + *m_invoice.taxNote, italic, RB::label(), true));
    }
    if (m_invoice.note && !m_invoice.note->isEmpty())
        column->addWidget(moneyText(*m_invoice.note, Fs::callout(), RB::label(), true));
    return body;
}

// Offers what the status allows. A draft can be issued, edited or deleted and returns early.
// Otherwise an unpaid invoice can be marked as paid, and anything but a credit note can be
// cancelled. An issued credit note thus gets only the payment row, and a paid ordinary invoice
// only the cancel button.
QWidget *MoneyInvoicePage::actionsCard()
{
    QVBoxLayout *column = nullptr;
    QWidget *body = moneyColumn(10, &column);
    // The inner handler copies the key because it runs long after this helper and its arguments
    // are gone. The key also forms the object name, for example "action:delete".
    const auto destructive = [this](const char *title, const QString &key) {
        auto *button = new QPushButton(L10n::t(title));
        button->setObjectName(u"action:"_s + key);
        RBButtonStyle::setRole(button, RBButtonStyle::Role::Destructive);
        button->setFlat(true);
        RBWidgets::setForeground(button, RB::danger());
        connect(button, &QPushButton::clicked, this, [this, key] { confirm(key); });
        return button;
    };
    if (m_invoice.status == u"draft"_s) {
        auto *row = new QWidget;
        auto *flow = new RBFlowLayout(8, 4, row);
        QPushButton *issue = RBActionButton::make(L10n::t("Issue invoice"), true);
        issue->setObjectName(u"action:issue"_s);
        // Issuing needs complete issuer details; with no issuer at all the button stays off too.
        issue->setEnabled(m_invoice.issuer && m_invoice.issuer->ready);
        connect(issue, &QPushButton::clicked, this, [this] {
            if (!m_busy)
                confirm(u"issue"_s);
        });
        flow->addWidget(issue);
        QPushButton *edit = RBActionButton::make(L10n::t("Edit draft"), false);
        edit->setObjectName(u"editDraft"_s);
        connect(edit, &QPushButton::clicked, this, [this] { MoneyModel::shared().setSheet(MoneySheet::forInvoice(m_invoice)); });
        flow->addWidget(edit);
        // The card's "Edit draft" stands beside the toolbar's own: readers hear whose draft it is.
        RBAccessible::nameAfter(row, spokenInvoice(m_invoice));
        column->addWidget(row);
        column->addWidget(moneyDivider());
        column->addWidget(destructive("Delete draft", u"delete"_s), 0, Qt::AlignLeft);
        return body;
    }
    if (m_invoice.status != u"paid"_s) {
        auto *row = new QWidget;
        auto *flow = new RBFlowLayout(8, 4, row);
        flow->addWidget(moneyText(L10n::t("Paid on"), Fs::body(), RB::label()));
        auto *paid = new RBDateField(m_paidOn);
        paid->setObjectName(u"paidOn"_s);
        connect(paid, &RBDateField::textChanged, this, [this](const QString &iso) { m_paidOn = iso; });
        flow->addWidget(paid);
        QPushButton *markPaid = RBActionButton::make(L10n::t("Mark as paid"), true);
        markPaid->setObjectName(u"action:paid"_s);
        connect(markPaid, &QPushButton::clicked, this, [this] { status(u"paid"_s); });
        flow->addWidget(markPaid);
        // "Mark as sent" is a step from issued only; once the status is "sent" just the payment
        // remains.
        if (m_invoice.status == u"issued"_s) {
            QPushButton *markSent = RBActionButton::make(L10n::t("Mark as sent"), false);
            markSent->setObjectName(u"action:sent"_s);
            connect(markSent, &QPushButton::clicked, this, [this] { status(u"sent"_s); });
            flow->addWidget(markSent);
        }
        column->addWidget(row);
    }
    if (m_invoice.kind != u"credit_note"_s) {
        column->addWidget(moneyDivider());
        // A pro forma is simply set to the status "cancelled" by way of status(), while a real
        // invoice keeps its number and is countered by a credit note with a number of its own.
        if (m_invoice.isProforma.value_or(false))
            column->addWidget(destructive("Cancel invoice", u"cancel"_s), 0, Qt::AlignLeft);
        else
            column->addWidget(destructive("Cancel with credit note", u"credit"_s), 0, Qt::AlignLeft);
    }
    return body;
}

// Nothing is sent until the user agrees. Time passes while the question is open, so run() checks
// the tour and the busy state again instead of relying on how things stood at the click.
void MoneyInvoicePage::confirm(const QString &key)
{
    if (key == u"issue"_s)
        Ask::irreversible(this, confirmText(key), QString(), confirmButton(key), this, [this, key] { run(key); });
    else
        Ask::destructive(this, confirmText(key), QString(), confirmButton(key), this, [this, key] { run(key); });
}

// Gives the address of this invoice plus a suffix such as "/issue", or nothing if the tour has
// changed, none is selected or the model has no base address. Callers must treat nothing as "do
// not send".
std::optional<QString> MoneyInvoicePage::path(const QString &suffix) const
{
    // The tour the page was opened in: an action never lands in another tour.
    if (m_store.selectedTourID() != m_tourID)
        return std::nullopt;
    const std::optional<QString> base = MoneyModel::base(m_store);
    if (!base)
        return std::nullopt;
    return *base + u"/invoices/"_s + API::segment(m_invoice.id) + suffix;
}

// Locks the whole actions card for the length of a request. The m_busy flag is what run() and
// status() test before they send, so it must be cleared on failure as well.
void MoneyInvoicePage::setBusy(bool busy)
{
    m_busy = busy;
    if (m_actions)
        m_actions->setEnabled(!busy);
    m_spinner->setVisible(busy);
}

void MoneyInvoicePage::showError()
{
    auto *line = static_cast<RBInlineMessage *>(m_errorLine);
    line->setVisible(m_error.has_value());
    if (m_error)
        line->setText(*m_error);
}

// Sends one action and gives the invoice from the answer, or nothing on a failure or an unreadable
// answer. The arguments are taken by value because the coroutine outlives the caller's
// temporaries. It shows busy and error states itself, so callers only decide what to do with the
// answer.
QCoro::Task<std::optional<MoneyInvoice>> MoneyInvoicePage::post(QString path, std::optional<QJsonObject> body)
{
    // The page can be deleted while the request runs. After the co_await its members may be
    // touched only through this guarded pointer, and the store is therefore taken as a local
    // reference beforehand.
    QPointer<MoneyInvoicePage> self = this;
    AppStore &store = m_store;
    setBusy(true);
    const AppStore::Written<QByteArray> sent = co_await store.write<QByteArray>(path, u"POST"_s, body);
    std::optional<MoneyInvoice> answer;
    if (sent.value) {
        try {
            answer = Json::decode<MoneyInvoice>(*sent.value);
        } catch (const std::exception &) {
            // The action happened; an answer that is no invoice leaves the page as it is.
        }
    }
    if (self) {
        // This also clears the message of an earlier failed attempt when the new one succeeds.
        m_error = sent.error;
        setBusy(false);
        showError();
    }
    co_return answer;
}

// Sets "paid", "sent" or "cancelled". The checks come before the first suspension, so a second
// click during a request ends here without sending anything.
QCoro::Task<> MoneyInvoicePage::status(QString value)
{
    const std::optional<QString> target = path(u"/status"_s);
    if (!target || m_busy)
        co_return;
    AppStore &store = m_store;
    QJsonObject body;
    body.insert(u"status"_s, value);
    body.insert(u"paid_on"_s, m_paidOn);
    MoneyModel &model = MoneyModel::shared();
    // The ticket must be taken before the request goes out. Taken afterwards, it would describe
    // whatever is on screen by then, and the answer could replace an invoice the user has since
    // opened.
    const AnswerGate::Ticket asked = model.askShowing(store, m_tourID, MoneySelection::invoiceKey(m_invoice.id));
    const std::optional<MoneyInvoice> answer = co_await post(*target, body);
    if (answer && model.isShowing(asked))
        model.setInvoice(answer);
    // Reloads after a failure too, so the lists reflect the service's state either way. From the
    // post() call on, only locals are used, as the page may be gone.
    co_await model.load(store);
}

// Carries out a confirmed action. Issue and credit note send no body and read the invoice in the
// answer, delete has no answer to show, and cancel is handed to status(), which makes its own
// checks.
QCoro::Task<> MoneyInvoicePage::run(QString key)
{
    AppStore &store = m_store;
    if (key == u"issue"_s || key == u"credit"_s) {
        const std::optional<QString> target = path(key == u"issue"_s ? u"/issue"_s : u"/credit-note"_s);
        if (!target || m_busy)
            co_return;
        MoneyModel &model = MoneyModel::shared();
        const AnswerGate::Ticket asked = model.askShowing(store, m_tourID, MoneySelection::invoiceKey(m_invoice.id));
        const std::optional<MoneyInvoice> answer = co_await post(*target, std::nullopt);
        // Applied only while the user is still on this invoice: another one opened meanwhile
        // stays on screen.
        const bool stayed = model.isShowing(asked);
        if (answer && stayed)
            model.setInvoice(answer);
        // Loading suspends again, so the user may move on during it. For that reason the credit
        // note's page is opened only after a fresh isShowing() test rather than on the strength of
        // `stayed`.
        co_await model.load(store);
        // The credit note's own page opens, unless the user has gone elsewhere.
        if (answer && key == u"credit"_s && model.isShowing(asked))
            model.setSelection(MoneySelection::invoiceKey(answer->id));
    } else if (key == u"delete"_s) {
        // The empty suffix addresses the invoice itself, which is what DELETE acts on. As no
        // invoice comes back, this branch doesn't use post() and repeats its guard and busy
        // handling.
        const std::optional<QString> target = path(QString());
        if (!target || m_busy)
            co_return;
        QPointer<MoneyInvoicePage> self = this;
        setBusy(true);
        const std::optional<QString> error = co_await store.trySend(*target, u"DELETE"_s);
        if (self) {
            m_error = error;
            setBusy(false);
            showError();
        }
        // On success the record no longer exists, so the selection goes back to the invoice list
        // before the reload. On failure the selection stays and the error line tells why.
        if (!error)
            MoneyModel::shared().setSelection(u"invoices"_s);
        co_await MoneyModel::shared().load(store);
    } else if (key == u"cancel"_s) {
        co_await status(u"cancelled"_s);
    }
}
