/*
 * Builds the form of one note, fills it from the store and turns it back into the JSON object to
 * be saved. refresh() derives from m_editable which fields take input and which rows show. It runs
 * again when the title changes or the shared day options do.
 */
#include "days/NoteEditor.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/AudiencePicker.h"
#include "core/DayEditModel.h"
#include "core/DayEditPaths.h"
#include "design/SheetFrame.h"

#include <QtCore/QJsonArray>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

NoteEditor::NoteEditor(AppStore &store, std::optional<QString> noteID, QWidget *parent)
    : DayItemEditor(store, std::move(noteID), QStringLiteral("notes"), QStringLiteral("/notes"), parent)
{
    m_frame = new SheetFrame(this, L10n::t(m_itemID ? "Note" : "New note"), L10n::t("Save"));
    QFormLayout *form = m_frame->form();
    form->addRow(L10n::t("Title"), m_title = new QLineEdit);
    m_text = SheetFrame::growingText(4, 14);
    form->addRow(L10n::t("Text"), m_text);
    m_audience = new AudiencePicker;
    form->addRow(m_audience); // in its place before it may show
    m_audience->setOptions(DayEditModel::shared().options());
    // The options may change while the sheet is open, so the picker is filled now and again on
    // each change.
    connect(&DayEditModel::shared(), &DayEditModel::changed, this, [this] {
        m_audience->setOptions(DayEditModel::shared().options());
        refresh();
    });
    m_restricted = SheetFrame::addCheck(form, L10n::t("Only the selected people see it"));
    connect(m_title, &QLineEdit::textChanged, this, &NoteEditor::refresh);
    refresh();
}

bool NoteEditor::canSave() const
{
    // A title that is empty after trimming blocks saving; the text may stay empty.
    return !DayEditPaths::blankTrimmed(m_title->text()).isEmpty();
}

QJsonObject NoteEditor::payload() const
{
    return {
        {QStringLiteral("title"), m_title->text()},
        {QStringLiteral("body"), m_text->toPlainText()},
        {QStringLiteral("restricted"), m_restricted->isChecked()},
        {QStringLiteral("audience"), QJsonArray::fromStringList(m_audience->selection())},
    };
}

QCoro::Task<bool> NoteEditor::loadItem(QString path)
{
    // The sheet may be closed while the fetch is pending, so self is checked before any member is
    // touched.
    QPointer<NoteEditor> self = this;
    std::optional<NoteData> note = co_await m_store.fetch<NoteData>(path);
    if (!self || !note)
        co_return false;
    m_title->setText(note->title.value_or(QString()));
    m_text->setPlainText(note->body.value_or(QString()));
    m_restricted->setChecked(note->restricted);
    m_audience->setSelection(note->audience);
    // The note's own canEdit wins, even when it is false and the user holds the notes right; that
    // right counts only when canEdit is absent.
    m_editable = note->canEdit ? *note->canEdit : m_store.can(QStringLiteral("notes"));
    co_return true;
}

void NoteEditor::refresh()
{
    showLoadState();
    m_title->setEnabled(m_editable);
    m_text->setReadOnly(!m_editable);
    m_text->setEnabled(m_editable);
    QFormLayout *form = m_frame->form();
    form->setRowVisible(m_audience, m_editable);
    // Showing the row above shows the picker too, so a picker with nothing to offer has to be
    // hidden after it.
    if (m_editable)
        m_audience->setVisible(m_audience->isOffered());
    form->setRowVisible(m_restricted->parentWidget(), m_editable);
    offerActions();
}
