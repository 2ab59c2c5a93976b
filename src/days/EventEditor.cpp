/*
 * Edits one schedule item, new or existing, on top of DayItemEditor. The constructor builds both
 * the input rows and the read-only rows, and refresh() chooses which of them show. For an existing
 * item, loadItem() fetches the data and apply() puts it into the fields; payload() later reads the
 * same fields back for saving. The input fields hold the item's texts even while hidden, since the
 * read-only lines are made from them.
 */
#include "days/EventEditor.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/AudiencePicker.h"
#include "core/DayEditModel.h"
#include "core/DayEditPaths.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/RBProgressSpinner.h"
#include "design/RBWidgets.h"

#include <QtCore/QJsonArray>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

EventEditor::EventEditor(AppStore &store, std::optional<QString> eventID, QString initialStart, QString initialName,
                         QWidget *parent)
    : DayItemEditor(store, std::move(eventID), QStringLiteral("events"), QStringLiteral("/events/new"), parent),
      m_initialStart(std::move(initialStart)),
      m_initialName(std::move(initialName))
{
    m_frame = new SheetFrame(this, L10n::t(m_itemID ? "Schedule item" : "New schedule item"), L10n::t("Save"));
    QFormLayout *form = m_frame->form();

    m_name = new QLineEdit;
    form->addRow(L10n::t("What"), m_name);

    m_timeRow = new QWidget;
    auto *times = RBBox::row(m_timeRow, 6);
    m_start = new QLineEdit;
    m_start->setPlaceholderText(L10n::t("Start"));
    m_start->setAccessibleName(L10n::t("Start"));
    m_start->setMaximumWidth(120);
    m_end = new QLineEdit;
    m_end->setPlaceholderText(L10n::t("End"));
    m_end->setAccessibleName(L10n::t("End"));
    m_end->setMaximumWidth(120);
    times->addWidget(m_start);
    times->addWidget(new QLabel(QStringLiteral("–")));
    times->addWidget(m_end);
    times->addStretch(1);
    form->addRow(L10n::t("Time"), m_timeRow);
    m_hint = SheetFrame::hint(L10n::t("Type 15, 1500, 15:00 or 3pm."));
    form->addRow(QString(), m_hint);

    m_dayPart = new QComboBox;
    m_dayPart->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_dayPart->setMinimumContentsLength(12);
    m_dayPart->addItem(L10n::t("Automatic (00:00–04:59 = night after)"), QString());
    m_dayPart->addItem(L10n::t("This day"), QStringLiteral("same"));
    m_dayPart->addItem(L10n::t("Night after (+1)"), QStringLiteral("next"));
    form->addRow(L10n::t("Day"), m_dayPart);
    // activated fires only for a choice by the user, not for setCurrentIndex(), so filling the
    // form from a loaded item leaves m_dayPartValue as apply() set it.
    connect(m_dayPart, &QComboBox::activated, this,
            [this](int index) { m_dayPartValue = m_dayPart->itemData(index).toString(); });

    m_tbc = SheetFrame::addCheck(form, L10n::t("Time not confirmed (TBC)"));
    m_markChanged = SheetFrame::addCheck(form, L10n::t("Short-notice change: mark as “Changed” and notify the crew"));

    m_audience = new AudiencePicker;
    form->addRow(m_audience); // in its place before it may show
    m_audience->setOptions(DayEditModel::shared().options());
    // The options may arrive or change while the editor is open, so the picker is filled at once
    // and again on each change.
    connect(&DayEditModel::shared(), &DayEditModel::changed, this,
            [this] { m_audience->setOptions(DayEditModel::shared().options()); });

    m_note = SheetFrame::growingText(3, 8);
    form->addRow(L10n::t("Note"), m_note);

    // Read-only rows.
    m_timeLine = RBWidgets::textLabel(QString(), true);
    form->addRow(L10n::t("Time"), m_timeLine);
    m_noteLine = RBWidgets::textLabel(QString(), true);
    m_noteLine->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    form->addRow(m_noteLine);

    // The name and the start decide canSave(), so each keystroke in them runs refresh().
    connect(m_name, &QLineEdit::textChanged, this, &EventEditor::refresh);
    connect(m_start, &QLineEdit::textChanged, this, &EventEditor::refresh);
    // A new item starts with what the caller knows; the user may type at once, and nothing
    // that arrives later writes into these fields.
    if (!m_itemID) {
        m_start->setText(m_initialStart);
        m_name->setText(m_initialName);
    }
    refresh();
}

// "15:00", "16:00" and tbc give "15:00–16:00 · TBC"; with one time missing the dash goes too.
QString EventEditor::timeText(const QString &start, const QString &end, bool tbc)
{
    QStringList times;
    if (!start.isEmpty())
        times.append(start);
    if (!end.isEmpty())
        times.append(end);
    QString text = times.join(QStringLiteral("–"));
    if (tbc)
        text += QStringLiteral(" · TBC");
    return text;
}

// A name of blanks alone does not count, and a start is required. The form of the time is not
// checked here, the end may stay empty.
bool EventEditor::canSave() const
{
    return !DayEditPaths::blankTrimmed(m_name->text()).isEmpty() && !m_start->text().isEmpty();
}

QJsonObject EventEditor::payload() const
{
    QJsonObject body{
        {QStringLiteral("name"), m_name->text()},
        {QStringLiteral("start"), m_start->text()},
        {QStringLiteral("end"), m_end->text()},
        {QStringLiteral("day_part"), m_dayPartValue},
        {QStringLiteral("tbc"), m_tbc->isChecked()},
        {QStringLiteral("note"), m_note->toPlainText()},
        {QStringLiteral("audience"), QJsonArray::fromStringList(m_audience->selection())},
    };
    // Sent only for an existing item, and left out when the item came marked and still is, so
    // saving another edit does not mark it again. Came unmarked and now ticked sends true; came
    // marked and now unticked sends false.
    if (m_itemID && !(m_cameChanged && m_markChanged->isChecked()))
        body.insert(QStringLiteral("mark_changed"), m_markChanged->isChecked());
    return body;
}

QCoro::Task<bool> EventEditor::loadItem(QString path)
{
    // The editor can be closed while the fetch is waiting, so the guard is tested before any
    // member is touched again. A closed editor and a failed fetch both return false.
    QPointer<EventEditor> self = this;
    std::optional<EventData> event = co_await m_store.fetch<EventData>(path);
    if (!self || !event)
        co_return false;
    apply(*event);
    co_return true;
}

void EventEditor::afterLoad()
{
    // With the name already given, the start is the next thing to type. The timer has the editor
    // as its context and is dropped if the editor goes within the 150 ms.
    if (!m_itemID && !m_initialName.isEmpty()) {
        QTimer::singleShot(150, this, [this] { m_start->setFocus(Qt::OtherFocusReason); });
    }
}

// Setting the name and the start already runs refresh() through textChanged, at a point where
// m_editable and the later fields still hold their earlier values.
void EventEditor::apply(const EventData &event)
{
    m_name->setText(event.name);
    m_start->setText(event.start.value_or(QString()));
    m_end->setText(event.end.value_or(QString()));
    // Kept apart from the combo box, so a value the list does not offer survives and goes back
    // unchanged on saving unless the user picks another.
    m_dayPartValue = event.dayPart.value_or(QString());
    m_dayPart->setCurrentIndex(m_dayPart->findData(m_dayPartValue)); // -1 for a value we don't offer
    m_note->setPlainText(event.note.value_or(QString()));
    m_tbc->setChecked(event.tbc);
    m_markChanged->setChecked(event.changed);
    // Remembers the mark as loaded; payload() compares the check box with it.
    m_cameChanged = event.changed;
    m_audience->setSelection(event.audience);
    // The item's own answer wins; without one, the user's general right to the schedule decides.
    m_editable = event.canEdit ? *event.canEdit : m_store.can(QStringLiteral("schedule"));
}

void EventEditor::refresh()
{
    const bool existing = m_itemID.has_value();
    QFormLayout *form = m_frame->form();
    showLoadState();

    // Three states follow: input rows when editable, read-only rows when not, and neither after a
    // failed load.
    const bool edit = m_editable && !m_loadFailed;
    // The check box sits inside a row widget, so its parent is what the form knows as the row.
    for (QWidget *w : {static_cast<QWidget *>(m_name), m_timeRow, static_cast<QWidget *>(m_hint),
                       static_cast<QWidget *>(m_dayPart), m_tbc->parentWidget(),
                       static_cast<QWidget *>(m_note)})
        form->setRowVisible(w, edit);
    form->setRowVisible(m_markChanged->parentWidget(), edit && existing);
    form->setRowVisible(m_audience, edit);
    // Showing the row also shows the picker, so this must come after it to hide a picker that has
    // nothing to offer.
    if (edit)
        m_audience->setVisible(m_audience->isOffered());
    form->setRowVisible(m_timeLine, !edit && !m_loadFailed);
    form->setRowVisible(m_noteLine, !edit && !m_loadFailed && !m_note->toPlainText().isEmpty());
    if (!edit) {
        m_timeLine->setText(timeText(m_start->text(), m_end->text(), m_tbc->isChecked()));
        m_noteLine->setText(m_note->toPlainText());
    }

    // A reader sees the item's name as the title, since the name field is hidden then.
    if (existing && !m_editable && !m_loadFailed)
        m_frame->setTitle(m_name->text());
    else
        m_frame->setTitle(L10n::t(existing ? "Schedule item" : "New schedule item"));

    // Nothing is written for an item that has not loaded: no save, and no delete.
    offerActions();
}
