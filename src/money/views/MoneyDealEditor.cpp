/*
 * Builds a form from a show's deal and turns it back into one JSON object. The constructor enters
 * the text inputs in a map under the keys they are sent with, so that body() can gather them in a
 * loop. The chosen type lives in m_dealType; a change of the combo box updates it, and
 * followType() then shows or hides three rows and swaps the hint. A type or contract status that
 * the combo boxes do not offer is held aside and sent back unchanged.
 */
#include "money/views/MoneyDealEditor.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "money/MoneyFmt.h"
#include "design/RBCurrencyField.h"
#include "money/views/MoneyDateField.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

using namespace Qt::StringLiterals;

QString MoneyDealEditor::title(const MoneyShow &show)
{
    const QString where = show.city ? *show.city : MoneyFmt::day(show.date);
    return L10n::t("Deal") + u" · "_s + where;
}

MoneyDealEditor::MoneyDealEditor(AppStore &store, const MoneyShow &show, QWidget *parent)
    : MoneyShowEditor(store, show, u"/deal"_s, parent)
{
    // A show without a deal starts from an empty one, so the same form serves for entering and
    // changing.
    const MoneyDeal deal = show.deal.value_or(MoneyDeal{});
    m_dealType = deal.dealType.value_or(u"guarantee"_s);
    m_frame = new SheetFrame(this, title(show), L10n::t("Save deal"));
    QFormLayout *form = m_frame->form();

    m_type = new QComboBox;
    for (const MoneyDealType &type : show.dealTypes)
        m_type->addItem(L10n::t(type.label), type.key);
    m_type->setCurrentIndex(m_type->findData(m_dealType)); // an unoffered type selects nothing
    form->addRow(L10n::t("Type"), m_type);
    m_hint = SheetFrame::hint(QString());
    SheetFrame::addWide(form, m_hint);

    // Figures are read by the one amount reader, in either language's form.
    const auto figure = [&](QFormLayout *into, const char *label, const QString &key, const std::optional<double> &value,
                            const QString &placeholder = {}) {
        // The key is at once the map entry, the object name and the name in the JSON object, so
        // changing it here changes what is sent.
        RBAmountField *edit = amountField(MoneyFmt::editable(value));
        edit->setObjectName(key);
        edit->setPlaceholderText(placeholder);
        into->addRow(L10n::t(label), edit);
        m_fields.insert(key, edit);
    };
    // Made outside figure() because it is no amount, yet entered in the same map and sent with the
    // rest. The deal's own currency wins over the show's; EUR stands in when neither has one.
    auto *currency = new RBCurrencyField(deal.currency.value_or(show.currency.value_or(u"EUR"_s)));
    form->addRow(L10n::t("Currency"), currency);
    m_fields.insert(u"currency"_s, currency);
    figure(form, "Guarantee", u"guarantee"_s, deal.guarantee);
    // The placeholder is not part of the field's text: 80 goes out only if it is typed.
    figure(form, "Percent", u"percent"_s, deal.percent, u"80"_s);
    figure(form, "Split point", u"break_even"_s, deal.breakEven, L10n::t("empty = costs + guarantee"));
    figure(form, "Production allowance", u"production"_s, deal.production);
    figure(form, "Buyouts (catering, hotel)", u"buyouts"_s, deal.buyouts);
    figure(form, "Deposit", u"deposit"_s, deal.deposit);
    m_depositPaid = SheetFrame::addCheck(form, L10n::t("Deposit already received"));
    m_depositPaid->setChecked(deal.depositPaid.value_or(false));
    figure(form, "Withholding tax %", u"withholding_pct"_s, deal.withholdingPct, u"0"_s);
    SheetFrame::addWide(form, SheetFrame::hint(L10n::t(
        "Withholding tax: e.g. 20 % for foreign artists in the UK (FEU), 15.825 % in Germany – only if the promoter deducts it.")));

    QFormLayout *commissions = m_frame->addSection(L10n::t("Commissions (internal)"));
    figure(commissions, "Agency %", u"agency_pct"_s, deal.agencyPct, u"10"_s);
    figure(commissions, "Management %", u"management_pct"_s, deal.managementPct, u"15"_s);

    QFormLayout *contract = m_frame->addSection(L10n::t("Contract"));
    m_contract = new QComboBox;
    m_contract->addItem(L10n::t("not sent yet"), u"none"_s);
    m_contract->addItem(L10n::t("sent"), u"sent"_s);
    m_contract->addItem(L10n::t("signed"), u"signed"_s);
    // A deal without a status counts as "none". For a status other than the three above findData()
    // gives -1, which leaves the box without a selection.
    const int status = m_contract->findData(deal.contractStatus.value_or(u"none"_s));
    m_contract->setCurrentIndex(status);
    if (status < 0 && deal.contractStatus) // a state the service knows and this editor does not: kept
        m_contract->setProperty("kept", *deal.contractStatus);
    contract->addRow(L10n::t("Contract"), m_contract);
    // Today is the fallback only: a missing date starts switched off and empty, and gets today's
    // date when the user switches it on.
    m_sentOn = new MoneyOptionalDate(L10n::t("Sent on"), deal.contractSentOn.value_or(QString()), DayFormat::todayISO());
    m_signedOn = new MoneyOptionalDate(L10n::t("Signed on"), deal.contractSignedOn.value_or(QString()), DayFormat::todayISO());
    SheetFrame::addWide(contract, m_sentOn);
    SheetFrame::addWide(contract, m_signedOn);

    QFormLayout *more = m_frame->addSection(QString());
    m_merchTerms = new QLineEdit(deal.merchTerms.value_or(QString()));
    m_merchTerms->setPlaceholderText(L10n::t("e.g. 20 % soft / 10 % hard, artist sells"));
    more->addRow(L10n::t("Merch terms"), m_merchTerms);
    m_notes = SheetFrame::growingText(2, 5);
    m_notes->setPlainText(deal.notes.value_or(QString()));
    more->addRow(L10n::t("Notes"), m_notes);

    // Connected after the stored type was selected. Otherwise a type missing from the list, which
    // selects nothing, would overwrite m_dealType with an empty text.
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] {
        m_dealType = m_type->currentData().toString();
        followType();
    });
    m_frame->setOnSave([this] { save(); });
    // Run once by hand, because filling the combo box above reached no handler.
    followType();
}

QLineEdit *MoneyDealEditor::field(const QString &key) const
{
    // Null for a key that was never entered in the map.
    return m_fields.value(key);
}

bool MoneyDealEditor::isShown(const QString &key) const
{
    // For the three rows that depend on the type: "guarantee" shows the guarantee alone, "door"
    // the percentage alone, "plus" all three. Any other type shows guarantee and percentage
    // without the split point.
    if (key == u"guarantee"_s)
        return m_dealType != u"door"_s;
    if (key == u"percent"_s)
        return m_dealType != u"guarantee"_s;
    if (key == u"break_even"_s)
        return m_dealType == u"plus"_s;
    return true;
}

void MoneyDealEditor::followType()
{
    // Hides the whole row, label included, and leaves the field's text untouched.
    for (const QString &key : {u"guarantee"_s, u"percent"_s, u"break_even"_s})
        m_frame->form()->setRowVisible(m_fields.value(key), isShown(key));
    // Stays empty for a type that has no hint or is not among the show's types; the hint label is
    // then hidden.
    std::optional<QString> hint;
    for (const MoneyDealType &type : m_show.dealTypes) {
        if (type.key == m_dealType) {
            hint = type.hint;
            break;
        }
    }
    m_hint->setText(hint ? L10n::t(*hint) : QString());
    m_hint->setVisible(hint.has_value());
}

QJsonObject MoneyDealEditor::body() const
{
    QJsonObject body;
    body.insert(u"deal_type"_s, m_dealType);
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        body.insert(it.key(), sent(it.value())); // hidden fields keep and send their figures
    body.insert(u"deposit_paid"_s, m_depositPaid->isChecked());
    body.insert(u"merch_terms"_s, m_merchTerms->text());
    body.insert(u"notes"_s, m_notes->toPlainText());
    // Both conditions count: the property stays set after the user picks a status, but the index
    // is then no longer negative and the pick wins.
    const QVariant kept = m_contract->property("kept");
    body.insert(u"contract_status"_s, m_contract->currentIndex() < 0 && kept.isValid() ? kept.toString()
                                                                                     : m_contract->currentData().toString());
    body.insert(u"contract_sent_on"_s, m_sentOn->text());
    body.insert(u"contract_signed_on"_s, m_signedOn->text());
    // Comes from the show, as the form has no input for it.
    body.insert(u"artist"_s, m_show.artist.id);
    return body;
}
