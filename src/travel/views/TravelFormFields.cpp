/*
 * Builds the small form parts that sheets put together: text and day fields, captions, group
 * boxes, remove buttons and hints. The functions keep no state; input goes out through the
 * callbacks passed in, which are connected with the widget itself as context and so end with it.
 */
#include "travel/views/TravelFormFields.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/RBDateField.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBText.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace TravelForm {

// Base widths are meant for a text scale of 1.15 and shrink by at most a tenth. With a base of
// 110, scale 1.15 gives 110, 1.38 gives 132, and 0.92 gives 99 because the factor 0.8 is raised to
// 0.9. Without a positive scale the base is used as is.
int scaledWidth(int base)
{
    const double scale = Fs::textScale();
    return scale > 0 ? Fs::round(base * std::max(scale / 1.15, 0.9)) : base;
}

QLineEdit *field(const QString &text, const QString &prompt, std::function<void(const QString &)> write)
{
    auto *edit = new QLineEdit(text);
    edit->setPlaceholderText(prompt);
    // textEdited fires only for the user's input, so setting text from code doesn't write back. An
    // empty function is allowed and leaves the field unconnected.
    if (write)
        QObject::connect(edit, &QLineEdit::textEdited, edit, [write](const QString &value) { write(value); });
    return edit;
}

QWidget *labelled(const QString &label, QWidget *field)
{
    auto *box = new QWidget;
    auto *column = RBBox::column(box, 2);
    // A label with a buddy reads "&" as a mnemonic: its text goes in as typed.
    auto *title = RBWidgets::textLabel(RBText::literal(label), false);
    title->setFont(Fs::caption());
    RBWidgets::setForeground(title, RB::secondaryLabel());
    column->addWidget(title);
    column->addWidget(field);
    title->setBuddy(field);
    // A name the caller has set before is kept; otherwise the caption serves as the accessible
    // name.
    if (field->accessibleName().isEmpty())
        field->setAccessibleName(label);
    return box;
}

QGroupBox *section(const QString &title)
{
    auto *box = new QGroupBox(title);
    // Callers cast the box's layout to QVBoxLayout, so its type must not change.
    auto *column = new QVBoxLayout(box);
    column->setSpacing(8);
    return box;
}

RBDateField *dayField(const QString &iso, std::function<void(const QString &)> write)
{
    auto *field = new RBDateField(iso);
    // Unlike in field(), the function is called unchecked and must not be empty, as calling an
    // empty std::function throws.
    QObject::connect(field, &RBDateField::textChanged, field, [write](const QString &day) { write(day); });
    return field;
}

QWidget *removeButton(const QString &symbol, std::function<void()> remove)
{
    auto *button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(RBSymbol::icon(symbol, RB::danger()));
    button->setToolTip(L10n::t("Remove"));
    button->setAccessibleName(L10n::t("Remove"));
    // Queued: the row that holds the button is redrawn by the removal.
    QObject::connect(button, &QToolButton::clicked, button, [remove] { remove(); }, Qt::QueuedConnection);
    return button;
}

QWidget *hint(const QString &text)
{
    auto *label = RBWidgets::textLabel(text, true);
    label->setFont(Fs::caption());
    RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}

} // namespace TravelForm
