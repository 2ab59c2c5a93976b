/*
 * Collects a ticket count for one show and offers it as a JSON body, leaving the sending to the
 * base class, which is given the "/counts" suffix. The day starts as today, and saving is possible
 * only while the sold field holds text.
 */
#include "money/views/MoneyCountEditor.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/RBDateField.h"
#include "design/SheetFrame.h"
#include "money/MoneyShowLines.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

MoneyCountEditor::MoneyCountEditor(AppStore &store, const MoneyShow &show, QWidget *parent)
    : MoneyShowEditor(store, show, u"/counts"_s, parent)
{
    m_frame = new SheetFrame(this, L10n::t("Add count"), L10n::t("Add count"));
    QFormLayout *form = m_frame->form();
    form->addRow(L10n::t("As of"), m_day = new RBDateField(DayFormat::todayISO()));
    form->addRow(L10n::t("Sold"), m_sold = new QLineEdit);
    form->addRow(L10n::t("Comps"), m_comps = new QLineEdit);
    form->addRow(L10n::t("Gross (optional)"), m_gross = amountField());
    m_gross->setObjectName(u"gross"_s);
    form->addRow(L10n::t("Note"), m_note = new QLineEdit);
    m_note->setPlaceholderText(L10n::t("e.g. from the promoter report"));
    // The capacity hint appears only when the show's details carry one.
    if (show.details && show.details->capacity)
        SheetFrame::addWide(form, SheetFrame::hint(MoneyShowLines::capacityText(show)));
    connect(m_sold, &QLineEdit::textChanged, this, [this] { setCanSave(!m_sold->text().isEmpty()); });
    m_frame->setOnSave([this] { save(); });
    // textChanged doesn't fire for the field's initial empty text, so the starting state is set by
    // hand.
    setCanSave(false);
}

QJsonObject MoneyCountEditor::body() const
{
    // Values go out as strings, not numbers; only the gross passes through sent() first.
    return {{u"sold"_s, m_sold->text()},
            {u"comps"_s, m_comps->text()},
            {u"gross"_s, sent(m_gross)},
            {u"counted_on"_s, m_day->text()},
            {u"note"_s, m_note->text()}};
}
