/*
 * Shows a form for one budget line and turns it into a create, change or delete request. The line
 * given to the constructor decides the mode: with one, saving replaces it and deleting is offered;
 * without one, saving creates a new line. The chosen category lives in a key of its own beside the
 * combo box, and body() reads that key together with the text fields.
 */
#include "money/views/MoneyLineEditor.h"

#include "design/Ask.h"
#include "core/API.h"
#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "design/RBText.h"
#include "money/MoneyFmt.h"
#include "money/MoneyModel.h"
#include "money/views/MoneyKit.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

MoneyLineEditor::MoneyLineEditor(AppStore &store, const std::optional<MoneyLine> &line, QWidget *parent)
    : MoneyEditor(store, parent), m_line(line)
{
    // The budget may not be loaded; the combo box then stays empty and the currency blank, but the
    // category key is still set.
    const std::optional<MoneyBudget> &budget = MoneyModel::shared().budget();
    // A new line, or one without a category, starts as "other".
    m_categoryKey = line && line->category ? *line->category : u"other"_s;
    m_frame = new SheetFrame(this, L10n::t(line ? "Budget line" : "New budget line"), L10n::t("Save"));
    QFormLayout *form = m_frame->form();
    m_label = new QLineEdit(line ? line->label : QString());
    m_label->setPlaceholderText(L10n::t("e.g. Nightliner incl. driver"));
    form->addRow(L10n::t("Name"), m_label);
    m_category = new QComboBox;
    if (budget) {
        for (const MoneyKeyLabel &option : budget->categories)
            m_category->addItem(L10n::t(option.label), option.key);
    }
    // A key the list does not offer selects nothing and is sent as it is.
    m_category->setCurrentIndex(m_category->findData(m_categoryKey));
    form->addRow(L10n::t("Category"), m_category);
    // The shortest text that reads back as the stored amount, so saving never rounds it.
    m_planned = amountField(line ? MoneyFmt::editable(line->planned) : QString());
    m_planned->setObjectName(u"planned"_s);
    m_planned->setAccessibleName(L10n::t("Planned"));
    // The label holds the budget's currency as the service sends it: a plain row, "&" kept.
    RBText::addFormRow(form, L10n::t("Planned") + u" ("_s + (budget ? budget->base : QString()) + u')', m_planned);
    m_note = new QLineEdit(line ? line->note.value_or(QString()) : QString());
    form->addRow(L10n::t("Note"), m_note);

    // activated fires on the user's choice, not on setCurrentIndex(), so a key missing from the
    // list survives until another category is picked.
    connect(m_category, &QComboBox::activated, this, [this] { m_categoryKey = m_category->currentData().toString(); });
    connect(m_label, &QLineEdit::textChanged, this, [this] { setCanSave(!m_label->text().isEmpty()); });
    m_frame->setOnSave([this] { save(); });
    if (line)
        m_frame->setOnDelete([this] {
            // A line goes with everything planned on it: ask first.
            Ask::destructive(this, L10n::t("Delete this budget line?"), QString(), L10n::t("Delete"), this, [this] { remove(); });
        });
    // The text set in the constructor came before the connection, so the first state must be set
    // by hand: a new line starts unsaveable.
    setCanSave(!m_label->text().isEmpty());
}

QJsonObject MoneyLineEditor::body() const
{
    return {{u"label"_s, m_label->text()},
            {u"category"_s, m_categoryKey},
            {u"planned"_s, sent(m_planned)},
            {u"note"_s, m_note->text()}};
}

// Not a coroutine itself: it passes on the task of write(), or one that is already finished when
// there is no base path and nothing is sent. A line with id 7 goes as PUT to
// <base>/budget/lines/7, a new one as POST to <base>/budget/lines.
QCoro::Task<> MoneyLineEditor::save()
{
    const std::optional<QString> base = MoneyModel::base(m_store);
    if (!base)
        return []() -> QCoro::Task<> { co_return; }();
    if (m_line)
        return write(*base + u"/budget/lines/"_s + API::segment(m_line->id), u"PUT"_s, body());
    return write(*base + u"/budget/lines"_s, u"POST"_s, body());
}

QCoro::Task<> MoneyLineEditor::remove()
{
    const std::optional<QString> base = MoneyModel::base(m_store);
    // m_line is read below, so without a stored line nothing is sent.
    if (!base || !m_line)
        return []() -> QCoro::Task<> { co_return; }();
    return write(*base + u"/budget/lines/"_s + API::segment(m_line->id), u"DELETE"_s, std::nullopt);
}
