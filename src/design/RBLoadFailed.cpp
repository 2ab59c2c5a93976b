/*
 * Stacks an error message above a retry button that runs the caller's callback. The message can be
 * changed in place, leaving the button and its callback as they are.
 */
#include "design/RBLoadFailed.h"

#include "design/RBInlineMessage.h"
#include "design/RBSecondaryButtonStyle.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

RBLoadFailed::RBLoadFailed(const QString &message, const QString &retryTitle, std::function<void()> retry, Place place,
                           QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("loadFailed"));
    auto *column = new QVBoxLayout(this);
    // Only a page gets the margin of 24; elsewhere the surrounding layout alone sets the distance.
    const int margin = place == Place::page ? 24 : 0;
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(8);
    m_message = new RBInlineMessage(message, RBTone::Danger);
    column->addWidget(m_message);
    m_retry = new QPushButton(retryTitle);
    m_retry->setObjectName(QStringLiteral("tryAgain"));
    RBSecondaryButtonStyle::shared()->apply(m_retry);
    // The connection owns the callback from here on. It may be empty, and calling an empty
    // std::function would throw, hence the test.
    connect(m_retry, &QPushButton::clicked, this, [retry = std::move(retry)] {
        if (retry)
            retry();
    });
    column->addWidget(m_retry, 0, Qt::AlignLeft);
    // Takes up the spare height, so message and button stay at the top of the page.
    if (place == Place::page)
        column->addStretch(1);
}

void RBLoadFailed::setMessage(const QString &message)
{
    m_message->setText(message);
}

QString RBLoadFailed::message() const
{
    return m_message->textLabel()->text();
}
