/*
 * Edits one document's details in a dialog and sends them back in a single PUT. The constructor
 * builds the form, then either fills it at once from audience choices already loaded for the
 * selected tour, or disables it while fill() loads them. Both ways end in fillForm(), which sets
 * m_filled and so lets refresh() allow saving. save() sends body(), reloads the shared listing,
 * and closes the sheet; after an error the sheet stays open and shows it.
 */
#include "files/views/FilesEditSheet.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/AudiencePicker.h"
#include "core/DayEditModel.h"
#include "design/SheetFrame.h"
#include "files/FilesModel.h"
#include "files/views/FilesPickers.h"

#include <QtCore/QJsonArray>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>

FilesEditSheet::FilesEditSheet(AppStore &store, FilesDoc doc, QWidget *parent)
    : QDialog(parent), m_store(store), m_doc(std::move(doc))
{
    m_frame = new SheetFrame(this, L10n::t("Edit file"), L10n::t("Save"));
    QFormLayout *form = m_frame->form();
    m_name = new QLineEdit;
    form->addRow(L10n::t("Name"), m_name);
    m_note = new QLineEdit;
    form->addRow(L10n::t("Note"), m_note);
    m_day = new FilesDayPicker(store);
    form->addRow(L10n::t("Day"), m_day);
    const FilesKindPickers pickers = FilesKindPickers::add(form, FilesModel::shared().listing());
    m_kind = pickers.kind;
    m_status = pickers.status;
    m_audience = pickers.audience;
    m_private = pickers.restricted;
    connect(m_name, &QLineEdit::textChanged, this, &FilesEditSheet::refresh);
    m_frame->setOnSave([this] { save(); });
    const DayEditModel &choices = DayEditModel::shared();
    if (choices.options() && choices.tourID() == store.selectedTourID()) {
        // The tour's audience choices are at hand: the form opens filled, laid out once.
        fillForm();
        return;
    }
    // The form takes input once it is filled, so nothing typed is replaced by the filling.
    m_frame->form()->parentWidget()->setEnabled(false);
    // m_filled is still false here, so this keeps Save off while the choices load.
    refresh();
    fill();
}

QCoro::Task<> FilesEditSheet::fill()
{
    // The sheet can be destroyed during the load; the guard is tested before any member is touched
    // again.
    QPointer<FilesEditSheet> self = this;
    co_await DayEditModel::shared().load(m_store);
    if (!self)
        co_return;
    fillForm();
    m_frame->form()->parentWidget()->setEnabled(true);
}

void FilesEditSheet::fillForm()
{
    m_audience->setOptions(DayEditModel::shared().options());
    m_name->setText(m_doc.name);
    m_note->setText(m_doc.note.value_or(QString()));
    m_day->setDay(m_doc.day.value_or(QString()));
    m_kind->setValue(m_doc.kind.value_or(QStringLiteral("other")));
    m_status->setValue(m_doc.docStatus.value_or(QStringLiteral("none")));
    QStringList audience;
    // Keys that are present win even when the list is empty: an empty audienceKeys selects
    // nothing, and the audience entries are not consulted.
    if (m_doc.audienceKeys) {
        audience = *m_doc.audienceKeys;
    } else {
        for (const FilesAudience &entry : m_doc.audience.value_or(QList<FilesAudience>()))
            audience << entry.key;
    }
    m_audience->setSelection(audience);
    m_private->setChecked(m_doc.isRestricted());
    // Set before refresh(), which reads it. The setText() on the name above may already have run
    // refresh(), but with the flag false Save stayed off.
    m_filled = true;
    refresh();
}

void FilesEditSheet::refresh()
{
    // A name of three spaces trims to nothing and blocks saving; body() still sends the name as
    // typed, untrimmed.
    m_frame->setCanSave(m_filled && !m_name->text().trimmed().isEmpty());
}

QJsonObject FilesEditSheet::body() const
{
    return QJsonObject{
        {QStringLiteral("name"), m_name->text()},
        {QStringLiteral("note"), m_note->text()},
        {QStringLiteral("day"), m_day->day()},
        {QStringLiteral("kind"), m_kind->value()},
        {QStringLiteral("doc_status"), m_status->value()},
        {QStringLiteral("audience"), QJsonArray::fromStringList(m_audience->selection())},
        {QStringLiteral("restricted"), m_private->isChecked()},
    };
}

QCoro::Task<> FilesEditSheet::save()
{
    const auto tour = m_store.selectedTourID();
    if (!tour)
        co_return;
    QPointer<FilesEditSheet> self = this;
    // Taken as a local because m_store is reached through this, which may be gone after the first
    // co_await. Path and JSON are built beforehand for the same reason.
    AppStore &store = m_store;
    const QString path = QStringLiteral("/api/v1/tours/") + API::segment(*tour) + QStringLiteral("/files/") + API::segment(m_doc.id);
    const QJsonObject json = body();
    m_frame->setBusy(true);
    const auto error = co_await store.trySend(path, QStringLiteral("PUT"), json);
    if (error) {
        if (self) {
            m_frame->setError(error);
            m_frame->setBusy(false);
        }
        co_return;
    }
    // Runs even if the sheet has closed meanwhile, since the change is already stored and other
    // views show the listing.
    co_await FilesModel::shared().load(store);
    if (store.selectedDate())
        co_await store.loadDay();
    if (!self)
        co_return;
    m_frame->setBusy(false);
    m_frame->dismiss();
}
