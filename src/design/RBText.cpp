#include "design/RBText.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

QString RBText::literal(const QString &title)
{
    QString shown = title;
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString RBText::chartLabel(const QString &text)
{
    return text.toHtmlEscaped();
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
    // Without a buddy the label does not name its field for screen readers: the row's label
    // becomes the name of the field, or of the one control a composite field holds.
    if (!field)
        return;
    QWidget *named = field;
    if (field->focusPolicy() == Qt::NoFocus) {
        const QList<QWidget *> controls = field->findChildren<QWidget *>();
        QWidget *only = nullptr;
        int count = 0;
        for (QWidget *child : controls) {
            if (child->focusPolicy() != Qt::NoFocus && !child->focusProxy()) {
                only = child;
                ++count;
            }
        }
        if (count == 1)
            named = only;
    }
    if (named->accessibleName().isEmpty())
        named->setAccessibleName(label);
}

void RBText::setOwnRichText(QLabel *label, const QString &html)
{
    label->setTextFormat(Qt::RichText);
    label->setText(html);
}
