/*
 * Keeps one danger-toned message whose visibility follows its text: no text and an empty text both
 * clear and hide it.
 */
#include "design/RBBox.h"
#include "design/RBErrorLine.h"

#include "design/RBInlineMessage.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

RBErrorLine::RBErrorLine(QWidget *parent) : QWidget(parent)
{
    auto *layout = RBBox::column(this);
    m_message = new RBInlineMessage(QString(), RBTone::Danger);
    layout->addWidget(m_message);
    setVisible(false);
}

void RBErrorLine::setText(const std::optional<QString> &text)
{
    const bool shown = text && !text->isEmpty();
    m_message->setText(shown ? *text : QString());
    setVisible(shown);
}

QString RBErrorLine::text() const
{
    // Visibility is taken relative to the parent, so the text can be read back before the page
    // itself is on screen.
    return isVisibleTo(parentWidget()) ? m_message->textLabel()->text() : QString();
}
