/*
 * Builds the form for one show's settlement and turns it back into the JSON object that a save
 * sends. The constructor fills the inputs from the stored settlement or, when there is none, from
 * the first ticket count. Fixed figures go into a map under their JSON key, extra items into a
 * list of rows, and body() reads both back, so a key chosen while building the form is also the
 * key sent. Saving itself is inherited: the frame's button calls save(), which asks body() for the
 * figures.
 */
#include "money/views/MoneySettlementEditor.h"

#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RBSymbol.h"
#include "design/RBText.h"
#include "money/MoneyFmt.h"

#include <QtCore/QJsonArray>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

QString MoneySettlementEditor::title(const MoneyShow &show)
{
    // The date stands in only when the show has no city at all.
    return L10n::t("Settlement") + u" · "_s + (show.city ? *show.city : MoneyFmt::day(show.date));
}

QString MoneySettlementEditor::amountText(const std::optional<JSONValue> &amount)
{
    if (amount && amount->kind() == JSONValue::Kind::String)
        return amount->toString();
    if (amount && amount->kind() == JSONValue::Kind::Number)
        return MoneyFmt::editable(amount->toNumber());
    return QString();
}

// The limit on extra items is the show's own, or 6 when it brings none. It is only stored here;
// followRows() applies it.
MoneySettlementEditor::MoneySettlementEditor(AppStore &store, const MoneyShow &show, QWidget *parent)
    : MoneyShowEditor(store, show, u"/settlement"_s, parent), m_limit(int(show.maxExtras.value_or(6)))
{
    m_frame = new SheetFrame(this, title(show), L10n::t("Save settlement"));
    const std::optional<MoneySettlement> &s = show.settlement;
    // Without a settlement the latest ticket count gives the figures to start from.
    const std::optional<MoneyCount> count = show.counts.isEmpty() ? std::nullopt : std::optional(show.counts.first());
    // A missing figure becomes an empty field rather than 0, so an unknown number does not look
    // like a counted zero.
    const auto whole = [](const std::optional<qint64> &v) { return v ? QString::number(*v) : QString(); };

    QFormLayout *form = m_frame->form();
    SheetFrame::addWide(form, SheetFrame::hint(L10n::t(
        "Fill this in with the promoter after the show. The payout above updates with it, and the PDF is ready to sign.")));
    // Labels hold the show's currency as the service sends it: plain rows, "&" kept.
    const auto text = [&](QFormLayout *into, const QString &label, const QString &key, const QString &value) {
        auto *edit = new QLineEdit(value);
        edit->setAccessibleName(label);
        RBText::addFormRow(into, label, edit);
        // The key is both the handle for field() and the JSON name in body(). A second field under
        // the same key would push the first out of the map, and its entry would no longer be sent.
        m_fields.insert(key, edit);
    };
    const auto amount = [&](QFormLayout *into, const QString &label, const QString &key, const std::optional<double> &value) {
        RBAmountField *edit = amountField(MoneyFmt::editable(value));
        edit->setObjectName(key);
        edit->setAccessibleName(label);
        RBText::addFormRow(into, label, edit);
        m_fields.insert(key, edit);
    };
    // The choice is made per settlement, not per figure: once one exists, the count is not
    // consulted. With a settlement that lacks `sold` and a latest count of 250, the field starts
    // empty, not at 250.
    text(form, L10n::t("Sold"), u"sold"_s, s ? whole(s->sold) : whole(count ? count->sold : std::nullopt));
    text(form, L10n::t("Comps"), u"comps"_s, s ? whole(s->comps) : whole(count ? count->comps : std::nullopt));
    amount(form, L10n::t("Gross box office") + u" ("_s + show.currency.value_or(QString()) + u')', u"gross"_s,
           s ? s->gross : (count ? count->gross : std::nullopt));
    // A ticket count supplies none of the deductions, so without a settlement these start empty.
    amount(form, L10n::t("Ticket tax / VAT"), u"ticket_tax"_s, s ? s->ticketTax : std::nullopt);
    amount(form, L10n::t("Ticket fees"), u"ticket_fees"_s, s ? s->ticketFees : std::nullopt);
    amount(form, L10n::t("Promoter costs (documented)"), u"expenses"_s, s ? s->expenses : std::nullopt);

    QFormLayout *items = m_frame->addSection(L10n::t("Other items (+ or −)"));
    auto *rows = new QWidget;
    m_extras = RBBox::column(rows, 6);
    SheetFrame::addWide(items, rows);
    m_add = SheetFrame::formButton(L10n::t("Add item"));
    m_add->setIcon(RBSymbol::icon(u"plus"_s));
    connect(m_add, &QPushButton::clicked, this, [this] { addExtra(); });
    SheetFrame::addWide(items, m_add);
    if (s) {
        // Stored items all get a row, even beyond the limit: 8 items with a limit of 6 give 8 rows
        // and a hidden Add button, which returns once 5 are left. addExtra() uses both m_extras
        // and m_add, so this has to follow their creation.
        for (const MoneyExtra &extra : s->extras.value_or(QList<MoneyExtra>()))
            addExtra(extra.label.value_or(QString()), amountText(extra.amount));
    }

    QFormLayout *received = m_frame->addSection(QString());
    amount(received, L10n::t("Received in cash"), u"paid_cash"_s, s ? s->paidCash : std::nullopt);
    amount(received, L10n::t("Received by transfer"), u"paid_transfer"_s, s ? s->paidTransfer : std::nullopt);
    m_notes = SheetFrame::growingText(2, 5);
    m_notes->setPlainText(s ? s->notes.value_or(QString()) : QString());
    received->addRow(L10n::t("Notes"), m_notes);
    m_settled = SheetFrame::addCheck(received, L10n::t("Show is settled"));
    m_settled->setChecked(s && s->settled.value_or(false));
    m_lockNote = SheetFrame::hint(L10n::t("Settled shows are locked. A tour admin can reopen them."));
    SheetFrame::addWide(received, m_lockNote);
    // The connection below reacts only to later changes, so the state the sheet opens with is set
    // by hand.
    m_lockNote->setVisible(m_settled->isChecked());
    connect(m_settled, &QCheckBox::toggled, m_lockNote, &QWidget::setVisible);

    m_frame->setOnSave([this] { save(); });
    // Needed when no stored item went through addExtra(): with a limit of 0 the Add button must be
    // hidden from the start.
    followRows();
}

QLineEdit *MoneySettlementEditor::field(const QString &key) const
{
    // An unknown key gives a null pointer.
    return m_fields.value(key);
}

// Adds the row without checking the limit; only the visibility of the Add button keeps a user
// within it.
void MoneySettlementEditor::addExtra(const QString &label, const QString &amount)
{
    Row row;
    row.widget = new QWidget;
    auto *layout = RBBox::row(row.widget);
    row.label = new QLineEdit(label);
    row.label->setPlaceholderText(L10n::t("e.g. rider deduction, extra stagehands"));
    row.label->setAccessibleName(L10n::t("Item"));
    row.amount = amountField(amount);
    row.amount->setPlaceholderText(u"-50"_s);
    row.amount->setAccessibleName(L10n::t("Amount"));
    row.amount->setFixedWidth(Fs::scaled(100));
    auto *remove = new QToolButton;
    remove->setIcon(RBSymbol::icon(u"minus.circle"_s));
    remove->setAutoRaise(true);
    remove->setToolTip(L10n::t("Delete"));
    remove->setAccessibleName(L10n::t("Delete"));
    layout->addWidget(row.label, 1);
    layout->addWidget(row.amount);
    layout->addWidget(remove);
    // The delete button remembers its widget, not its index, because indexes shift: after row 0 of
    // three is deleted, the former row 2 is row 1.
    QWidget *widget = row.widget;
    connect(remove, &QToolButton::clicked, this, [this, widget] {
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows.at(i).widget == widget) {
                removeExtra(i);
                return;
            }
        }
    });
    m_extras->addWidget(row.widget);
    m_rows.append(row);
    followRows();
}

void MoneySettlementEditor::removeExtra(int index)
{
    // An index outside the list is ignored, so callers need not check it first.
    if (index < 0 || index >= m_rows.size())
        return;
    delete m_rows.takeAt(index).widget;
    followRows();
}

void MoneySettlementEditor::followRows()
{
    // With a limit of 6 the button shows at 5 rows and disappears at the sixth.
    m_add->setVisible(m_rows.size() < m_limit);
}

QJsonObject MoneySettlementEditor::body() const
{
    QJsonObject body;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        body.insert(it.key(), sent(it.value()));
    QJsonArray extras;
    for (const Row &row : m_rows) {
        if (row.amount->text().trimmed().isEmpty())
            continue; // a row without an amount is not sent, whatever its label
        extras.append(QJsonObject{{u"label"_s, row.label->text()}, {u"amount"_s, sent(row.amount)}});
    }
    // Sent even when empty, so the request also says that no items are left after the last one was
    // deleted.
    body.insert(u"extras"_s, extras);
    body.insert(u"notes"_s, m_notes->toPlainText());
    body.insert(u"settled"_s, m_settled->isChecked());
    // Taken from the show the sheet was opened with; no input on the form can change it.
    body.insert(u"artist"_s, m_show.artist.id);
    return body;
}
