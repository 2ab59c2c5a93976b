#include "design/RBAccessibleChoice.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace {

// The text of the label of the form row `field` stands in, in `layout` or a layout within it.
QString formLabel(QLayout *layout, QWidget *field)
{
    if (!layout)
        return {};
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(field)))
            return label->text();
    }
    for (int i = 0; i < layout->count(); ++i) {
        if (const QString text = formLabel(layout->itemAt(i)->layout(), field); !text.isEmpty())
            return text;
    }
    return {};
}

} // namespace

RBAccessibleChoice::RBAccessibleChoice(QComboBox *choice) : QAccessibleWidget(choice, QAccessible::ComboBox)
{
}

QComboBox *RBAccessibleChoice::choice() const
{
    return static_cast<QComboBox *>(widget());
}

QString RBAccessibleChoice::spoken(const QString &shown)
{
    QString out;
    out.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == u'&' && i + 1 < shown.size())
            ++i;
        out += shown[i];
    }
    return out.simplified();
}

QString RBAccessibleChoice::fieldLabel(const QWidget *field)
{
    if (!field)
        return {};
    // A label names its buddy wherever it sits in the window (a form's label column, a line
    // above).
    if (const QWidget *window = field->window()) {
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (label->buddy() == field)
                return spoken(label->text());
        }
    }
    // A field inside a form row's own widget (a choice beside its note) is labelled by the row.
    for (QWidget *up = const_cast<QWidget *>(field); up && !up->isWindow(); up = up->parentWidget()) {
        QWidget *holder = up->parentWidget();
        if (const QString text = holder ? formLabel(holder->layout(), up) : QString(); !text.isEmpty())
            return spoken(text);
    }
    return {};
}

QString RBAccessibleChoice::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return choice()->isEditable() && choice()->lineEdit() ? choice()->lineEdit()->text() : choice()->currentText();
    if (t == QAccessible::Name) {
        if (const QString own = choice()->accessibleName(); !own.isEmpty())
            return own;
        if (const QString label = fieldLabel(choice()); !label.isEmpty())
            return label;
        // Nothing labels it: what it shows is all there is to say.
        return text(QAccessible::Value);
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State RBAccessibleChoice::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = choice()->view() && choice()->view()->isVisible();
    s.collapsed = !s.expanded;
    s.editable = choice()->isEditable();
    return s;
}

int RBAccessibleChoice::childCount() const
{
    return choice()->isEditable() && choice()->lineEdit() ? 2 : 1;
}

QAccessibleInterface *RBAccessibleChoice::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(choice()->view());
    if (index == 1 && choice()->isEditable() && choice()->lineEdit()) {
        // The field of an editable choice is where readers follow the focus: it is heard by
        // the choice's name (Qt reads a field by the label beside it, which it has not).
        QLineEdit *field = choice()->lineEdit();
        if (field->accessibleName().isEmpty())
            field->setAccessibleName(text(QAccessible::Name));
        return QAccessible::queryAccessibleInterface(field);
    }
    return nullptr;
}

int RBAccessibleChoice::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    if (child->object() == choice()->view())
        return 0;
    if (choice()->isEditable() && child->object() == choice()->lineEdit())
        return 1;
    return -1;
}

QAccessibleInterface *RBAccessibleChoice::childAt(int x, int y) const
{
    if (QLineEdit *field = choice()->isEditable() ? choice()->lineEdit() : nullptr;
        field && QRect(field->mapToGlobal(QPoint(0, 0)), field->size()).contains(x, y))
        return child(1);
    return nullptr;
}

QAccessibleInterface *RBAccessibleChoice::focusChild() const
{
    // An editable choice keeps the focus for its field, which is what readers follow.
    return choice()->isEditable() ? child(1) : nullptr;
}

QStringList RBAccessibleChoice::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void RBAccessibleChoice::doAction(const QString &actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    if (choice()->view()->isVisible())
        choice()->hidePopup();
    else
        choice()->showPopup();
}
