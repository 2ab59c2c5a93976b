#include "design/RBText.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>

QString RBText::literal(const QString &title)
{
    QString shown = title;
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QLabel *RBText::formLabel(const QString &text)
{
    // No buddy: a label with a buddy reads "&" as a mnemonic, even as plain text.
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

void RBText::addFormRow(QFormLayout *form, const QString &label, QWidget *field)
{
    form->addRow(formLabel(label), field);
}

void RBText::setOwnRichText(QLabel *label, const QString &html)
{
    label->setTextFormat(Qt::RichText);
    label->setText(html);
}
