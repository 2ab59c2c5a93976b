#include "design/RBAmountField.h"

#include "core/Amount.h"
#include "core/L10n.h"
#include "design/RB.h"
#include "design/RBWidgets.h"

#include <QtCore/QLocale>

RBAmountField::RBAmountField(const QString &text, QWidget *parent) : QLineEdit(text, parent)
{
    connect(this, &QLineEdit::textChanged, this, &RBAmountField::check);
    check();
}

void RBAmountField::setRequired(bool required)
{
    m_required = required;
    check();
}

std::optional<double> RBAmountField::amount() const
{
    if (text().trimmed().isEmpty())
        return std::nullopt;
    // Until the user edits it (or after undoing every edit), the text is the one the program
    // put in, written in the plain form.
    return isModified() ? Amount::parse(text()) : Amount::parse(text(), QChar(u'.'));
}

QString RBAmountField::plainText() const
{
    const std::optional<double> value = amount();
    return value ? QString::number(*value, 'f', QLocale::FloatingPointShortest) : QString();
}

QString RBAmountField::notAnAmount()
{
    return L10n::t("Not an amount");
}

void RBAmountField::check()
{
    const bool readable = text().trimmed().isEmpty() ? !m_required : amount().has_value();
    const bool changed = readable != m_readable;
    m_readable = readable;
    applyLook();
    if (changed)
        emit readableChanged(readable);
}

void RBAmountField::applyLook()
{
    // An empty required field is only incomplete: it is not marked as wrong.
    const bool wrong = !m_readable && !text().trimmed().isEmpty();
    if (wrong)
        RBWidgets::setForeground(this, RB::danger());
    else
        RBWidgets::setForeground(this, RB::label());
    const QString help = wrong ? notAnAmount() : QString();
    setToolTip(help);
    setAccessibleDescription(help);
}
