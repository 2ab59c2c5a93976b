/*
 * Loads one person's profile form, draws a control for each of its fields and sends the edited
 * values back. The constructor starts load(), which shows a spinner, waits for the form and hands
 * it to apply(). From then on m_values holds what will be saved: the controls write into it as the
 * user edits, and write() sends the whole map. The sheet closes after a successful save and stays
 * open with its values after an error. Both coroutines check that the sheet still exists once
 * their wait is over.
 */
#include "crew/views/CrewProfileEditSheet.h"

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "crew/views/CrewSmallViews.h"
#include "design/DayUi.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RBInlineMessage.h"
#include "design/RBProgressSpinner.h"
#include "design/RBText.h"
#include "design/RBTextEditor.h"

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

CrewProfileEditSheet::CrewProfileEditSheet(AppStore &store, const QString &memberId, const QString &name, QWidget *parent)
    : CrewSheetBase(store, L10n::t("Profile") + QStringLiteral(": ") + name, L10n::t("Save profile"), false, parent),
      m_memberId(memberId)
{
    setObjectName(QStringLiteral("crewProfileEditSheet"));
    // Saving stays off until apply() has a form; before that m_values is empty and a save would
    // send an empty profile.
    m_frame->setCanSave(false);
    m_frame->setOnSave([this] { save(); });
    // The returned task can be dropped: a QCoro coroutine starts at once, runs to its first wait
    // and is resumed by the event loop.
    load();
}

QCoro::Task<> CrewProfileEditSheet::load()
{
    // The sheet can be closed and deleted during the wait, so no member may be touched afterwards
    // before this pointer is checked.
    QPointer<CrewProfileEditSheet> self = this;
    auto *loading = new QWidget;
    auto *row = new QHBoxLayout(loading);
    row->addStretch(1);
    row->addWidget(new RBProgressSpinner(RBControlSize::Small));
    row->addWidget(DayUi::label(L10n::t("Loading profile…"), Fs::body(), DayUi::Tone::Secondary));
    row->addStretch(1);
    m_frame->setPlaceholder(loading);
    const std::optional<CrewProfileForm> form = co_await CrewModel::shared().loadProfile(m_store, m_tour, m_memberId);
    if (!self)
        co_return;
    if (!form) {
        // The form never stores on disk, so there is nothing to fall back on: say so and offer
        // another try instead of loading for ever.
        m_frame->setPlaceholder(crewLoadFailed(m_store, [this] { load(); }));
        co_return;
    }
    apply(*form);
    emit loaded();
}

void CrewProfileEditSheet::apply(const CrewProfileForm &form)
{
    m_form = form;
    m_values.clear();
    // When two fields share a key, the later one's value wins. The controls are filled from
    // m_values and not from their field, so both start with the same text.
    for (const auto &section : form.sections) {
        for (const auto &field : section.fields)
            m_values.insert(field.key, field.value);
    }
    if (!m_controls.isEmpty())
        return; // the form is drawn already; only the values were taken over
    QFormLayout *top = m_frame->form();
    top->addRow(SheetFrame::hint(form.connected
                                     ? L10n::t("Uses the app and manages their own profile. You can fill gaps for this tour only – what they entered themselves always wins.")
                                     : L10n::t("Not in the app yet. When they join, everything you enter here is carried over into their own profile.")));
    if (form.unreadable)
        top->addRow(new RBInlineMessage(L10n::t("The saved profile could not be read, so it cannot be changed right now."),
                                        RBTone::Danger, QString()));
    for (const auto &section : form.sections) {
        QFormLayout *rows = m_frame->addSection(L10n::t(section.title));
        for (const auto &field : section.fields) {
            QString label = L10n::t(field.label);
            if (field.required)
                label += QStringLiteral(" *");
            QWidget *control = nullptr;
            // A copy, since the handlers below run long after the loop's `field` is gone.
            const QString key = field.key;
            // A select that comes without options falls through to the plain text line at the end,
            // so its value can still be seen and edited.
            if (field.kind == QLatin1String("select") && field.options) {
                auto *box = new QComboBox;
                // The label is translated while the item's data keeps the raw option, and only the
                // data reaches m_values. An empty option reads "–" and is stored as an empty
                // string.
                for (const QString &option : *field.options)
                    box->addItem(option.isEmpty() ? QStringLiteral("–") : L10n::t(option), option);
                // A value that is not among the options gives index -1: the box shows no choice,
                // and m_values keeps the old value until the user picks another.
                box->setCurrentIndex(box->findData(m_values.value(key)));
                // `activated` fires for the user's choice only, not for setCurrentIndex(), so
                // setValue() can move the box without being called again.
                connect(box, &QComboBox::activated, this, [this, box, key](int i) {
                    setValue(key, box->itemData(i).toString());
                });
                RBText::addFormRow(rows, label, box);
                control = box;
            } else if (field.kind == QLatin1String("textarea")) {
                auto *editor = new RBTextEditor(std::nullopt, std::nullopt, std::nullopt, false, Fs::round(crewScaled(60)));
                editor->setText(m_values.value(key));
                connect(editor, &RBTextEditor::textChanged, this, [this, key](const QString &t) { m_values[key] = t; });
                rows->addRow(DayUi::label(label, Fs::body()));
                rows->addRow(editor);
                editor->editor()->setAccessibleName(label);
                control = editor;
            } else {
                // A date is shown and typed in the language's form, and kept as the day string.
                const bool date = field.kind == QLatin1String("date");
                auto *line = new QLineEdit(date ? DayFormat::fieldText(m_values.value(key)) : m_values.value(key));
                if (date)
                    line->setPlaceholderText(DayFormat::fieldPlaceholder());
                else if (field.hint)
                    line->setPlaceholderText(L10n::t(*field.hint));
                // `textEdited` is silent on setText(), which keeps setValue() from calling itself
                // through this handler.
                connect(line, &QLineEdit::textEdited, this,
                        [this, key, date](const QString &t) { setValue(key, date ? DayFormat::fromFieldText(t) : t); });
                RBText::addFormRow(rows, label, line);
                control = line;
            }
            control->setAccessibleName(label);
            control->setEnabled(!field.locked);
            // The lock's explanation goes first: a field both locked and sensitive shows only that
            // one. A locked value still stays in m_values and is sent along with the rest.
            if (field.locked)
                control->setToolTip(L10n::t("Entered by the person – only they can change it."));
            else if (field.sensitive)
                control->setToolTip(L10n::t("Only tour managers and admins"));
            m_controls.insert(key, control);
        }
    }
    m_frame->setPlaceholder(nullptr);
    // An unreadable profile still shows its fields, under the message above, but cannot be saved
    // over.
    m_frame->setCanSave(!form.unreadable);
}

QWidget *CrewProfileEditSheet::control(const QString &key) const
{
    // QMultiMap lists the values of one key from the newest to the oldest, so the last entry is
    // the control that was added first.
    const QList<QWidget *> all = m_controls.values(key);
    return all.isEmpty() ? nullptr : all.last();
}

// Stores the value before touching the controls. A key that no field has is stored too and goes
// out with the next save.
void CrewProfileEditSheet::setValue(const QString &key, const QString &value)
{
    m_values[key] = value;
    // Two fields with one key edit one value: the others follow.
    for (QWidget *w : m_controls.values(key)) {
        // setText() moves the cursor to the end, so a line that already reads the value is left
        // alone.
        if (auto *line = qobject_cast<QLineEdit *>(w); line && line->text() != value)
            line->setText(value);
        else if (auto *box = qobject_cast<QComboBox *>(w))
            box->setCurrentIndex(box->findData(value));
    }
}

void CrewProfileEditSheet::save()
{
    write();
}

QCoro::Task<> CrewProfileEditSheet::write()
{
    QPointer<CrewProfileEditSheet> self = this;
    m_frame->setError(std::nullopt);
    m_frame->setBusy(true);
    // Sends every value, changed or not, with the sheet busy until the answer arrives.
    const CrewModel::ProfileSave saved =
        co_await CrewModel::shared().saveProfile(m_store, m_tour, m_memberId, m_values);
    if (!self)
        co_return;
    m_frame->setBusy(false);
    // The sheet stays open on an error, so the entries are kept and the user can try again.
    if (saved.error) {
        m_frame->setError(saved.error);
        co_return;
    }
    m_frame->dismiss();
}
