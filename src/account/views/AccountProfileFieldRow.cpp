/*
 * Turns one field description into a label and a control, and hides from its owner which kind of
 * control that is. The constructor creates exactly one of picker, editor or line edit, and value()
 * and setValue() find out which by testing the pointers. User edits leave through edited() with
 * the field's key, while m_setting silences the signals that setValue() itself causes. The widgets
 * start without a parent and belong to the layout that takes them in.
 */
#include "account/views/AccountProfileFieldRow.h"

#include "design/CommsLook.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBSymbolView.h"
#include "design/RBTextEditor.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString titleOf(const AccountProfileField &field)
{
    // The star is added after the lookup, so the translation key stays the plain label.
    return L10n::t(field.label) + (field.required ? u" *"_s : QString());
}

std::optional<QString> hintOf(const AccountProfileField &field)
{
    // An empty hint counts as none, so no blank line is laid out for it.
    if (!field.hint || field.hint->isEmpty())
        return std::nullopt;
    return L10n::t(*field.hint);
}

// Three lines of the body font.
int textareaHeight()
{
    const double s = AppLook::storedTextScale().value_or(0);
    // At a scale of 1 this is 13 × 1.35 × 3 = 52.65, rounded, plus 8. The fixed 69 follows the
    // same sum for size 15: 60.75, rounded to 61, plus 8.
    return s > 0 ? Fs::round(Fs::round(13 * s) * 1.35 * 3) + 8 : 69;
}

} // namespace

AccountProfileFieldRow::AccountProfileFieldRow(const AccountProfileField &field, QObject *parent)
    : QObject(parent), m_field(field)
{
    if (field.kind == u"select"_s) {
        m_label = makeLabel();
        m_picker = new QComboBox;
        // A select without an option list gets a single empty choice, shown as a dash. Each item
        // keeps the raw option as its data, so translated text never reaches value().
        const QStringList options = field.options.value_or(QStringList{QString()});
        for (const QString &option : options)
            m_picker->addItem(option.isEmpty() ? QString(QChar(0x2013)) : L10n::t(option), option);
        connect(m_picker, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_setting)
                emit edited(m_field.key, value());
        });
        m_picker->setAccessibleName(L10n::t(field.label));
        m_control = m_picker;
    } else if (field.kind == u"textarea"_s) {
        m_editor = new RBTextEditor(titleOf(field), std::nullopt, hintOf(field), false, textareaHeight(),
                                    textareaHeight() * 2);
        connect(m_editor, &RBTextEditor::textChanged, this, [this] {
            if (!m_setting)
                emit edited(m_field.key, value());
        });
        m_editor->editor()->setAccessibleName(L10n::t(field.label));
        m_control = m_editor;
    } else {
        m_label = makeLabel();
        m_line = new QLineEdit;
        if (field.kind == u"date"_s)
            m_line->setPlaceholderText(DayFormat::fieldPlaceholder());
        // textEdited fires for typing alone and not for setText(), so this control needs no
        // m_setting check.
        connect(m_line, &QLineEdit::textEdited, this, [this] { emit edited(m_field.key, value()); });
        // Its label is a widget of its own (with the lock), no buddy: readers get the name here.
        m_line->setAccessibleName(L10n::t(field.label));
        m_control = m_line;
    }
}

QWidget *AccountProfileFieldRow::makeLabel()
{
    auto *label = new QWidget;
    auto *column = RBBox::column(label, 2);
    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    line->addWidget(new QLabel(titleOf(m_field)));
    if (m_field.sensitive) {
        auto *lock = new RBSymbolView(u"lock"_s);
        lock->setToolTip(L10n::t("Stored encrypted"));
        CommsLook::tint(lock, RB::secondaryLabel());
        line->addWidget(lock);
    }
    line->addStretch(1);
    column->addLayout(line);
    // A select is left without its hint here; a textarea never gets this far, as its editor takes
    // title and hint itself.
    if (const auto hint = hintOf(m_field); hint && m_field.kind != u"select"_s) {
        auto *text = RBWidgets::textLabel(*hint, true);
        CommsLook::font(text, Fs::caption);
        CommsLook::tint(text, RB::secondaryLabel());
        column->addWidget(text);
    }
    return label;
}

QString AccountProfileFieldRow::value() const
{
    if (m_picker)
        return m_picker->currentData().toString();
    if (m_editor)
        return m_editor->text();
    // A date is shown and typed in the language's form, and kept as the day string.
    return m_field.kind == u"date"_s ? DayFormat::fromFieldText(m_line->text()) : m_line->text();
}

void AccountProfileFieldRow::setValue(const QString &value)
{
    // The picker and the editor signal changes made from code too. The flag must stay up until the
    // control is set, or a value being shown would be reported as an edit.
    m_setting = true;
    if (m_picker) {
        int index = m_picker->findData(value);
        if (index < 0) {
            // A stored value the form no longer offers stays visible rather than lost.
            m_picker->addItem(value.isEmpty() ? QString(QChar(0x2013)) : value, value);
            // The added item sits last and carries the value as its data, so showing the same
            // value again finds it and adds no duplicate.
            index = m_picker->count() - 1;
        }
        m_picker->setCurrentIndex(index);
    } else if (m_editor) {
        m_editor->setText(value);
    } else {
        // fieldText() here and fromFieldText() in value() are a pair: the line edit holds the
        // display form, callers see the day string.
        m_line->setText(m_field.kind == u"date"_s ? DayFormat::fieldText(value) : value);
    }
    m_setting = false;
}
