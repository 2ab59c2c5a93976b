/*
 * Shows one text in either of two child widgets, chosen once by the constructor: an icon label
 * when compact, an inline message otherwise. setState() stores both texts, lets text() pick the
 * one to show, and hides the whole line when there is none.
 */
#include "design/AccountStatusLine.h"

#include "design/CommsLook.h"
#include "design/Fs.h"
#include "design/RBBox.h"
#include "design/RBIconLabel.h"
#include "design/RBInlineMessage.h"

#include <QtWidgets/QVBoxLayout>

AccountStatusLine::AccountStatusLine(bool compact, QWidget *parent) : QWidget(parent), m_compact(compact)
{
    auto *column = RBBox::column(this);
    if (compact) {
        m_label = new RBIconLabel(QString(), QStringLiteral("checkmark.circle.fill"), RBTone::Accent);
        CommsLook::font(m_label, Fs::callout);
        column->addWidget(m_label);
    } else {
        m_message = new RBInlineMessage(QString(), RBTone::Accent);
        column->addWidget(m_message);
    }
    // Starts hidden, as neither text is set.
    setState(std::nullopt, std::nullopt);
}

std::optional<QString> AccountStatusLine::text() const
{
    if (m_error)
        return m_error;
    if (m_info && !m_info->isEmpty())
        return m_info;
    return std::nullopt;
}

void AccountStatusLine::setState(const std::optional<QString> &error, const std::optional<QString> &info)
{
    m_error = error;
    m_info = info;
    const std::optional<QString> shown = text();
    setVisible(shown.has_value());
    if (!shown)
        return;
    // Matches the choice in text(): with both set, the error is shown, so the tone must be danger.
    const RBTone tone = error ? RBTone::Danger : RBTone::Accent;
    if (m_compact) {
        m_label->setTitle(*shown);
        m_label->setSymbol(error ? QStringLiteral("exclamationmark.octagon.fill") : QStringLiteral("checkmark.circle.fill"),
                           tone);
    } else {
        m_message->setText(*shown);
        m_message->setTone(tone);
    }
}
